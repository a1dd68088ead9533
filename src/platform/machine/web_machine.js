// The machine's services that the page provides (Module.tevPage, set by the page for each
// program it runs): the start of a child program and the state it shares with its parent.
mergeInto(LibraryManager.library, {
  tev_web_take_parent_state: function (state, size) {
    var parent = Module.tevPage.parentState;
    if (!parent || parent.length !== size) return 0;
    HEAPU8.set(parent, state);
    return 1;
  },
  tev_web_note_shared_state: function (state, size) {
    Module.tevSharedState = { address: state, size: size };
  },
  tev_web_run_child__deps: ['$Asyncify'],
  tev_web_run_child: function (program, args, state, size) {
    return Asyncify.handleAsync(function () {
      var names = [];
      var at = args;
      for (;;) {
        var name = UTF8ToString(at);
        if (!name.length) break;
        names.push(name);
        at += lengthBytesUTF8(name) + 1;
      }
      var shared = HEAPU8.slice(state, state + size);
      return Module.tevPage.runChild(UTF8ToString(program), names, shared, FS.cwd()).then(function (end) {
        if (end.code >= 0 && end.state && end.state.length === size) HEAPU8.set(end.state, state);
        return end.code;
      });
    });
  },
});
