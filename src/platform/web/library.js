// What the page's SDL needs of emscripten's own JavaScript (its audio resumes at the
// player's first click or key: browsers start sound only then).
mergeInto(LibraryManager.library, {
  rc_web_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  rc_web_runtime: function () {},
});
