// Runs before the game's module starts (emcc --pre-js). The data folder lives in IndexedDB:
// it is read back before main() runs, and written back whenever the game replaces a file.
// The address's query gives the runner's options: ?scene=Lobby&seed=3 runs with
// --scene Lobby --seed 3 (a bare ?fps-report passes the flag alone).
(function () {
  var DATA_DIR = '/save';

  if (typeof location !== 'undefined' && location.search.length > 1 && !Module.arguments) {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    Module.arguments = args;
  }

  Module.hkStorageWrites = 0;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('hk-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('harvest-keep: cannot read the saved game from browser storage: ' + err);
      Module.hkStorageRead = !err;
      removeRunDependency('hk-storage');
    });
  });

  // One write-back at a time: a save made while one runs is written by the next one, which
  // takes the folder as it is then.
  var busy = false, again = false;
  Module.hkFlushStorage = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('harvest-keep: cannot write the saved game to browser storage: ' + err);
      else Module.hkStorageWrites++;
      if (again) {
        again = false;
        Module.hkFlushStorage();
      }
    });
  };
  Module.hkStorageIdle = function () { return !busy && !again; };
})();
