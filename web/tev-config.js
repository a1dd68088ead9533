// The page's configuration, which an instructor may change:
//   data      the data set: a .zip beside the page, or a folder on the same server holding
//             tev-files.txt, the list of its files
//   passMark  the percentage of right answers that passes the test in a course (SCORM)
//   xapi      a learning record store for the results: {endpoint, username, password}
window.tevConfig = {
  data: "demo.zip",
  passMark: 75,
  xapi: null,
};
