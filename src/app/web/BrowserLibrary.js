// Runtime helpers that SDL's browser code calls but does not declare (emscripten's own SDL port
// adds them to every link): they come in with this library's one function, which the browser
// loop calls at start.
mergeInto(LibraryManager.library, {
  crostic_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  crostic_runtime_helpers: function () {},
});
