// Runs before the game's module starts (emcc --pre-js). The data folder lives in IndexedDB:
// it is read back before main() runs, and written back soon after the game replaces a file.
// The address's query gives the runner's options: ?scene=Lobby&seed=3 runs with
// --scene Lobby --seed 3 (a bare ?fps-report passes the flag alone).
(function () {
  var DATA_DIR = '/save';
  // The layout of emscripten's IDBFS (database named after the folder, one record per path),
  // so the folder is read back by IDBFS and saves of earlier builds are found as they are.
  var STORE = 'FILE_DATA';
  // Saves made close together reach the storage in one transaction, at most this long after
  // the first of them.
  var COALESCE_MS = 400;

  if (typeof location !== 'undefined' && location.search.length > 1 && !Module.arguments) {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    Module.arguments = args;
  }

  function say(text) {
    console.warn('harvest-keep: ' + text);
    if (Module.hkStorageProblem) Module.hkStorageProblem(text);
  }

  Module.hkStorageWrites = 0;
  Module.hkStorageReopens = 0;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('hk-storage');
    FS.syncfs(true, function (err) {
      if (err) say('the saved game could not be read from this browser\'s storage (' + err + '); ' +
                   'progress may not be kept');
      Module.hkStorageRead = !err;
      // What the storage holds now is what was just read.
      walk(function (p, stat) { written[p] = stat.mtime.getTime(); });
      removeRunDependency('hk-storage');
    });
  });

  var db = null;          // the open connection, or null until (re)opened
  var opening = false;
  var written = {};       // path -> the modification time the storage holds for it
  var dirty = {};         // paths the game replaced since the last write-back
  var timer = 0;
  var inflight = 0;
  var failures = 0;       // write-backs in a row that failed
  var allowed = true;     // false once another tab plays: this one never writes again

  function walk(visit) {
    (function dir(p) {
      var names;
      try { names = FS.readdir(p); } catch (e) { return; }
      names.forEach(function (name) {
        if (name === '.' || name === '..') return;
        var full = p + '/' + name, stat = FS.stat(full);
        if (FS.isDir(stat.mode)) dir(full);
        visit(full, stat);
      });
    })(DATA_DIR);
  }

  function forget(connection) {
    if (connection && db === connection) {
      db = null;
      try { connection.close(); } catch (e) { /* already closing */ }
    }
    delete IDBFS.dbs[DATA_DIR];
    // Whatever held the records may have gone with the connection: write everything again.
    written = {};
  }

  function open(then) {
    if (opening) return;
    opening = true;
    delete IDBFS.dbs[DATA_DIR];
    IDBFS.getDB(DATA_DIR, function (err, connection) {
      opening = false;
      if (err || !connection) {
        lost('the browser\'s storage cannot be opened (' + (err && (err.message || err)) + ')');
        return;
      }
      db = connection;
      // Site data cleared, or the browser closing the storage: drop the connection, the next
      // write-back opens a new one and writes the whole folder.
      connection.onclose = function () { forget(connection); schedule(); };
      connection.onversionchange = function () { forget(connection); };
      then();
    });
  }

  function lost(why) {
    failures++;
    if (failures >= 3) {
      console.warn('harvest-keep: progress cannot be saved: ' + why);
      if (Module.hkStorageProblem) Module.hkStorageProblem(why);
    } else {
      Module.hkStorageReopens++;
      schedule();
    }
  }

  function schedule() {
    if (!timer) timer = setTimeout(function () { timer = 0; flush(); }, COALESCE_MS);
  }

  // Writes every file that changed since the storage last took it, and forgets deleted ones,
  // in one transaction started before this returns (so a page going away still sends it).
  function flush() {
    if (timer) {
      clearTimeout(timer);
      timer = 0;
    }
    if (!allowed) return;
    if (!db) {
      open(flush);
      return;
    }
    var puts = [], seen = {};
    walk(function (p, stat) {
      seen[p] = true;
      var t = stat.mtime.getTime();
      if (dirty[p] || written[p] !== t) puts.push([p, stat, t]);
    });
    var dels = Object.keys(written).filter(function (p) { return !seen[p]; });
    if (!puts.length && !dels.length) return;
    var connection = db;
    try {
      var tx = connection.transaction([STORE], 'readwrite'), store = tx.objectStore(STORE);
      puts.forEach(function (e) {
        var p = e[0], stat = e[1];
        var entry = FS.isDir(stat.mode) ? { timestamp: stat.mtime, mode: stat.mode }
                                       : { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(p) };
        store.put(entry, p);
        written[p] = e[2];
        delete dirty[p];
      });
      dels.forEach(function (p) { store.delete(p); delete written[p]; });
      inflight++;
      tx.oncomplete = function () {
        inflight--;
        failures = 0;
        Module.hkStorageWrites++;
        if (Module.hkStorageSaved) Module.hkStorageSaved();
      };
      tx.onabort = function () {
        inflight--;
        forget(connection);
        lost(String(tx.error || 'the write was cut short'));
      };
      if (tx.commit) tx.commit();
    } catch (e) {
      // "The database connection is closing": the storage went away under the page.
      puts.forEach(function (e) { dirty[e[0]] = true; });
      forget(connection);
      lost(String(e));
    }
  }

  // The game replaced a file: it goes to the storage with the others of the next moment.
  Module.hkFileReplaced = function (path) {
    dirty[path] = true;
    schedule();
  };
  // Now, as when the page is hidden or going away.
  Module.hkFlushStorage = flush;
  Module.hkStorageIdle = function () { return !timer && !inflight && !opening && !Object.keys(dirty).length; };
  // Another tab plays from here on: the last writes finish, none start after.
  Module.hkStopWriting = function (done) {
    flush();
    allowed = false;
    (function wait() {
      if (!inflight && !opening) done();
      else setTimeout(wait, 20);
    })();
  };
})();
