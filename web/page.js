// The page around the game (put before the program by emcc's --pre-js): the canvas, the
// profile's storage, sound on the first gesture, and the hook the page's own tests read.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var PROFILE = '/profile';
  var status = document.getElementById('status');
  Module.canvas = document.getElementById('canvas');
  Module.arguments = ['--data-dir', PROFILE];
  // The game's log lines go to standard error: errors stay errors, the rest is information.
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    if (/^lanerush: error:/.test(text)) console.error(text);
    else if (/^lanerush: warning:/.test(text)) console.warn(text);
    else console.log(text);
  };
  Module.setStatus = function (text) { if (status) status.textContent = text; };
  Module.monitorRunDependencies = function (left) {
    if (status && left === 0) status.remove();
  };
  Module.preRun = (Module.preRun || []).concat([function () {
    // The profile's folder lives in IndexedDB: its copy is read back before the game opens it.
    FS.mkdir(PROFILE);
    FS.mount(IDBFS, {}, PROFILE);
    addRunDependency('profile');
    FS.syncfs(true, function (err) {
      if (err) console.warn('lanerush: the saved profile could not be read from the browser: ' + err);
      removeRunDependency('profile');
    });
  }]);

  // Browsers hold sound until a gesture: the first tap, click or key starts it.
  var resumeSound = function () {
    var al = typeof AL !== 'undefined' ? AL : null;
    if (al && al.currentCtx && al.currentCtx.audioCtx && al.currentCtx.audioCtx.state !== 'running')
      al.currentCtx.audioCtx.resume();
  };
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  });

  // What the page's tests read: the console's reading commands, one JSON line each.
  window.laneRush = {
    read: function (line) { return JSON.parse(Module.ccall('lanerush_read', 'string', ['string'], [line])); },
    ready: false,
  };
  Module.postRun = (Module.postRun || []).concat([function () { window.laneRush.ready = true; }]);
})();
