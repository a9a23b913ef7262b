// Runtime helpers that SDL's browser code calls but does not declare (emscripten's own SDL port
// adds them to every link): they come in with this library's first function, which the browser
// loop calls at start.
mergeInto(LibraryManager.library, {
  crostic_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  crostic_runtime_helpers: function () {},

  // A picture the game saved at path is offered to the share sheet where the browser can share
  // files, else downloaded as name; the file is then removed from the game's file system.
  crostic_share_picture: function (path, name) {
    var file = UTF8ToString(path);
    var title = UTF8ToString(name);
    var bytes = FS.readFile(file);
    FS.unlink(file);
    var blob = new Blob([bytes], {type: 'image/png'});
    var download = function () {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = title;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    };
    var shared = typeof File === 'function' ? new File([blob], title, {type: 'image/png'}) : null;
    if (shared && navigator.canShare && navigator.canShare({files: [shared]})) {
      navigator.share({files: [shared], title: title})['catch'](download);
    } else {
      download();
    }
  },
});
