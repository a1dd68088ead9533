// The page's side of the results (report_web.cpp): Module.tevPage sends them on.
mergeInto(LibraryManager.library, {
  tev_web_report_result: function (record, statements, scorm) {
    Module.tevPage.reportResult(UTF8ToString(record), JSON.parse(UTF8ToString(statements)), JSON.parse(UTF8ToString(scorm)));
  },
});
