// The game module's side of the page: arguments from the page's address, the data folder kept in
// IndexedDB, the automation script a page parameter names, and the reports a test reads.
//   ?script=PATH   runs the automation script at PATH (relative to the page), as the desktop's
//                  --script does; its end is reported as "crostic: exit N" (console and title).
//   ?settings=PATH the build's settings from PATH in place of the packaged ones (a test's
//                  analytics collector), as the desktop's --settings does.
// Both name files of this site only: an address elsewhere is refused, so that a link cannot
// make the game play someone else's script or send its events elsewhere.
// The arguments are read before anything runs, so they are set here and not in preRun.
function crosticSiteFile(name) {
  var value = new URLSearchParams(location.search).get(name);
  if (!value) return null;
  var url = null;
  try {
    url = new URL(value, location.href);
  } catch (e) {
  }
  if (!url || url.origin !== location.origin) {
    console.error('crostic: the ' + name + ' ' + value + ' is not a file of this site; ignored');
    return null;
  }
  return url.href;
}
(function () {
  var args = ['--data-dir', '/data'];
  var w = Math.round(window.innerWidth), h = Math.round(window.innerHeight);
  if (w > 0 && h > 0) args.push('--size', w + 'x' + h);
  if (crosticSiteFile('script')) args.push('--script', '/script.txt');
  if (crosticSiteFile('settings')) args.push('--settings', '/settings.json');
  Module.arguments = args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The data folder: loaded from IndexedDB before main runs.
  FS.mkdir('/data');
  var storage = true;
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    storage = false;
  }
  if (storage) {
    addRunDependency('crostic-data');
    FS.syncfs(true, function (err) {
      if (err) {
        Module.crosticStorageFailed('load', err);
      }
      removeRunDependency('crostic-data');
    });
  } else {
    Module.crosticStorageFailed('mount', 'no IndexedDB');
  }

  [['script', '/script.txt'], ['settings', '/settings.json']].forEach(function (file) {
    var url = crosticSiteFile(file[0]);
    if (!url) return;
    addRunDependency('crostic-' + file[0]);
    fetch(url).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then(function (text) {
      FS.writeFile(file[1], text);
      removeRunDependency('crostic-' + file[0]);
    }, function (err) {
      console.error('crostic: the ' + file[0] + ' ' + url + " couldn't be fetched: " + err);
      Module.crosticExited(1);
    });
  });
});

// Writes the data folder back to IndexedDB; a request during a write runs once it is over.
(function () {
  var writing = false, again = false;
  Module.crosticWritesPending = function () {
    return writing || again;
  };
  Module.crosticWriteBack = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) {
        Module.crosticStorageFailed('save', err);
      } else {
        Module.crosticSaved = (Module.crosticSaved || 0) + 1;
      }
      if (again) {
        again = false;
        Module.crosticWriteBack();
      }
    });
  };
})();

// The analytics outbox is written on its own, between flushes of the preferences: once a
// second at most, a change to its files is written back too.
(function () {
  var last = '';
  Module.crosticOutboxWatch = setInterval(function () {
    if (!Module.calledRun || typeof FS === 'undefined') return;
    var stamp = ['', '-wal'].map(function (end) {
      try {
        var st = FS.stat('/data/analytics-outbox.db' + end);
        return st.size + ':' + st.mtime.getTime();
      } catch (e) {
        return '-';
      }
    }).join(',');
    if (stamp !== last) {
      last = stamp;
      Module.crosticWriteBack();
    }
  }, 1000);
})();

Module.crosticStorageFailed = function (step, err) {
  Module.crosticStorageOk = false;
  console.warn("crostic: progress cannot be saved in this browser (" + step + ': ' + err + ')');
};

Module.crosticExited = function (code) {
  Module.crosticExitCode = code;
  // The page's address names the run, so that a test never takes one run's end for another's.
  console.log('crostic: exit ' + code + ' ' + location.search);
  document.title = 'crostic: exit ' + code;
};

// How long each frame of the game took (milliseconds of the main thread), for the figures.
(function () {
  var times = [];
  Module.crosticFrameDone = function (ms) {
    if (times.length >= 36000) times.shift();
    times.push(ms);
  };
  // Median, 90th percentile and maximum of the last `count` frames.
  Module.crosticFrameSummary = function (count) {
    var last = times.slice(-count).sort(function (a, b) { return a - b; });
    var at = function (q) { return last.length ? last[Math.min(last.length - 1, Math.floor(q * last.length))] : null; };
    return {frames: last.length, median: at(0.5), p90: at(0.9), max: last.length ? last[last.length - 1] : null};
  };
})();
