// The page as an app around the game: one tab plays at a time, the game's files are fetched
// with one loading bar over all of them, the service worker keeps them for offline play, the
// player hears plainly when progress cannot be saved, and the menu exports and imports the save.
// index.html calls hkApp.start() once it knows the browser can run the game.
window.hkApp = (function () {
  var LOCK = 'harvest-keep-play';
  var TAKE_OVER = 'hk-take-over';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('harvest-keep') : null;
  var releaseLock = null;   // resolves the held lock's promise
  var playing = false;

  function el(id) { return document.getElementById(id); }

  // A full-screen message with an optional button, over the game or in place of it.
  function screen(title, text, button, onClick) {
    var s = el('hk-screen');
    el('hk-screen-title').textContent = title;
    el('hk-screen-text').textContent = text;
    var b = el('hk-screen-button');
    b.hidden = !button;
    b.textContent = button || '';
    b.onclick = onClick || null;
    s.hidden = false;
  }

  // ---------------------------------------------------------------- one tab at a time

  // Waits for the lock and keeps it for the page's life (or until another tab takes over).
  function hold(lock, onGranted) {
    if (!lock) return undefined;
    return new Promise(function (resolve) {
      releaseLock = resolve;
      onGranted();
    });
  }

  function acquire(onGranted) {
    if (!navigator.locks) {  // no Web Locks: an older browser, nothing to coordinate with
      onGranted();
      return;
    }
    var takeOver = false;
    try {
      takeOver = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
    } catch (e) { /* storage blocked */ }
    if (takeOver) {
      takeLock(onGranted);
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold(lock, onGranted);
      screen('Harvest Keep is open in another tab',
             'Only one tab can play at a time, so that neither overwrites the other\'s progress.',
             'Play here instead', function () {
               el('hk-screen-button').disabled = true;
               takeLock(onGranted);
             });
      return undefined;
    }).catch(lockLost);
  }

  // Asks the playing tab to save and stop, then takes the lock; a tab that does not answer
  // (frozen in the background) has the lock taken from it.
  function takeLock(onGranted) {
    var granted = false;
    if (channel) channel.postMessage({ type: 'yield' });
    navigator.locks.request(LOCK, function (lock) {
      granted = true;
      el('hk-screen').hidden = true;
      return hold(lock, onGranted);
    }).catch(lockLost);
    setTimeout(function () {
      if (granted) return;
      navigator.locks.request(LOCK, { steal: true }, function (lock) {
        if (granted) return undefined;
        granted = true;
        el('hk-screen').hidden = true;
        return hold(lock, onGranted);
      }).catch(lockLost);
    }, 3000);
  }

  function lockLost(e) {
    if (e && e.name === 'AbortError') stopPlaying(false);
  }

  // Another tab plays now: this one saves what it has, stops its game and never writes again.
  function stopPlaying(release) {
    var done = function () {
      if (release && releaseLock) releaseLock();
      releaseLock = null;
      screen('Harvest Keep is playing in another tab', 'Your progress went with it.', 'Play here', function () {
        try { sessionStorage.setItem(TAKE_OVER, '1'); } catch (e) { /* storage blocked */ }
        location.reload();
      });
    };
    if (playing && window.Module && Module._hk_web_yield) {
      Module._hk_web_yield();
      Module.hkStopWriting(done);
    } else {
      done();
    }
    playing = false;
  }

  // Leaving (a reload, the tab closed, the address changed): the game pauses, which saves in
  // the lobby, and the save goes to the storage before the page is gone. A page kept for the
  // back button comes back playing.
  window.addEventListener('pagehide', function () {
    if (playing && window.Module && Module._hk_web_hide) Module._hk_web_hide(1);
  });
  window.addEventListener('pageshow', function (e) {
    if (e.persisted && playing && window.Module && Module._hk_web_hide && !document.hidden) Module._hk_web_hide(0);
  });

  if (channel) {
    channel.onmessage = function (e) {
      if (e.data && e.data.type === 'yield' && releaseLock) stopPlaying(true);
    };
  }

  // ---------------------------------------------------------------- loading

  // Fetches the game's files with one bar over all of them; `sizes` (written by the build) are
  // the files' sizes as they arrive unpacked, which a compressed response's length is not.
  function fetchAll(names, sizes, progress) {
    var loaded = {}, total = 0;
    names.forEach(function (n) { total += sizes[n] || 0; loaded[n] = 0; });
    function report() {
      var sum = 0;
      names.forEach(function (n) { sum += loaded[n]; });
      progress(total ? Math.min(1, sum / total) : 0);
    }
    return Promise.all(names.map(function (name) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': ' + response.status);
        if (!sizes[name]) {
          var length = Number(response.headers.get('Content-Length')) || 0;
          if (!response.headers.get('Content-Encoding')) {
            sizes[name] = length;
            total += length;
          }
        }
        if (!response.body || !response.body.getReader) {
          return response.arrayBuffer().then(function (b) { loaded[name] = b.byteLength; report(); return b; });
        }
        var reader = response.body.getReader(), chunks = [], got = 0;
        return (function pump() {
          return reader.read().then(function (r) {
            if (r.done) {
              var out = new Uint8Array(got), at = 0;
              chunks.forEach(function (c) { out.set(c, at); at += c.length; });
              return out.buffer;
            }
            chunks.push(r.value);
            got += r.value.length;
            loaded[name] = got;
            report();
            return pump();
          });
        })();
      });
    }));
  }

  function load(sizes, progress, failed) {
    var names = ['harvest-keep.js', 'harvest-keep.wasm', 'harvest-keep.data'];
    fetchAll(names, sizes, progress).then(function (files) {
      playing = true;
      Module.wasmBinary = files[1];
      Module.getPreloadedPackage = function () { return files[2]; };
      Module.locateFile = function (path) { return path; };
      var script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([files[0]], { type: 'text/javascript' }));
      script.onerror = function () { failed('Cannot start the game. Reload to try again.'); };
      document.body.appendChild(script);
    }).catch(function (e) {
      console.warn('harvest-keep: ' + e);
      failed('Cannot load the game. Check the connection and reload.');
    });
  }

  // ---------------------------------------------------------------- offline and updates

  function registerWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    var hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      // A new build took over: the running game keeps its files, the next start uses the new.
      if (hadController) notice('A new version is ready: it starts the next time the game opens.');
      hadController = true;
    });
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function (registration) {
      // Looked for at every start and every return to the page, not only when the browser
      // gets round to it; offline, the look fails quietly and the kept build plays.
      var look = function () { registration.update().catch(function () {}); };
      look();
      document.addEventListener('visibilitychange', function () { if (!document.hidden) look(); });
    }).catch(function (e) {
      console.warn('harvest-keep: offline play is not available (' + e + ')');
    });
  }

  // ---------------------------------------------------------------- messages and the menu

  var noticeTimer = 0;
  function notice(text, keep) {
    var n = el('hk-notice');
    n.textContent = text;
    n.hidden = false;
    clearTimeout(noticeTimer);
    if (!keep) noticeTimer = setTimeout(function () { n.hidden = true; }, 6000);
  }

  function storageProblem(text) {
    var n = el('hk-storage');
    n.textContent = 'Progress cannot be saved in this browser right now: ' + text +
                    '. Keep this tab open, or export your save from the menu (\u2630, bottom right).';
    n.hidden = false;
  }

  function download(name, text) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  }

  function exportSave() {
    if (!playing || !Module._hk_web_export) return;
    download('harvest-keep-save.json', Module.UTF8ToString(Module._hk_web_export()));
    notice('Save exported as harvest-keep-save.json.');
  }

  // A chosen file becomes the save only when it reads as one; then the game starts again from
  // it. Anything else is refused with the reason, and the current progress stays as it was.
  function importText(text) {
    var problem = Module.ccall('hk_web_import', 'string', ['string'], [text]);
    if (problem) {
      notice('That file is not a Harvest Keep save (' + problem + '). Nothing was changed.', true);
      return false;
    }
    notice('Save imported. Starting from it\u2026', true);
    (function wait() {
      if (Module.hkStorageIdle()) location.reload();
      else setTimeout(wait, 50);
    })();
    return true;
  }

  function importSave(file) {
    if (!file || !playing) return;
    if (file.size > 1 << 20) {
      notice('That file is too big to be a Harvest Keep save. Nothing was changed.', true);
      return;
    }
    var reader = new FileReader();
    reader.onload = function () { importText(String(reader.result)); };
    reader.onerror = function () { notice('That file could not be read. Nothing was changed.', true); };
    reader.readAsText(file);
  }

  function installMenu() {
    var button = el('hk-menu-button'), menu = el('hk-menu'), input = el('hk-import-file');
    button.onclick = function () { menu.hidden = !menu.hidden; };
    el('hk-export').onclick = function () { menu.hidden = true; exportSave(); };
    el('hk-import').onclick = function () { menu.hidden = true; input.value = ''; input.click(); };
    input.onchange = function () { importSave(input.files[0]); };
    ['touchstart', 'touchmove', 'touchend'].forEach(function (name) {
      [button, menu].forEach(function (n) { n.addEventListener(name, function (e) { e.stopPropagation(); }); });
    });
    button.hidden = false;
  }

  return {
    // Takes the tab's turn to play, then loads and starts the game.
    start: function (sizes, progress, failed) {
      registerWorker();
      Module.hkStorageProblem = storageProblem;
      Module.hkStorageSaved = function () { el('hk-storage').hidden = true; };
      acquire(function () {
        installMenu();
        load(sizes, progress, failed);
      });
    },
    importText: importText,
    exportSave: exportSave,
  };
})();
