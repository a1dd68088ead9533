// Where the page sends a test's result: to the course's learning management system through
// its SCORM 1.2 runtime (the API object of a window up the frame chain), to a learning record
// store named in the page's configuration (xAPI), or, with neither, into the browser's
// storage, from where the trainee downloads results.jsonl. What a result is, its record, its
// statements and its SCORM values, the programs decide (platform/results); this only sends.
"use strict";

window.tevResults = (function () {
  const kStored = "tev-results";
  const kUnsent = "tev-results-unsent";

  // The runtime, as SCORM 1.2 has a content object look for it: in its parent windows, then
  // in those of the window that opened it.
  function findApi() {
    const search = (start) => {
      let frame = start;
      for (let depth = 0; frame && depth < 500; ++depth) {
        try {
          if (frame.API) return frame.API;
        } catch (error) {
          return null;  // a window of another origin: no runtime of ours
        }
        if (frame.parent === frame) break;
        frame = frame.parent;
      }
      return null;
    };
    return search(window) || (window.opener ? search(window.opener) : null);
  }

  // SCORM 1.2's time span: HHHH:MM:SS.SS.
  function timeSpan(ms) {
    const hundredths = Math.floor(ms / 10);
    const two = (n) => String(n).padStart(2, "0");
    const seconds = Math.floor(hundredths / 100);
    return `${String(Math.floor(seconds / 3600)).padStart(4, "0")}:${two(Math.floor(seconds / 60) % 60)}:` +
           `${two(seconds % 60)}.${two(hundredths % 100)}`;
  }

  function storedLines(key) {
    try {
      const text = localStorage.getItem(key);
      return text ? text.split("\n").filter((line) => line) : [];
    } catch (error) {
      return [];
    }
  }
  function store(key, lines) {
    try {
      localStorage.setItem(key, lines.join("\n"));
      return true;
    } catch (error) {
      console.error("the browser keeps no results here:", error);
      return false;
    }
  }

  function start(config, onStored) {
    const api = findApi();
    const startedAt = Date.now();
    let finished = false;
    const course = { trainee: config.trainee || null, passMark: config.passMark };
    if (api && api.LMSInitialize("") === "true") {
      const name = api.LMSGetValue("cmi.core.student_name");
      if (name) course.trainee = name;
      const mastery = api.LMSGetValue("cmi.student_data.mastery_score");
      if (mastery !== "" && !Number.isNaN(Number(mastery))) course.passMark = Number(mastery);
      if (api.LMSGetValue("cmi.core.lesson_status") === "not attempted") api.LMSSetValue("cmi.core.lesson_status", "incomplete");
      api.LMSCommit("");
    }
    const inCourse = api !== null;

    const xapi = config.xapi && config.xapi.endpoint ? config.xapi : null;
    async function send(statements) {
      const headers = { "Content-Type": "application/json", "X-Experience-API-Version": "1.0.3" };
      if (xapi.username !== undefined) headers.Authorization = "Basic " + btoa(unescape(encodeURIComponent(`${xapi.username}:${xapi.password || ""}`)));
      const response = await fetch(xapi.endpoint.replace(/\/*$/, "/") + "statements", {
        method: "POST",
        headers,
        body: JSON.stringify(statements),
      });
      if (!response.ok) throw new Error(`the record store answered ${response.status}`);
    }
    // Statements the store did not take are kept and sent again with the next result or
    // the next start of the page, so that none is lost.
    async function sendUnsent() {
      const unsent = storedLines(kUnsent);
      const left = [];
      for (const line of unsent) {
        try {
          await send(JSON.parse(line));
        } catch (error) {
          console.warn("results not sent yet:", error.message);
          left.push(line);
        }
      }
      store(kUnsent, left);
      return left.length;
    }
    if (xapi) sendUnsent();

    function report(record, statements, scorm) {
      const done = [];
      if (inCourse) {
        for (const [element, value] of scorm) api.LMSSetValue(element, value);
        api.LMSSetValue("cmi.core.session_time", timeSpan(Date.now() - startedAt));
        api.LMSCommit("");
      }
      if (xapi) {
        store(kUnsent, storedLines(kUnsent).concat([JSON.stringify(statements)]));
        done.push(sendUnsent());
      }
      if (!inCourse && !xapi && store(kStored, storedLines(kStored).concat([record]))) onStored(storedLines(kStored));
      return Promise.all(done);
    }

    // The end of the visit: the session's time, and the runtime finished.
    function finish() {
      if (finished || !inCourse) return;
      finished = true;
      api.LMSSetValue("cmi.core.session_time", timeSpan(Date.now() - startedAt));
      api.LMSCommit("");
      api.LMSFinish("");
    }
    window.addEventListener("pagehide", finish);

    if (!inCourse && !xapi) onStored(storedLines(kStored));
    return { course, report, finish };
  }

  return { start, timeSpan };
})();
