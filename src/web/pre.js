// Runs inside the game's script before the runtime starts: the save folder on the browser's
// persistent storage, the page-side host services (toast), and the functions testers call
// from the console. (SDL itself starts the sound on the first touch, click or key, as
// browsers require.)

// --- the save: /save lives in IndexedDB (IDBFS) and is read back before the game starts ---
Module.tidecatchStorage = {
  mounted: false,  // the folder is backed by IndexedDB and was read back
  requested: 0,    // copies asked for
  synced: 0,       // the copies asked for so far whose state reached IndexedDB
  failed: 0,       // copies the browser refused
  busy: false,
  again: false,    // asked for while a copy ran: one more follows it
  retryTimer: null,
  retryDelay: 0,   // ms before a refused copy is tried again; 0 after one that worked
  // Asked for after every write of the save file: copies it to IndexedDB now, or once the
  // copy that runs is over.
  sync: function () {
    var storage = Module.tidecatchStorage;
    storage.requested++;
    storage.copy();
  },
  copy: function () {
    var storage = Module.tidecatchStorage;
    if (!storage.mounted) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    if (storage.retryTimer !== null) {
      clearTimeout(storage.retryTimer);
      storage.retryTimer = null;
    }
    storage.busy = true;
    storage.again = false;
    var asked = storage.requested;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      if (error) {
        storage.failed++;
        // The file is still in memory: it is copied again a little later, or with the next
        // save, whichever comes first. Said once until a copy works again.
        storage.retryDelay = Math.min(Math.max(storage.retryDelay * 2, 1000), 30000);
        if (storage.retryDelay === 1000) {
          console.warn('WebStorage: cannot copy the save to the browser storage (' + error +
                       '); trying again');
        }
      } else {
        if (storage.retryDelay > 0) {
          console.log('WebStorage: the save reaches the browser storage again');
        }
        storage.retryDelay = 0;
        storage.synced = asked;
      }
      if (storage.again) {
        storage.copy();
      } else if (error) {
        storage.retryTimer = setTimeout(function () {
          storage.retryTimer = null;
          storage.copy();
        }, storage.retryDelay);
      }
    });
  },
  // True when everything asked for so far has reached IndexedDB.
  settled: function () {
    var storage = Module.tidecatchStorage;
    return storage.mounted && !storage.busy && storage.synced === storage.requested;
  },
};

Module.preRun = [].concat(Module.preRun || [], [function () {
  var dir = '/save';
  FS.mkdir(dir);
  if (typeof indexedDB === 'undefined') {
    console.warn('WebStorage: this browser has no IndexedDB; the game saves only while the tab ' +
                 'is open');
    return;
  }
  FS.mount(IDBFS, {}, dir);
  addRunDependency('tidecatch-save');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('WebStorage: cannot read the save from the browser storage (' + error +
                   '); the game starts afresh and saves only while the tab is open');
    } else {
      Module.tidecatchStorage.mounted = true;
    }
    removeRunDependency('tidecatch-save');
  });
}]);

// --- host services the game asks for ---
if (typeof Module.tidecatchToast !== 'function') {
  // A page without a toast of its own gets a plain one over the canvas.
  Module.tidecatchToast = function (text) {
    var toast = document.getElementById('tidecatch-toast');
    if (!toast) {
      toast = document.createElement('div');
      toast.id = 'tidecatch-toast';
      toast.style.cssText = 'position:fixed;left:50%;bottom:12%;transform:translateX(-50%);' +
          'background:rgba(0,0,0,.75);color:#fff;padding:.6em 1.2em;border-radius:.6em;' +
          'font:16px sans-serif;pointer-events:none;transition:opacity .4s;opacity:0';
      document.body.appendChild(toast);
    }
    toast.textContent = text;
    toast.style.opacity = '1';
    clearTimeout(Module.tidecatchToastTimer);
    Module.tidecatchToastTimer = setTimeout(function () { toast.style.opacity = '0'; }, 2000);
  };
}

// --- for testers: the same JSON as the desktop's --dump ---
Module.tidecatchDump = function () {
  return JSON.parse(Module.ccall('tidecatch_dump', 'string', [], []));
};
// True while the game holds changes that are not in its save file yet (a save it promised
// for a moment later, a write not made); with Module.tidecatchStorage.settled() the whole
// save is in the browser's storage.
Module.tidecatchUnsaved = function () {
  return Module.ccall('tidecatch_unsaved', 'number', [], []) !== 0;
};
// The display text of GB2312 bytes (an array of numbers), as the game would show it.
Module.tidecatchGb2312ToUtf8 = function (bytes) {
  return Module.ccall('tidecatch_gb2312_to_utf8', 'string', ['array'],
                      [new Uint8Array(bytes.concat([0]))]);
};
