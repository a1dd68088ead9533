// The data set the page's configuration names: a folder on the same server with its list of
// files, read as the desktop reads the directory; a damaged set is refused in words.
"use strict";

const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");
const { desktopBuild, serve, launch, desktopRun, canvasIndices, pageShots } = require("./support");

const toTheList = "shot:title.png wait:3700 Space Space Enter shot:list.png Down Down Down Enter shot:replay.png";

function filesUnder(folder, prefix = "") {
  return fs.readdirSync(path.join(folder, prefix), { withFileTypes: true }).flatMap((entry) => {
    const name = prefix ? `${prefix}/${entry.name}` : entry.name;
    return entry.isDirectory() ? filesUnder(folder, name) : [name];
  });
}

test("a data set in a folder on the server gives the desktop's screens", async () => {
  const demo = path.join(desktopBuild, "demo/data");
  const list = filesUnder(demo).join("\n") + "\n";
  const { server, base } = await serve(
    { "/course/set/tev-files.txt": (request, body, response) => response.writeHead(200).end(list) },
    { "/course/set/": demo });
  const { context, close } = await launch();
  try {
    const desktop = desktopRun(toTheList);
    const page = await context.newPage();
    await page.goto(`${base}/?data=${encodeURIComponent("course/set/")}&keys=${encodeURIComponent(toTheList)}`);
    const web = await pageShots(page);
    assert.strictEqual(web.code, desktop.code);
    assert.deepStrictEqual(Object.keys(web.shots).sort(), ["list.png", "replay.png", "title.png"]);
    for (const [name, shot] of Object.entries(web.shots))
      assert.deepStrictEqual(canvasIndices(shot), desktop.shots[name], name);
  } finally {
    await close();
    server.close();
  }
});

test("a data set that is no zip is refused with the reason, and nothing runs", async () => {
  const { server, base } = await serve({
    "/broken.zip": (request, body, response) => response.writeHead(200).end("PK\x03\x04 not really a zip"),
  });
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    await page.goto(`${base}/?data=broken.zip`);
    await page.waitForFunction(() => window.tevPage && tevPage.exitCode !== null);
    assert.strictEqual(await page.evaluate(() => tevPage.exitCode), -1);
    assert.match(await page.textContent("#status"), /^Данные не загружены: /);
    assert.strictEqual(await page.evaluate(() => tevPage.frames), 0);
  } finally {
    await close();
    server.close();
  }
});
