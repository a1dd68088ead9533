// Results to the course: the SCORM 1.2 package imported by a learning management system
// (a real SCORM 1.2 runtime from npm on a page that embeds the package as an LMS does), and
// xAPI statements sent to a learning record store the test starts.
"use strict";

const assert = require("node:assert");
const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { root, site, desktopBuild, serve, launch } = require("./support");
const fflate = require(path.join(root, "web/node_modules/fflate"));
const validateStatement = require(path.join(root, "web/node_modules/@learninglocker/xapi-validation")).default;

// The Mi-8's test answered to 7 right of 8 (87.5 %), then back in tev, which is left.
const test87 =
  "Space Enter Down Down Down Enter wait:1500 R 1 0 Enter 6 0 Enter Space 5 0 Enter Space " +
  "Space Enter Space Right Enter Space 1 Enter 2 Enter 3 Enter Space Space wait:1000 D Д";

// The page on its own, with Сидоров taking the test above, until the program has ended and
// every result has gone where the page sends it.
async function takeTheTest(context, base) {
  const page = await context.newPage();
  await page.goto(`${base}/?trainee=${encodeURIComponent("Сидоров")}&keys=${encodeURIComponent(test87)}`);
  await page.waitForFunction(() => window.tevPage && tevPage.exitCode !== null && tevPage.results.every((r) => r.sent),
                             null, { timeout: 120000 });
  return page;
}

function unpack(zip) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tev-package-"));
  for (const [name, content] of Object.entries(fflate.unzipSync(fs.readFileSync(zip)))) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), content);
  }
  return folder;
}

