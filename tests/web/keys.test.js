// The page's keyboard: KeyboardEvents as a trainee's browser gives them, on the Russian
// layout too, reach the program as the window's keys do.
"use strict";

const assert = require("node:assert");
const { test } = require("node:test");
const { serve, launch, mainScreenShown, pressUntilTheScreenChanges } = require("./support");

// A key as the browser reports it with the Russian layout: its position and its letter.
function typeOnTheRussianLayout(page, code, key) {
  return page.evaluate(([code, key]) => {
    for (const type of ["keydown", "keyup"]) window.dispatchEvent(new KeyboardEvent(type, { code, key, bubbles: true }));
  }, [code, key]);
}

test("the quit question is answered by the key that carries Д on the Russian layout", async () => {
  const { server, base } = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    await page.goto(`${base}/`);
    await page.waitForFunction(mainScreenShown, null, { timeout: 60000, polling: 200 });
    // The start hint, "Выход" (Left from "Случай" wraps round), its question.
    for (const key of ["Enter", "ArrowLeft", "Enter"]) await pressUntilTheScreenChanges(page, key);
    await typeOnTheRussianLayout(page, "KeyL", "д");
    await page.waitForFunction(() => tevPage.exitCode !== null, null, { timeout: 10000 });
    assert.strictEqual(await page.evaluate(() => tevPage.exitCode), 0);
  } finally {
    await close();
    server.close();
  }
});
