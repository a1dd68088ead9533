// The page's sound: what its Web Audio output plays, captured at the output, carries the
// clip of the first record as the desktop's sound output gives it.
"use strict";

const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { test } = require("node:test");
const { serve, launch, desktopBuild, mainScreenShown, pressUntilTheScreenChanges } = require("./support");

// The desktop's sound of the same keys, headless: 16-bit mono at 48 kHz.
function desktopSound(keys) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "tev-sound-"));
  fs.cpSync(path.join(desktopBuild, "demo/data"), data, { recursive: true });
  const run = spawnSync(path.join(desktopBuild, "apps/tev"), [], {
    cwd: data,
    env: { ...process.env, TEV_HOST: "headless", TEV_KEYS: keys, TEV_AUDIO_OUT: "sound.wav", TMPDIR: data,
           XDG_RUNTIME_DIR: "" },
  });
  assert.strictEqual(run.status, 124, String(run.stderr));
  const wav = fs.readFileSync(path.join(data, "sound.wav"));
  fs.rmSync(data, { recursive: true, force: true });
  const samples = new Float32Array((wav.length - 44) / 2);
  for (let i = 0; i < samples.length; ++i) samples[i] = wav.readInt16LE(44 + 2 * i) / 32768;
  return { samples, rate: 48000 };
}

function resampled({ samples, rate }, to) {
  const out = new Float32Array(Math.floor((samples.length * to) / rate));
  for (let i = 0; i < out.length; ++i) {
    const at = (i * rate) / to;
    const first = Math.floor(at);
    const next = Math.min(first + 1, samples.length - 1);
    out[i] = samples[first] + (samples[next] - samples[first]) * (at - first);
  }
  return out;
}

function onset(samples) {
  return samples.findIndex((s) => Math.abs(s) > 0.01);
}

// Where a run of `length` silent samples (within two) begins within `reach` of `near`; -1
// for nowhere.
function silenceNear(samples, near, length, reach) {
  for (let at = Math.max(near - reach, 0); at <= near + reach && at < samples.length; ++at) {
    let run = 0;
    while (at + run < samples.length && samples[at + run] === 0) ++run;
    if (Math.abs(run - length) <= 2) return at;
    at += run;
  }
  return -1;
}

// Where `length` samples of a from `at` are found best in b, within `from` to `to` samples
// of lag from the same place after b's onset: the lag and its normalised correlation.
function bestMatch(a, at, b, length, from, to) {
  const bAt = onset(b) + (at - onset(a));
  let best = { lag: 0, correlation: -1 };
  for (let lag = from; lag <= to; ++lag) {
    let ab = 0, aa = 0, bb = 0;
    for (let i = 0; i < length; ++i) {
      const x = a[at + i] || 0;
      const y = b[bAt + lag + i] || 0;
      ab += x * y;
      aa += x * x;
      bb += y * y;
    }
    const correlation = ab / Math.sqrt(aa * bb || 1);
    if (correlation > best.correlation) best = { lag, correlation };
  }
  return best;
}

test("the Web Audio output carries the first record's clip", async () => {
  const { server, base } = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    await page.goto(`${base}/`);
    await page.waitForFunction(() => window.tevPage && window.tevPage.audio, null, { timeout: 60000 });
    await page.evaluate(async () => {
      const { context, output } = tevPage.audio;
      const tap = "class Tap extends AudioWorkletProcessor { process(inputs) {" +
                  " this.port.postMessage([currentFrame, inputs[0][0] ? inputs[0][0].slice() : new Float32Array(128)]); return true; } } registerProcessor('tap', Tap);";
      await context.audioWorklet.addModule(URL.createObjectURL(new Blob([tap], { type: "text/javascript" })));
      const node = new AudioWorkletNode(context, "tap");
      window.tapped = [];
      node.port.onmessage = (event) => window.tapped.push(event.data);
      const silent = context.createGain();
      silent.gain.value = 0;
      output.connect(node).connect(silent).connect(context.destination);
    });
    await page.waitForFunction(mainScreenShown, null, { timeout: 60000, polling: 200 });
    // The start hint, "Случай", the first incident: its first record's clip plays.
    for (const key of ["Space", "Enter", "Enter"]) await pressUntilTheScreenChanges(page, key);
    const rate = await page.evaluate(() => tevPage.audio.context.sampleRate);
    await page.waitForFunction((seconds) => {
      const heard = window.tapped.findIndex(([, chunk]) => chunk.some((s) => Math.abs(s) > 0.01));
      return heard >= 0 && window.tapped.length - heard > (seconds * tevPage.audio.context.sampleRate) / 128;
    }, 1.5, { timeout: 60000 });
    const { firstFrame, samples, restarts } = await page.evaluate(() => ({
      firstFrame: window.tapped[0][0],
      samples: window.tapped.flatMap(([, chunk]) => Array.from(chunk)),
      restarts: tevPage.audio.restarts,
    }));
    const expected = resampled(desktopSound("Space Enter Enter"), rate);
    // Where a machine busy elsewhere kept the page from its sound in time, the page's output
    // ran dry and began again after a silence, which the page notes: what was heard, those
    // silences taken out, must be the clip, no sample lost, none put in, none changed.
    const heard = Array.from(samples);
    for (const restart of [...restarts].sort((a, b) => b.at - a.at)) {
      const length = Math.round(restart.silence * rate);
      const near = Math.round(restart.at * rate) - firstFrame - length;
      const at = silenceNear(heard, near, length, Math.round(rate * 0.1));
      if (at >= 0) heard.splice(at, length);
    }
    const captured = Float32Array.from(heard);
    assert.ok(onset(captured) >= 0, "sound was heard");
    // Each record's clip is a second long; the next begins after a pause that real time makes
    // other than virtual time does. The resampler starts afresh at a sound after silence,
    // where the pieces it is given begin, which real time cuts otherwise than virtual time:
    // the first 25 ms of the clip differ with that, and its onset by up to a piece. From
    // there 0.9 s of the clip are looked for within 0.1 s.
    const settled = onset(expected) + Math.round(rate * 0.025);
    const clip = Math.round(rate * 0.9);
    const match = bestMatch(expected, settled, captured, clip, -Math.round(rate * 0.1), Math.round(rate * 0.1));
    assert.ok(match.correlation > 0.99, `the clip correlates ${match.correlation.toFixed(4)} with the desktop's`);
  } finally {
    await close();
    server.close();
  }
});
