// The web page as a trainee's browser meets it, in Debian's Chromium, headless, each figure
// beside a blank page's in the same run: what the page downloads (gzip -9, as a web server
// compresses it), the time from the start of the load to the first title frame on the
// canvas, and the CPU of the page's renderer while tev waits for a key at its main screen.
// Writes Google Benchmark's JSON to the file given, for scripts/bench_table.py.
//   node bench/web/page_bench.js OUT.json
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { site, serve, launch, mainScreenShown } = require("../../tests/web/support");

const kRuns = 3;
const kIdleSeconds = 10;
// The renderer's own start-up work goes on a while after a page has loaded.
const kSettleSeconds = 3;
const blankPage = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>blank</title></head><body></body></html>\n";

function gzipped(bytes) {
  return zlib.gzipSync(bytes, { level: 9 }).length;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The files the page fetches over a visit with a test, compressed: the programs and the
// page's scripts, or the demo data set.
function downloadBytes(ofData) {
  const names = fs.readdirSync(site).filter((name) => name !== "tev-scorm12.zip" && !name.endsWith(".partial"));
  let total = 0;
  for (const name of names.filter((name) => (name === "demo.zip") === ofData))
    total += gzipped(fs.readFileSync(path.join(site, name)));
  return total;
}

// CPU seconds of the renderer processes, from the browser's own accounts.
async function rendererSeconds(browserSession) {
  const { processInfo } = await browserSession.send("SystemInfo.getProcessInfo");
  return processInfo.filter((p) => p.type === "renderer").reduce((sum, p) => sum + p.cpuTime, 0);
}

async function measure(context, address, ready) {
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(ready, null, { timeout: 60000, polling: 100 });
  const shown = await page.evaluate(() =>
    window.tevPage ? [tevPage.firstFrameAt, tevPage.titleShownAt] : [performance.now(), performance.now()]);
  return { page, firstMs: shown[0], titleMs: shown[1] };
}

async function main() {
  const out = process.argv[2];
  if (!out) throw new Error("usage: node bench/web/page_bench.js OUT.json");
  const { server, base } = await serve({
    "/blank.html": (request, body, response) => {
      response.writeHead(200, { "Content-Type": "text/html" });
      response.end(blankPage);
    },
  });
  const firstFrame = { page: [], blank: [] };
  const title = { page: [], blank: [] };
  const cpu = {};
  try {
    for (let run = 0; run < kRuns; ++run) {
      for (const [which, address, ready] of [
        ["page", `${base}/`, () => window.tevPage && tevPage.titleShownAt !== null],
        ["blank", `${base}/blank.html`, () => document.readyState === "complete"],
      ]) {
        const { context, close } = await launch();
        try {
          const { page, firstMs, titleMs } = await measure(context, address, ready);
          firstFrame[which].push(firstMs);
          title[which].push(titleMs);
          await page.close();
        } finally {
          await close();
        }
      }
    }
    for (const [which, address, ready] of [
      ["page", `${base}/`, mainScreenShown],
      ["blank", `${base}/blank.html`, () => document.readyState === "complete"],
    ]) {
      const { browser, context, close } = await launch();
      try {
        const browserSession = await browser.newBrowserCDPSession();
        await measure(context, address, ready);
        await new Promise((resolve) => setTimeout(resolve, kSettleSeconds * 1000));
        const before = await rendererSeconds(browserSession);
        await new Promise((resolve) => setTimeout(resolve, kIdleSeconds * 1000));
        cpu[which] = ((await rendererSeconds(browserSession)) - before) / kIdleSeconds * 100;
      } finally {
        await close();
      }
    }
  } finally {
    server.close();
  }

  const entry = (name, label, counters) => ({
    name, run_name: name, run_type: "iteration", repetitions: 1, repetition_index: 0, threads: 1, iterations: 1,
    real_time: 0, cpu_time: 0, time_unit: "ms", label, ...counters,
  });
  const benchmarks = [
    entry("web/download/page", "web page download, gzip -9", {
      kib: (downloadBytes(false) + downloadBytes(true)) / 1024, programs_kib: downloadBytes(false) / 1024,
      demo_kib: downloadBytes(true) / 1024 }),
    entry("web/download/blank", "web page download, gzip -9", { kib: gzipped(Buffer.from(blankPage)) / 1024 }),
    entry("web/first_frame/page", "web page load to its first frame (the banner)", { ms: median(firstFrame.page) }),
    entry("web/first_frame/blank", "web page load to its first frame (the banner)", { ms: median(firstFrame.blank) }),
    entry("web/title_frame/page", "web page load to the first title frame", { ms: median(title.page) }),
    entry("web/title_frame/blank", "web page load to the first title frame", { ms: median(title.blank) }),
    entry("web/idle_cpu/page", "CPU of the web page waiting for a key", { cpu_percent: cpu.page }),
    entry("web/idle_cpu/blank", "CPU of the web page waiting for a key", { cpu_percent: cpu.blank }),
  ];
  fs.writeFileSync(out, JSON.stringify({ context: { library: "page_bench.js" }, benchmarks }, null, 2));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
