// The page the two programs run in: it loads the data set, runs tev as a module instance,
// runs tevquiz as a second instance when tev starts it, and is the host's side for both:
// the canvas, the keyboard, Web Audio and the waits (see src/platform/host/web_host.js).
"use strict";

(function () {
  const config = Object.assign({ data: "demo.zip", passMark: 75, xapi: null }, window.tevConfig || {});
  // A scripted run, as the headless host runs one: ?keys=... with virtual time.
  const query = new URLSearchParams(location.search);
  const keyScript = query.get("keys");
  if (query.get("data")) config.data = query.get("data");
  if (query.get("trainee")) config.trainee = query.get("trainee");

  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const programs = { tev: window.createTevModule, tevquiz: window.createTevquizModule };
  const dataDirectory = "/data";
  // Far above any data set the programs can use, and within what a page may hold.
  const kMostDataBytes = 256 << 20;

  // What the page tells the tests and the user.
  // Times are of performance.now(): from the start of the page's load.
  const page = (window.tevPage = {
    shots: {}, exitCode: null, firstFrameAt: null, titleShownAt: null, frames: 0, results: [],
  });

  function say(text) {
    status.textContent = text;
  }

  // --- Results: to the course, a record store, or kept here for the trainee to download.
  const download = document.getElementById("results-download");
  const results = tevResults.start(config, (lines) => {
    if (!lines.length) return;
    URL.revokeObjectURL(download.href);
    download.href = URL.createObjectURL(new Blob([lines.join("\n") + "\n"], { type: "application/jsonl" }));
    download.textContent = `results.jsonl (${lines.length})`;
    download.parentElement.hidden = false;
  });
  function reportResult(record, statements, scorm) {
    const result = { record, statements, scorm, sent: false };
    page.results.push(result);
    results.report(record, statements, scorm).then(() => (result.sent = true));
  }

  // --- The screen: the picture enlarged by whole pixels into the canvas, which the browser
  // reduces smoothly to its 4:3 box.
  const picture = document.createElement("canvas");
  const pictureContext = picture.getContext("2d");
  const screenContext = canvas.getContext("2d", { willReadFrequently: true });
  let shownPicture = null;

  function wholeTimes(pictureLength, boxLength) {
    return Math.max(1, Math.ceil(boxLength / pictureLength));
  }

  function draw() {
    if (!shownPicture) return;
    const { width, height } = shownPicture;
    const ratio = window.devicePixelRatio || 1;
    const across = wholeTimes(width, canvas.clientWidth * ratio);
    const down = wholeTimes(height, canvas.clientHeight * ratio);
    if (canvas.width !== width * across || canvas.height !== height * down) {
      canvas.width = width * across;
      canvas.height = height * down;
    }
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(picture, 0, 0, width, height, 0, 0, canvas.width, canvas.height);
  }

  function present(rgba, width, height) {
    if (picture.width !== width || picture.height !== height) {
      picture.width = width;
      picture.height = height;
    }
    pictureContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    shownPicture = { width, height };
    draw();
    ++page.frames;
    if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
    if (page.titleShownAt === null && height === 350) page.titleShownAt = performance.now();
  }
  new ResizeObserver(draw).observe(canvas);

  // The picture as the canvas shows it, read back: the centre of each enlarged pixel.
  function readScreen() {
    const { width, height } = shownPicture;
    const across = canvas.width / width;
    const down = canvas.height / height;
    const shown = screenContext.getImageData(0, 0, canvas.width, canvas.height).data;
    const pixels = new Uint8Array(width * height * 4);
    for (let y = 0; y < height; ++y) {
      const row = (Math.floor(y * down + down / 2) * canvas.width) * 4;
      for (let x = 0; x < width; ++x) {
        const from = row + Math.floor(x * across + across / 2) * 4;
        pixels.set(shown.subarray(from, from + 4), (y * width + x) * 4);
      }
    }
    return { width, height, pixels };
  }
  page.readScreen = readScreen;

  function shot(name, rgba, width, height) {
    present(rgba, width, height);
    page.shots[name] = readScreen();
  }

  // --- The keyboard: every key the page gets while the program runs is kept for it in order.
  const keys = [];
  let wake = null;
  window.addEventListener("keydown", (event) => {
    if (page.exitCode !== null || event.isComposing) return;
    // Alt+Enter is the screen's own, as in the window: full screen and back.
    if (event.altKey && event.code === "Enter") {
      event.preventDefault();
      if (!event.repeat) {
        if (document.fullscreenElement) document.exitFullscreen();
        else document.getElementById("stage").requestFullscreen().catch(() => {});
      }
      return;
    }
    const control = event.ctrlKey || event.altKey;
    if (!event.metaKey) keys.push({ code: event.code, key: event.key, control });
    // The browser's own keys (F1 help, F3 find, F5 reload, Tab, arrows that scroll) belong
    // to the program; with Ctrl they stay the browser's.
    if (!event.ctrlKey && !event.metaKey && event.code !== "F11" && event.code !== "F12") event.preventDefault();
    startSound();
    if (wake) wake();
  });

  function nextKey() {
    return keys.shift() || null;
  }

  // A wait: the program's stack is suspended until the time is up or a key comes.
  const yielder = new MessageChannel();
  const yielded = [];
  yielder.port1.onmessage = () => yielded.shift()();
  function sleep(ms, wakeUp) {
    let done = false;
    const resume = () => {
      if (done) return;
      done = true;
      wake = null;
      clearTimeout(timer);
      try {
        wakeUp();
      } catch (error) {
        // A program that ends on its way from a wait unwinds its stack with its exit status.
        if (!error || error.name !== "ExitStatus") throw error;
      }
    };
    let timer = 0;
    if (ms === 0 || keys.length) {
      yielded.push(resume);
      yielder.port2.postMessage(0);
      return;
    }
    wake = resume;
    if (ms > 0) timer = setTimeout(resume, ms);
  }

  // --- Sound: Web Audio at the output's own rate; the host resamples to it. Sound starts this
  // far ahead of the output, so that the program drawing between two waits does not let it
  // run dry; each time it does all the same, the lead grows, up to the longest.
  const kLeadSeconds = 0.08;
  const kLongestLeadSeconds = 0.3;
  const kLateSeconds = 0.02;
  let sound = null;
  function audioRate() {
    if (!sound) {
      try {
        const context = new AudioContext();
        const output = context.createGain();
        output.connect(context.destination);
        // `restarts`: where the output started again after it ran dry, and the silence that
        // put in, in seconds of the output's clock (the latest hundred).
        sound = { context, output, next: 0, lead: kLeadSeconds, restarts: [], resting: false, restTimer: 0 };
        page.audio = sound;
        restWhenSilent();
      } catch (error) {
        console.warn("no sound output:", error);
        return 0;
      }
    }
    return sound.context.sampleRate;
  }
  // The browser starts sound only after a key; resting is ours.
  function startSound() {
    if (!sound || sound.resting || sound.context.state !== "suspended") return;
    sound.context.resume();
    restWhenSilent();
  }
  // Through silence the output rests, a second after its last sound has played out: a
  // running output renders silence all the while, a percent of a core.
  const kRestAfterMs = 1000;
  function restWhenSilent() {
    clearTimeout(sound.restTimer);
    sound.restTimer = setTimeout(() => {
      if (audioAheadMs() > 0 || sound.context.state !== "running") return;
      sound.resting = true;
      sound.context.suspend();
    }, audioAheadMs() + kRestAfterMs);
  }
  function play(samples) {
    if (!sound) return;
    if (sound.resting) {
      sound.resting = false;
      sound.context.resume();
    } else if (sound.context.state !== "running") {
      return;  // no key yet: the browser plays nothing
    }
    const { context } = sound;
    const buffer = context.createBuffer(1, samples.length, context.sampleRate);
    buffer.copyToChannel(samples, 0);
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(sound.output);
    // Sound given so late that the output may have passed its time before it arrives there
    // has run dry (or starts): it begins again a lead ahead.
    if (sound.next < context.currentTime + kLateSeconds) {
      const restart = context.currentTime + sound.lead;
      if (sound.next > 0) {
        sound.lead = Math.min(sound.lead * 1.5, kLongestLeadSeconds);
        sound.restarts.push({ at: restart, silence: restart - sound.next });
        if (sound.restarts.length > 100) sound.restarts.shift();
      }
      sound.next = restart;
    }
    source.start(sound.next);
    sound.next += buffer.duration;
    restWhenSilent();
  }
  function audioAheadMs() {
    return sound ? Math.max(0, sound.next - sound.context.currentTime) * 1000 : 0;
  }

  // --- The data set: read-only files in the data directory of every program.
  function safeName(name) {
    const parts = name.split("/");
    return !name.startsWith("/") && parts.every((part) => part !== ".." && part !== "") ? name : null;
  }

  async function fetchBytes(address) {
    const response = await fetch(address);
    if (!response.ok) throw new Error(address + ": " + response.status + " " + response.statusText);
    return new Uint8Array(await response.arrayBuffer());
  }

  async function loadZip(address) {
    const bytes = await fetchBytes(address);
    let total = 0;
    const entries = fflate.unzipSync(bytes, {
      filter: (file) => {
        total += file.originalSize;
        if (total > kMostDataBytes) throw new Error(address + ": more than " + (kMostDataBytes >> 20) + " MiB");
        return safeName(file.name) !== null;
      },
    });
    const files = new Map();
    for (const [name, content] of Object.entries(entries)) files.set(name, content);
    return files;
  }

  async function loadFolder(address) {
    const base = address.replace(/\/*$/, "/");
    const list = new TextDecoder().decode(await fetchBytes(base + "tev-files.txt"));
    const files = new Map();
    let total = 0;
    for (const line of list.split("\n")) {
      const name = line.trim();
      if (!name || safeName(name) === null) continue;
      const content = await fetchBytes(base + name.split("/").map(encodeURIComponent).join("/"));
      total += content.length;
      if (total > kMostDataBytes) throw new Error(address + ": more than " + (kMostDataBytes >> 20) + " MiB");
      files.set(name, content);
    }
    return files;
  }

  function writeData(FS, files) {
    FS.mkdir(dataDirectory);
    const directories = new Set();
    for (const [name, content] of files) {
      if (name.endsWith("/")) continue;
      const parts = name.split("/");
      let path = dataDirectory;
      for (const part of parts.slice(0, -1)) {
        path += "/" + part;
        if (!directories.has(path)) {
          FS.mkdir(path);
          directories.add(path);
        }
      }
      FS.writeFile(path + "/" + parts[parts.length - 1], content);
      FS.chmod(path + "/" + parts[parts.length - 1], 0o444);
    }
    for (const path of [...directories].reverse()) FS.chmod(path, 0o555);
    FS.chmod(dataDirectory, 0o555);
  }

  // --- The programs.
  // The runtime writes each character of a variable as one byte: UTF-8 goes in byte by byte.
  function utf8Bytes(text) {
    return String.fromCharCode(...new TextEncoder().encode(text));
  }
  function environment() {
    const variables = { TEV_PASS_MARK: results.course.passMark === null ? "none" : String(results.course.passMark) };
    if (results.course.trainee) variables.TEV_TRAINEE = utf8Bytes(results.course.trainee);
    if (keyScript !== null) Object.assign(variables, { TEV_HOST: "headless", TEV_KEYS: utf8Bytes(keyScript) });
    return variables;
  }

  function run(program, args, files, cwd, parentState) {
    return new Promise((resolve) => {
      const factory = programs[program];
      let ended = false;
      const end = (code, state) => {
        if (ended) return;
        ended = true;
        resolve({ code, state });
      };
      const host = { nextKey, present, shot, sleep, audioRate, play, audioAheadMs, parentState, runChild, reportResult };
      const module = {
        arguments: args,
        tevPage: host,
        print: (line) => {
          console.log(line);
          module.ccall("tev_web_console_line", null, ["string"], [line]);
        },
        printErr: (line) => console.warn(program + ": " + line),
        preRun: [
          () => {
            writeData(module.FS, files);
            Object.assign(module.ENV, environment(), parentState ? { TEV_SHARED_MACHINE: "0" } : {});
            module.FS.chdir(cwd);
          },
        ],
        onExit: (code) => {
          const shared = module.tevSharedState;
          end(code, shared ? module.HEAPU8.slice(shared.address, shared.address + shared.size) : null);
        },
        onAbort: (what) => {
          console.error(program + " stopped: " + what);
          end(134, null);
        },
      };
      factory(module).catch((error) => {
        console.error(program + " cannot start: " + error);
        end(-1, null);
      });
    });
  }

  // tev starts "tevquiz.exe" from its data directory, as DOS named it.
  let dataFiles = null;
  function runChild(program, args, shared, cwd) {
    const name = program.toLowerCase().replace(/\.exe$/, "");
    if (!Object.prototype.hasOwnProperty.call(programs, name) || name === "tev") return Promise.resolve({ code: -1 });
    return run(name, args.slice(1), dataFiles, cwd, shared);
  }

  async function start() {
    try {
      say("Загрузка данных…");
      dataFiles = config.data.endsWith(".zip") ? await loadZip(config.data) : await loadFolder(config.data);
    } catch (error) {
      say("Данные не загружены: " + error.message);
      page.exitCode = -1;
      return;
    }
    say("");
    canvas.focus();
    const end = await run("tev", [dataDirectory], dataFiles, "/", null);
    page.exitCode = end.code;
    say(end.code < 0 ? "Программа не запустилась в этом браузере (подробности в его консоли)."
                     : "Работа закончена (код " + end.code + "). Обновите страницу, чтобы начать снова.");
  }

  start();
})();
