// The page around the game module: the canvas, the browser's back navigation as the game's back
// key, sound started at the first touch (browsers allow no sound before one), the offline cache,
// and the times a test reads (window.crosticTimes, milliseconds since the page started loading).
'use strict';
var crosticTimes = {};
// The game's log comes on both of the module's outputs; its first frame takes the title away.
function crosticLine(text) {
  if (crosticTimes.firstFrame === undefined && text.indexOf('first frame presented') >= 0) {
    crosticTimes.firstFrame = performance.now();
    document.getElementById('loading').remove();
  }
}
var Module = {
  canvas: document.getElementById('canvas'),
  print: function (text) {
    console.log(text);
    crosticLine(text);
  },
  printErr: function (text) {
    console.warn(text);
    crosticLine(text);
  },
};

// The back navigation stays on the page: each one becomes the back key (Escape) of the game, and
// a fresh history entry waits for the next.
(function () {
  history.pushState({crostic: true}, '');
  window.addEventListener('popstate', function () {
    history.pushState({crostic: true}, '');
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true}));
    });
  });
})();

// Sound: the audio context SDL made waits, suspended, for the first touch, click or key.
(function () {
  var kinds = ['pointerdown', 'touchend', 'keydown'];
  function resume() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'suspended') {
      kinds.forEach(function (k) { window.removeEventListener(k, resume, true); });
    }
  }
  kinds.forEach(function (k) { window.addEventListener(k, resume, true); });
})();

// Offline: the service worker keeps every file of the game for the next visit.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('crostic: no offline cache (' + err + ')');
    });
  });
}
