// The page's configuration, which an instructor may change:
//   data      the data set: a .zip beside the page, or a folder on the same server holding
//             tev-files.txt, the list of its files
//   passMark  the percentage of right answers that passes the test in a course (SCORM);
//             null for none: a finished test is then "completed"
//   xapi      a learning record store for the results: {endpoint, username, password}
//   trainee   the trainee's name where no course names one (else ?trainee=NAME in the
//             page's address, else "web_user")
window.tevConfig = {
  data: "demo.zip",
  passMark: 75,
  xapi: null,
  trainee: null,
};
