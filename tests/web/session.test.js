// The desktop's headless session through the data pages, the settings box and the test in
// the child, run in the page: the same page 0, read from the canvas, at every shot.
"use strict";

const assert = require("node:assert");
const { test } = require("node:test");
const { serve, launch, desktopRun, canvasIndices, pageShots } = require("./support");

// The title at the end of its reveal (a timed key in it is discarded), the incident list, then
// the desktop's session of the Mi-8's incident.
const session =
  "shot:title.png wait:3700 Space Space Enter shot:list.png Down Down Down Enter shot:replay.png wait:1500 F2 shot:page1.png PgDn shot:page2.png Esc " +
  "wait:500 F9 shot:settings.png Esc wait:500 R shot:question.png 1 0 Enter 6 0 Enter shot:answered.png F3 " +
  "shot:back.png wait:1000 D shot:quit.png Д";

// The first pixel that differs, or null.
function firstDifference(a, b) {
  if (a.length !== b.length) return `sizes ${a.length} and ${b.length}`;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return `(${i % 640}, ${Math.floor(i / 640)}): ${a[i]} != ${b[i]}`;
  return null;
}

test("a scripted session gives the desktop's pages, pixel for pixel, with the test in the child", async () => {
  const desktop = desktopRun(session);
  assert.strictEqual(desktop.code, 0, desktop.stderr);
  const { server, base } = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    await page.goto(`${base}/?keys=${encodeURIComponent(session)}`);
    const web = await pageShots(page);
    assert.strictEqual(web.code, 0);
    assert.deepStrictEqual(Object.keys(web.shots).sort(), Object.keys(desktop.shots).sort());
    for (const [name, shot] of Object.entries(web.shots)) {
      assert.deepStrictEqual([shot.width, shot.height], [640, 350], name);
      assert.strictEqual(firstDifference(canvasIndices(shot), desktop.shots[name]), null, name);
    }
  } finally {
    await close();
    server.close();
  }
});
