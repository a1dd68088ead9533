// What the page's tests share: the built site served on 127.0.0.1, Debian's Chromium driven
// headless through playwright-core, and the desktop programs run headless beside them.
"use strict";

const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");

const root = path.resolve(__dirname, "../..");
const site = process.env.TEV_WEB_SITE || path.join(root, "build-web");
const desktopBuild = process.env.TEV_BUILD || path.join(root, "build");
const { chromium } = require(path.join(root, "web/node_modules/playwright-core"));

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
                ".zip": "application/zip", ".json": "application/json", ".xml": "text/xml" };

// Serves the site, this folder under /tests/, the page's npm packages under /node_modules/
// and the folders given (prefix -> folder); `routes` answer their paths first:
// path -> (request, body, response).
function serve(routes = {}, more = {}) {
  const folders = { "/": site, "/tests/": __dirname, "/node_modules/": path.join(root, "web/node_modules"), ...more };
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, "http://127.0.0.1");
    const chunks = [];
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => {
      const route = routes[address.pathname];
      if (route) return route(request, Buffer.concat(chunks), response);
      const prefix = Object.keys(folders).filter((p) => address.pathname.startsWith(p)).sort((a, b) => b.length - a.length)[0];
      const file = path.join(folders[prefix], decodeURIComponent(address.pathname.slice(prefix.length)) || "index.html");
      if (!file.startsWith(folders[prefix]) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(fs.readFileSync(file));
    });
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () => resolve({ server, base: `http://127.0.0.1:${server.address().port}` })));
}

// Chromium with a new, empty profile of its own (playwright makes one for each launch).
async function launch() {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 } });
  return { browser, context, close: () => browser.close() };
}

// The desktop's headless run of tev with the key script in a copy of the demo data set:
// its exit code and the shots it wrote, as palette indices.
function desktopRun(keys) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tev-desktop-"));
  fs.cpSync(path.join(desktopBuild, "demo/data"), data, { recursive: true });
  const run = spawnSync(path.join(desktopBuild, "apps/tev"), [], {
    cwd: data,
    env: { ...process.env, TEV_HOST: "headless", TEV_KEYS: keys, TMPDIR: data, XDG_RUNTIME_DIR: "" },
    encoding: "utf8",
  });
  const shots = {};
  for (const name of fs.readdirSync(data).filter((n) => n.endsWith(".png")))
    shots[name] = pngIndices(path.join(data, name));
  fs.rmSync(data, { recursive: true, force: true });
  return { code: run.status, shots, stderr: run.stderr };
}

// A PNG's pixels as palette indices of the EGA palette, through ImageMagick's raw RGB.
const palette = [[0, 0, 0], [0, 0, 0xaa], [0, 0xaa, 0], [0, 0xaa, 0xaa], [0xaa, 0, 0], [0xaa, 0, 0xaa], [0xaa, 0x55, 0],
                 [0xaa, 0xaa, 0xaa], [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
                 [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff]];
function indexOf(r, g, b) {
  return palette.findIndex(([pr, pg, pb]) => pr === r && pg === g && pb === b);
}
function pngIndices(file) {
  const rgb = execFileSync("convert", [file, "-depth", "8", "rgb:-"], { maxBuffer: 16 << 20 });
  const indices = new Int8Array(rgb.length / 3);
  for (let i = 0; i < indices.length; ++i) indices[i] = indexOf(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return indices;
}
// A picture the page read from its canvas (RGBA bytes), as palette indices.
function canvasIndices(shot) {
  const pixels = Buffer.from(shot.pixels, "base64");
  const indices = new Int8Array(pixels.length / 4);
  for (let i = 0; i < indices.length; ++i) indices[i] = indexOf(pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2]);
  return indices;
}

// The shots the page took, read from the canvas, once the program has ended.
async function pageShots(page) {
  await page.waitForFunction(() => window.tevPage && window.tevPage.exitCode !== null, null, { timeout: 120000 });
  return page.evaluate(() => {
    const toBase64 = (bytes) => {
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    const shots = {};
    for (const [name, shot] of Object.entries(tevPage.shots))
      shots[name] = { width: shot.width, height: shot.height, pixels: toBase64(shot.pixels) };
    return { code: tevPage.exitCode, shots };
  });
}

// For waitForFunction in the page: the main screen with its start hint is shown.
function mainScreenShown() {
  if (!window.tevPage || !tevPage.readScreen || tevPage.titleShownAt === null) return false;
  const screen = tevPage.readScreen();
  const at = (x, y) => screen.pixels.subarray((y * screen.width + x) * 4, (y * screen.width + x) * 4 + 3).join();
  return screen.height === 350 && at(92, 12) === "255,255,255" && at(300, 158) === "0,0,170";
}

// Presses the key until the program draws again: a program that discards keys typed ahead
// may have taken the first before it waited. Each try waits a few seconds.
async function pressUntilTheScreenChanges(page, key) {
  const before = await page.evaluate(() => tevPage.frames);
  for (let tries = 0; tries < 3; ++tries) {
    await page.keyboard.press(key);
    try {
      await page.waitForFunction((shown) => tevPage.frames !== shown, before, { timeout: 5000, polling: 50 });
      return;
    } catch (error) {
      if (!String(error).includes("Timeout")) throw error;
    }
  }
  throw new Error(`${key} changed nothing on the screen`);
}

module.exports = { root, site, desktopBuild, serve, launch, desktopRun, canvasIndices, pageShots, mainScreenShown,
                   pressUntilTheScreenChanges };
