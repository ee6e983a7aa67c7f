// Runs in the page before the game starts. The data folder (saves, settings, the log, the analytics
// outbox) is an IndexedDB file system: it is mounted and filled from the browser's storage before
// main() runs, and Module.tandleSyncData copies it back (the game asks after every save).
Module['arguments'] = Module['arguments'] || ['--data-dir', '/data', '--asset-dir', '/assets'];
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tandle-data-folder');
  FS.syncfs(true, function (error) {
    if (error) console.error('Tandle: the saved data could not be read from the browser storage: ' + error);
    removeRunDependency('tandle-data-folder');
  });
});

// One copy at a time; a request while one runs makes one more run after it (however many came), so
// the last save is always copied. Module.tandleSyncs counts the copies started and finished: equal
// means none runs or waits (the browser test waits on it).
Module['tandleSyncs'] = { started: 0, finished: 0, failed: 0 };
(function () {
  var running = false, again = false;
  function copy() {
    running = true;
    Module['tandleSyncs'].started++;
    FS.syncfs(false, function (error) {
      running = false;
      Module['tandleSyncs'].finished++;
      if (error) {
        Module['tandleSyncs'].failed++;
        console.error('Tandle: the saved data could not be written to the browser storage: ' + error);
      }
      if (again) { again = false; copy(); }
    });
  }
  Module['tandleSyncData'] = function () {
    if (running) again = true;
    else copy();
  };
  // What is written outside the save store (the log, the analytics outbox) is copied when the page is
  // hidden or left, too.
  if (typeof document !== 'undefined' && typeof window !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && Module['calledRun']) Module['tandleSyncData']();
    });
    window.addEventListener('pagehide', function () { if (Module['calledRun']) Module['tandleSyncData'](); });
  }
})();