test("the SCORM package: its manifest validates and names every file it holds", () => {
  const folder = unpack(path.join(site, "tev-scorm12.zip"));
  try {
    execFileSync("xmllint", ["--noout", "--schema", "imscp_rootv1p1p2.xsd", "imsmanifest.xml"], { cwd: folder, stdio: "pipe" });
    const manifest = fs.readFileSync(path.join(folder, "imsmanifest.xml"), "utf8");
    const listed = [...manifest.matchAll(/<file href="([^"]+)"\/>/g)].map((m) => m[1]).sort();
    const held = fs.readdirSync(folder).filter((n) => !["imsmanifest.xml", "imscp_rootv1p1p2.xsd", "adlcp_rootv1p2.xsd"].includes(n));
    assert.deepStrictEqual(listed, held.sort());
    assert.match(manifest, /adlcp:scormtype="sco" href="index.html"/);
    assert.match(manifest, /<adlcp:masteryscore>75<\/adlcp:masteryscore>/, "the default pass mark");
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test("in a course the runtime holds the trainee's score, status and session time after the test", async () => {
  const folder = unpack(path.join(site, "tev-scorm12.zip"));
  const commits = [];
  const lms = {
    "/lms/commit": (request, body, response) => {
      commits.push(JSON.parse(body.toString()));
      response.writeHead(200, { "Content-Type": "application/json" });
      response.end(JSON.stringify({ result: true, errorCode: 0 }));
    },
  };
  const { server, base } = await serve(lms, { "/package/": folder });
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    await page.goto(`${base}/tests/lms.html?learner=${encodeURIComponent("Петрова, Анна")}&keys=${encodeURIComponent(test87)}`);
    const frame = await (await page.waitForSelector("#activity")).contentFrame();
    await frame.waitForFunction(() => window.tevPage && tevPage.exitCode !== null && tevPage.results.every((r) => r.sent),
                                null, { timeout: 120000 });
    const held = await page.evaluate(() => JSON.parse(JSON.stringify(API.cmi.core)));
    const web = await frame.evaluate(() => ({ exit: tevPage.exitCode, records: tevPage.results.map((r) => r.record) }));
    assert.strictEqual(web.exit, 0);
    assert.strictEqual(web.records.length, 1);
    assert.strictEqual(JSON.parse(web.records[0]).trainee, "Петрова, Анна", "the trainee is the course's learner");
    const { score } = held;
    assert.deepStrictEqual([score.raw, score.min, score.max, held.lesson_status], ["87.5", "0", "100", "passed"]);
    assert.match(held.session_time, /^\d{4}:\d{2}:\d{2}(\.\d{1,2})?$/);
    assert.notStrictEqual(held.session_time, "0000:00:00.00");
    // And the LMS's server got them with the last commit.
    const last = commits[commits.length - 1];
    assert.ok(last, "the runtime committed to the LMS");
    assert.strictEqual(last["cmi.core.score.raw"], "87.5");
    assert.strictEqual(last["cmi.core.lesson_status"], "passed");
  } finally {
    await close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test("with a learning record store configured, the statements it receives validate as xAPI", async () => {
  const received = [];
  const routes = {
    "/tev-config.js": (request, body, response) => {
      response.writeHead(200, { "Content-Type": "text/javascript" });
      response.end('window.tevConfig = { data: "demo.zip", passMark: 75, xapi: { endpoint: location.origin + "/lrs/",' +
                   ' username: "class-7", password: "пароль" } };');
    },
    "/lrs/statements": (request, body, response) => {
      received.push({ method: request.method, headers: request.headers, body: JSON.parse(body.toString()) });
      response.writeHead(200, { "Content-Type": "application/json" });
      response.end("[]");
    },
  };
  const { server, base } = await serve(routes);
  const { context, close } = await launch();
  try {
    const page = await takeTheTest(context, base);
    assert.strictEqual(received.length, 1);
    const [post] = received;
    assert.strictEqual(post.method, "POST");
    assert.strictEqual(post.headers["x-experience-api-version"], "1.0.3");
    assert.strictEqual(post.headers.authorization, "Basic " + Buffer.from("class-7:пароль").toString("base64"));
    const statements = post.body;
    assert.strictEqual(statements.length, 5, "four questions answered and the test completed");
    for (const statement of statements) assert.deepStrictEqual(validateStatement(statement), [], JSON.stringify(statement));
    const last = statements[4];
    assert.strictEqual(last.verb.id, "http://adlnet.gov/expapi/verbs/completed");
    assert.deepStrictEqual(last.result.score, { raw: 7, min: 0, max: 8, scaled: 0.875 });
    assert.strictEqual(last.actor.name, "Сидоров");
    const kept = await page.evaluate(() => localStorage.getItem("tev-results-unsent"));
    assert.ok(!kept, "nothing is left unsent");
  } finally {
    await close();
    server.close();
  }
});

// The desktop's results log after the same test.
function desktopRecord(keys, trainee) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tev-record-"));
  const results = fs.mkdtempSync(path.join(os.tmpdir(), "tev-results-"));
  fs.cpSync(path.join(desktopBuild, "demo/data"), data, { recursive: true });
  const run = spawnSync(path.join(desktopBuild, "apps/tev"), [], {
    cwd: data,
    env: { ...process.env, TEV_HOST: "headless", TEV_KEYS: keys, TEV_RESULTS: results,
           TEV_TRAINEE: trainee, TMPDIR: data, XDG_RUNTIME_DIR: "" },
  });
  assert.strictEqual(run.status, 0, String(run.stderr));
  const log = fs.readFileSync(path.join(results, "results.jsonl"), "utf8");
  for (const folder of [data, results]) fs.rmSync(folder, { recursive: true, force: true });
  return log;
}
const withoutTime = (line) => line.replace(/"time":"[^"]*"/, '"time":""');

test("with neither a course nor a store, the page keeps the desktop's record for download", async () => {
  const { server, base } = await serve();
  const { context, close } = await launch();
  try {
    const page = await takeTheTest(context, base);
    const kept = await page.evaluate(async () => ({
      stored: localStorage.getItem("tev-results"),
      link: document.getElementById("results-download").textContent,
      shown: !document.getElementById("results").hidden,
      download: await (await fetch(document.getElementById("results-download").href)).text(),
    }));
    const desktop = desktopRecord(test87, "Сидоров");
    assert.strictEqual(withoutTime(kept.download), withoutTime(desktop), "the record is the desktop's");
    assert.strictEqual(kept.stored + "\n", kept.download);
    assert.ok(kept.shown);
    assert.strictEqual(kept.link, "results.jsonl (1)");
  } finally {
    await close();
    server.close();
  }
});
