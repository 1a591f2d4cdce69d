// Plays the web build in headless Chromium as a phone player would (390 × 844
// CSS pixels, 3 device pixels each, touch), with the browser's rule that only
// a player's gesture starts sound: every tap and key is a real input event
// sent through the DevTools protocol, never a page script's own call.
//
// The road: the start screen, the first tap (sound running, the intro from
// its start), a tap on to the menu, Play, some seconds of steering by touch,
// a score, the pause when the page loses the focus and when the phone is
// turned, the pause panel's way to the menu, the name typed through the
// phone keyboard's path (the page's own text element over the field), and
// the best score and name still there after a reload. The drawing
// resolution: every device pixel where this machine draws them in time, a
// step down by itself on a page made too slow for them, and a player's
// choice that holds. Then a browser without WebGL 2, which gets a message.
// Prints the bytes over the wire and the frame
// rates at 1 and 3 device pixels per CSS pixel.
//
// Usage: node tests/web/page_test.mjs [build-web/app]
// Chromium is found on PATH (chromium, chromium-browser) or in $BRIXOLAN_CHROMIUM.
// Screenshots of each step go to $BRIXOLAN_WEB_SHOTS when it is set.

import { spawn, execFileSync } from "node:child_process";
import { existsSync, readdirSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { cpus, loadavg } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";

const site = resolve(process.argv[2] ?? "build-web/app");
const serveScript = join(dirname(fileURLToPath(import.meta.url)), "../../scripts/web/serve.py");
const fail = (message) => {
  console.error(`web test: FAILED: ${message}`);
  process.exitCode = 1;
};
const check = (ok, message) => {
  if (!ok) fail(message);
  return ok;
};

function findChromium() {
  if (process.env.BRIXOLAN_CHROMIUM) return process.env.BRIXOLAN_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH (set BRIXOLAN_CHROMIUM)");
}

// The page's own server on a free port of the loopback interface.
function serve(folder) {
  return new Promise((done, failed) => {
    const server = spawn("python3", ["-u", serveScript, folder, "--port", "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.on("data", (chunk) => {
      const url = /(http:\S+)/.exec(chunk.toString());
      if (url) done({ server, url: url[1] });
    });
    server.on("exit", (code) => failed(new Error(`the server ended (${code})`)));
  });
}

async function shot(page, name) {
  if (process.env.BRIXOLAN_WEB_SHOTS)
    await page.screenshot({ path: join(process.env.BRIXOLAN_WEB_SHOTS, `${name}.png`) });
}

// Runs `fn(arg)` in the page as the DevTools protocol's own call, which is no
// player's gesture (Playwright's evaluate() would count as one and unlock the
// sound by itself).
const sessions = new WeakMap();
async function run(page, fn, arg) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  const { result, exceptionDetails } = await sessions.get(page).send("Runtime.evaluate", {
    expression: `(${fn})(${JSON.stringify(arg ?? null)})`, returnByValue: true, awaitPromise: true,
    userGesture: false });
  if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description}`);
  return result.value;
}

const call = (page, name, ...args) =>
  run(page, ([n, a]) => Module.ccall(n, "number", a.map(() => "number"), a), [name, args]);
const callString = (page, name, ...args) =>
  run(page, ([n, a]) => Module.ccall(n, "string", a.map((v) => typeof v), a), [name, args]);
const scene = (page) =>
  run(page, () => typeof Module !== "undefined" && Module.calledRun
                      ? Module.ccall("brixolan_scene", "string") : "");
const audioState = (page) =>
  run(page, () => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none");

async function waitFor(page, what, probe, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await probe()) return true;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what} (waited ${seconds} s)`);
}
const waitForScene = (page, name, seconds, why) =>
  waitFor(page, why, async () => (await scene(page)) === name, seconds);

// The centre of a user-interface element in CSS pixels.
async function centreOf(page, objectName) {
  const box = await callString(page, "brixolan_element_box", objectName);
  if (!box) throw new Error(`no ${objectName} on the screen`);
  const [x, y, w, h] = box.split(" ").map(Number);
  return run(page, ([x, y, w, h]) => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + (x + w / 2) * r.width, y: r.top + (y + h / 2) * r.height };
  }, [x, y, w, h]);
}
async function tapOn(page, objectName) {
  const p = await centreOf(page, objectName);
  await page.touchscreen.tap(p.x, p.y);
}
// Play on the menu. A tap that the menu did not take (on a loaded machine,
// as when it comes while the canvas changes its drawing resolution, or
// before the menu's first frame has laid out its buttons) is tapped again.
async function play(page) {
  for (let tries = 0; tries < 3; ++tries) {
    if ((await scene(page)) === "Menu") await tapOn(page, "PlayButton").catch(() => {});
    if (await waitForScene(page, "Game", 4, "").catch(() => false)) return;
  }
  throw new Error("Play did not start the game");
}
// Main menu on the pause panel, then Leave on the question it asks.
async function leaveTheGame(page) {
  await tapOn(page, "MainMenuButton");
  await waitFor(page, "Main menu did not ask to leave the game", async () =>
    !!(await callString(page, "brixolan_element_box", "LeaveButton")), 5);
  await tapOn(page, "LeaveButton");
}

const waitForSaved = (page) =>
  waitFor(page, "the data folder was never written back",
          () => run(page, () => !Module.brixolanPersist || !Module.brixolanPersist.running), 10);

// Frames the browser ran in `ms` of real time, and the engine's share of each.
async function frameRate(page, ms) {
  await run(page, () => {
    const t = (Module.brixolanTiming = { frames: 0, busy: 0, start: performance.now() });
    Module.preMainLoop = () => { t.begin = performance.now(); };
    Module.postMainLoop = () => { t.busy += performance.now() - t.begin; t.frames++; };
  });
  await page.waitForTimeout(ms);
  return run(page, () => {
    const t = Module.brixolanTiming;
    Module.preMainLoop = Module.postMainLoop = undefined;
    const seconds = (performance.now() - t.start) / 1000;
    return { fps: t.frames / seconds, busyMs: t.busy / Math.max(1, t.frames) };
  });
}

// The canvas's width in pixels, and the Settings panel's resolution caption.
const canvasWidth = (page) => run(page, () => Module.canvas.width);
const resolution = (page) => callString(page, "brixolan_resolution");
const widthBecomes = (page, pixels, seconds = 3) =>
  waitFor(page, `the canvas did not become ${pixels} pixels wide`,
          async () => (await canvasWidth(page)) === pixels, seconds);
// Opens the Settings panel from the menu, and closes it.
async function openSettings(page) {
  await tapOn(page, "SettingsButton");
  await waitFor(page, "Settings did not open its panel", async () =>
    !!(await callString(page, "brixolan_element_box", "ResolutionButton")), 5);
  await page.waitForTimeout(300);
}
async function closeSettings(page) {
  await tapOn(page, "CloseButton");
  await waitFor(page, "Close did not close the Settings panel", async () =>
    !(await callString(page, "brixolan_element_box", "ResolutionButton")), 5);
}

// A tap on the open Settings panel's resolution button, which should lead to
// `caption` and a canvas `pixels` wide (for "auto", to either of Auto's
// captions, the canvas not checked). A tap that the menu did not take (on
// a loaded machine it may come as the canvas changes size) is tapped again.
const choiceOf = (caption) => caption.startsWith("AUTO") ? "auto" : caption;
async function chooseResolution(page, caption, pixels) {
  const before = choiceOf(await resolution(page));
  for (let tries = 0; ; ++tries) {
    await tapOn(page, "ResolutionButton");
    const taken = await waitFor(page, "", async () => choiceOf(await resolution(page)) !== before, 2)
      .catch(() => false);
    if (taken) break;
    if (tries === 2) throw new Error(`three taps on the resolution button left it on "${before}"`);
  }
  if (caption === "auto") return;
  await waitFor(page, `the resolution button did not say "${caption}"`,
                async () => (await resolution(page)) === caption, 3);
  await widthBecomes(page, pixels);
}

// Makes the page as slow as a phone that cannot fill every device pixel in
// time: each frame drawn at more than 2 million pixels takes 100 ms more
// (far more than a loaded machine adds to a frame, so that the step down
// shows whatever else runs).
const slowAtFullDensity = (page) => run(page, () => {
  Module.preMainLoop = () => {
    if (Module.canvas.width * Module.canvas.height <= 2e6) return;
    const until = performance.now() + 100;
    while (performance.now() < until) {}
  };
});

// Records the wall time of every frame the page runs, from its load on.
const recordFrameTimes = () => {
  window.frameTimes = [];
  let last = 0;
  const tick = (now) => {
    if (last) window.frameTimes.push([now, now - last]);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};
// The slowest second of the recorded frames by the rule Auto steps down on:
// its median frame over 1.2 / 60 s, or more than a quarter of its frames
// over 1.5 / 60 s. Gives the worst second's median, and whether any second
// was slow.
const slowestSecond = (page) => run(page, () => {
  const seconds = new Map();
  for (const [at, ms] of window.frameTimes) {
    const key = Math.floor(at / 1000);
    if (!seconds.has(key)) seconds.set(key, []);
    seconds.get(key).push(ms);
  }
  let worst = 0, slow = false;
  for (const frames of seconds.values()) {
    if (frames.length < 5) continue;
    frames.sort((a, b) => a - b);
    const median = frames[Math.floor(frames.length / 2)];
    const late = frames.filter((ms) => ms > 1.5 * 1000 / 60).length;
    worst = Math.max(worst, median);
    slow ||= median > 1.2 * 1000 / 60 || late > frames.length / 4;
  }
  return { worst, slow };
});

// A page at 3 device pixels per CSS pixel that this machine's software
// rasteriser fills in time (a small window, as many device pixels as the
// phone's at 1 per CSS pixel) keeps every one of them through the start
// screen, the intro and the menu: its canvas at full device size. A machine
// too loaded to keep the rate even there may step down, but only if the
// page's own frames were slow.
async function sharpWhereAffordable(browser, url) {
  const context = await browser.newContext({ ...phone, viewport: { width: 130, height: 282 } });
  await context.addInitScript(recordFrameTimes);
  const page = await context.newPage();
  await page.goto(url);
  await waitForScene(page, "Start", 30, "the start screen never showed");
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(65, 200);
  await waitForScene(page, "Intro", 10, "the first tap did not start the intro");
  await page.waitForTimeout(2000);
  await page.touchscreen.tap(65, 200);
  await waitForScene(page, "Menu", 10, "a tap did not lead from the intro to the menu");
  await page.waitForTimeout(3000);
  const width = await canvasWidth(page), caption = await resolution(page);
  const { worst, slow } = await slowestSecond(page);
  if (caption === "AUTO: BALANCED" && width === 260 && slow) {
    console.log(`web test: this machine was too slow for a 390-pixel page at scale 3 (a second's ` +
                `median frame ${worst.toFixed(1)} ms, load average ${loadavg()[0].toFixed(1)}), ` +
                `so Auto stepped down to 260 pixels`);
  } else {
    check(width === 390 && caption === "AUTO: SHARP",
          `a page of 130 × 282 CSS pixels at scale 3 is drawn ${width} pixels wide on ` +
          `"${caption}", not 390 on "AUTO: SHARP" (its slowest second's median frame ` +
          `${worst.toFixed(1)} ms)`);
  }
  await context.close();
}

// A page too slow for every device pixel steps down by itself, and stays
// down; a player's Sharp holds however slow the page, and a player's
// Balanced holds on a page fast enough for Sharp, both kept after a reload.
async function resolutionRoads(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await waitForScene(page, "Start", 30, "the start screen never showed");
  await slowAtFullDensity(page);
  await widthBecomes(page, 780, 20);
  // The page checks that the step helped, then the intro and the menu.
  await page.waitForTimeout(2000);
  await startToMenu(page);
  await page.waitForTimeout(3000);
  check((await canvasWidth(page)) === 780 && (await resolution(page)) === "AUTO: BALANCED",
        `a slow page went back to ${await canvasWidth(page)} pixels on "${await resolution(page)}"`);

  await openSettings(page);
  await chooseResolution(page, "RESOLUTION: BALANCED", 780);
  await chooseResolution(page, "RESOLUTION: SHARP", 1170);
  await closeSettings(page);
  await page.waitForTimeout(4000);
  check((await canvasWidth(page)) === 1170,
        `the player's Sharp gave way to ${await canvasWidth(page)} pixels on a slow page`);
  await page.reload();
  await waitForScene(page, "Start", 30, "the reloaded page never started");
  await widthBecomes(page, 1170);
  check((await resolution(page)) === "RESOLUTION: SHARP",
        `after a reload the resolution is "${await resolution(page)}"`);

  // The page fast again (a reload drops the added work): Balanced chosen holds.
  await startToMenu(page);
  await openSettings(page);
  await chooseResolution(page, "auto", 0);
  await chooseResolution(page, "RESOLUTION: BALANCED", 780);
  await page.reload();
  await waitForScene(page, "Start", 30, "the reloaded page never started");
  await page.waitForTimeout(4000);
  check((await canvasWidth(page)) === 780 && (await resolution(page)) === "RESOLUTION: BALANCED",
        `after a reload the player's Balanced is ${await canvasWidth(page)} pixels on ` +
        `"${await resolution(page)}"`);
  console.log("web test: a slow page stepped down to 780 pixels; the player's Sharp and Balanced held");
  check(errors.length === 0, `errors on the page: ${errors.join("; ")}`);
  await context.close();
}

// Bytes over the wire of everything a page loads, as the network reports them.
async function countBytes(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  // A first visit: nothing comes from a cache.
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  const counter = { bytes: 0 };
  cdp.on("Network.loadingFinished", (e) => { counter.bytes += e.encodedDataLength; });
  return counter;
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                isMobile: true };

async function startToMenu(page) {
  await waitForScene(page, "Start", 30, "the start screen never showed");
  await page.touchscreen.tap(195, 600);
  await waitForScene(page, "Intro", 10, "the first tap did not start the intro");
  await page.waitForTimeout(300);
  await page.touchscreen.tap(195, 600);
  await waitForScene(page, "Menu", 10, "a tap did not lead from the intro to the menu");
}

// Counts the page's requests to keep its storage (navigator.storage.persist).
const countPersistRequests = () => {
  window.persistAsked = 0;
  const storage = navigator.storage;
  if (!storage || !storage.persist) return;
  const real = storage.persist.bind(storage);
  storage.persist = () => {
    window.persistAsked++;
    return real();
  };
};
const persistAsked = (page) => run(page, () => window.persistAsked);

async function phoneRoad(browser, url) {
  const context = await browser.newContext(phone);
  await context.addInitScript(countPersistRequests);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const wire = await countBytes(page);

  await page.goto(url);
  await waitForScene(page, "Start", 30, "the start screen never showed");
  console.log(`web test: ${(wire.bytes / 1e6).toFixed(2)} MB over the wire to the start screen`);
  await page.waitForTimeout(500);
  await shot(page, "start");
  const before = await audioState(page);
  check(before !== "running", `sound ran before any gesture (${before})`);
  // What Auto chose for the start screen at this size, once it has judged
  // three seconds of it.
  await page.waitForTimeout(2500);
  console.log(`web test: on Auto the start screen is drawn ${await canvasWidth(page)} pixels wide ` +
              `("${await resolution(page)}")`);

  // The first tap: sound runs, and the intro starts from its beginning.
  await page.touchscreen.tap(195, 600);
  await waitForScene(page, "Intro", 10, "the first tap did not start the intro");
  await waitFor(page, "the sound did not start with the first tap",
                async () => (await audioState(page)) === "running", 5);
  await waitFor(page, "the first tap did not make the page fullscreen",
                () => run(page, () => document.fullscreenElement === document.documentElement), 5);
  await page.waitForTimeout(1500);
  await shot(page, "intro");
  await page.touchscreen.tap(195, 600);
  await waitForScene(page, "Menu", 10, "a tap did not lead from the intro to the menu");
  check(!(await callString(page, "brixolan_element_box", "QuitButton")), "the menu offers Quit");
  check((await persistAsked(page)) === 0, "the page asked to keep its storage before any score");

  await page.waitForTimeout(500);
  await shot(page, "menu");

  // The Settings panel's button goes from Auto (which may have stepped down
  // in the intro and the menu, where this machine's software rasteriser
  // falls behind at every device pixel) to at most 2 device pixels per CSS
  // pixel, to every one, and back to Auto, where the page's own verdict
  // holds: its caption and the canvas agree.
  console.log(`web test: on Auto the menu is drawn ${await canvasWidth(page)} pixels wide ` +
              `("${await resolution(page)}")`);
  await openSettings(page);
  await shot(page, "settings-auto");
  await chooseResolution(page, "RESOLUTION: BALANCED", 780);
  await page.waitForTimeout(300);
  await shot(page, "settings-balanced");
  await chooseResolution(page, "RESOLUTION: SHARP", 1170);
  await chooseResolution(page, "auto", 0);
  await waitFor(page, "back on Auto the caption and the canvas do not agree", async () => {
    const caption = await resolution(page), width = await canvasWidth(page);
    return (caption === "AUTO: SHARP" && width === 1170) || (caption === "AUTO: BALANCED" && width === 780);
  }, 3);
  await closeSettings(page);
  await play(page);

  // Tap to launch, then steer with touches on either half for some seconds.
  for (let i = 0; i < 24; ++i) {
    await page.touchscreen.tap(i === 0 ? 195 : i % 2 ? 290 : 100, 500);
    await page.waitForTimeout(250);
  }
  await shot(page, "game");

  // Turning the phone pauses the game.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setDeviceMetricsOverride", {
    width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
    screenOrientation: { type: "landscapePrimary", angle: 90 } });
  await page.waitForTimeout(400);
  check((await call(page, "brixolan_time_scale")) === 0, "turning the phone did not pause the game");
  // The score of the game, now that nothing moves.
  const score = await call(page, "brixolan_score");
  console.log(`web test: scene ${await scene(page)}, score ${score}`);
  check(score > 0, "no points scored in six seconds of play");
  // The pause stored the best score.
  const best = await call(page, "brixolan_best_score");
  check(best >= score, `the stored best score ${best} is below the score ${score}`);
  await waitForSaved(page);
  check((await persistAsked(page)) === 1,
        `the first saved score asked ${await persistAsked(page)} times to keep the storage, not once`);
  await cdp.send("Emulation.setDeviceMetricsOverride", {
    width: 390, height: 844, deviceScaleFactor: 3, mobile: true,
    screenOrientation: { type: "portraitPrimary", angle: 0 } });
  await page.waitForTimeout(400);
  check(!(await callString(page, "brixolan_element_box", "QuitButton")), "the pause panel offers Quit");
  await shot(page, "paused");

  // The pause panel's way to the menu hands the score in: the table opens on
  // its row with the name field ready. The name goes in as a phone's keyboard
  // types: a tap on the field, text inserted into the focused element, Enter.
  // Leaving a game in play asks first.
  await leaveTheGame(page);
  await waitForScene(page, "Menu", 10, "the pause panel's Main menu did not lead to the menu");
  await waitFor(page, "the page's text element never came over the name field",
                () => run(page, () => getComputedStyle(document.getElementById("text-entry")).display !== "none"), 15);
  const field = await centreOf(page, "NameField");
  const entry = await run(page, () => {
    const r = document.getElementById("text-entry").getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  check(Math.abs(field.x - entry.x) < 2 && Math.abs(field.y - entry.y) < 2,
        `the text element (${entry.x}, ${entry.y}) is not over the field (${field.x}, ${field.y})`);
  await page.touchscreen.tap(entry.x, entry.y);
  check(await run(page, () => document.activeElement?.id === "text-entry"),
        "a tap on the name field did not focus the page's text element");
  await cdp.send("Input.insertText", { text: "Zo" });
  await page.waitForTimeout(100);
  // A keyboard's correction: the last letters replaced at once.
  await cdp.send("Input.insertText", { text: "ë" });
  await page.waitForTimeout(100);
  await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Backspace", code: "Backspace",
                                            windowsVirtualKeyCode: 8 });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Backspace", code: "Backspace",
                                            windowsVirtualKeyCode: 8 });
  await cdp.send("Input.insertText", { text: "ë Ü" });
  await page.waitForTimeout(300);
  // A tap beside the field keeps the name being typed.
  await page.touchscreen.tap(entry.x, entry.y - 150);
  await page.waitForTimeout(200);
  await shot(page, "name-entry");
  await page.touchscreen.tap(entry.x, entry.y);
  await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Enter", code: "Enter",
                                            windowsVirtualKeyCode: 13 });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter", code: "Enter",
                                            windowsVirtualKeyCode: 13 });
  // The name is handed in by the frame that reads the Enter: on a loaded
  // machine that frame may come late, so the table is read until it shows.
  const rowNamed = async () => {
    for (let row = 0; row < 8; ++row)
      if ((await call(page, "brixolan_high_score_value", row)) === score &&
          (await callString(page, "brixolan_high_score_name", row)) === "Zoë Ü")
        return row;
    return -1;
  };
  let named = -1;
  await waitFor(page, `no row of score ${score} named "Zoë Ü"`, async () => (named = await rowNamed()) >= 0, 10);
  check(await run(page, () => getComputedStyle(document.getElementById("text-entry")).display === "none"),
        "the page's text element stayed after the name was handed in");
  await waitForSaved(page);

  // A hidden page stops its sound and starts it again when shown. Headless
  // Chromium keeps every page visible, so the page is told it was hidden as
  // a browser tells it: visibilityState and a visibilitychange event.
  const setVisibility = (state) => run(page, (v) => {
    Object.defineProperty(document, "visibilityState", { value: v, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, state);
  await setVisibility("hidden");
  await page.waitForTimeout(300);
  const hiddenAudio = await audioState(page);
  await setVisibility("visible");
  await page.waitForTimeout(300);
  check(hiddenAudio === "suspended", `the sound of a hidden page was ${hiddenAudio}`);
  check((await audioState(page)) === "running", "the sound did not come back with the page");

  await page.reload();
  await waitForScene(page, "Start", 30, "the reloaded page never started");
  const kept = await call(page, "brixolan_best_score");
  console.log(`web test: best score after a reload: ${kept}`);
  check(kept === best, `the best score ${best} was not kept (read ${kept})`);
  check(named < 0 || (await callString(page, "brixolan_high_score_name", named)) === "Zoë Ü",
        "the typed name was not kept");
  check((await persistAsked(page)) <= 1, "the page asked to keep its storage again after a reload");
  check(errors.length === 0, `errors on the page: ${errors.join("; ")}`);
  await context.close();
}

// The first pixel of a PNG of 8 bits a channel (RGB or RGBA), as [r, g, b]:
// every row filter stores the first pixel of the first row as it is.
function firstPixel(png) {
  const data = [];
  let channels = 0;
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), type = png.toString("latin1", at + 4, at + 8);
    if (type === "IHDR" && png[at + 16] === 8) channels = { 2: 3, 6: 4 }[png[at + 17]] ?? 0;
    if (type === "IDAT") data.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  if (!channels) throw new Error("a screenshot in a PNG format this test does not read");
  return [...inflateSync(Buffer.concat(data)).subarray(1, 4)];
}
// The colour the page shows at a point of the canvas, given in fractions of
// its width and height from its top left.
async function shownAt(page, fx, fy) {
  const { x, y } = await run(page, ([fx, fy]) => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + fx * r.width, y: r.top + fy * r.height };
  }, [fx, fy]);
  return firstPixel(await page.screenshot({ clip: { x: Math.floor(x), y: Math.floor(y), width: 1, height: 1 } }));
}
// The canvas shows the game's frame the right way up: the pause button's
// light face where its box says, the dark field where a frame turned upside
// down would have put it.
async function drawnTheRightWayUp(page, scale) {
  const [x, y, w, h] = (await callString(page, "brixolan_element_box", "PauseButton")).split(" ").map(Number);
  const face = await shownAt(page, x + 0.2 * w, y + 0.5 * h);
  const mirrored = await shownAt(page, x + 0.2 * w, 1 - (y + 0.5 * h));
  const sum = (c) => c[0] + c[1] + c[2];
  check(sum(face) > 500 && sum(mirrored) < 200,
        `at scale ${scale} the pause button's face shows (${face}) and the field below (${mirrored}): ` +
        "the frame is not in the canvas the right way up");
}

// The same game at 1 and at 3 device pixels per CSS pixel (every one of them
// drawn: Sharp chosen), side by side in time.
async function frameRates(browser, url) {
  const rates = {};
  for (const scale of [1, 3]) {
    const context = await browser.newContext({ ...phone, deviceScaleFactor: scale });
    const page = await context.newPage();
    await page.goto(url);
    await startToMenu(page);
    await page.waitForTimeout(500);
    const auto = await resolution(page);
    await openSettings(page);
    await chooseResolution(page, "RESOLUTION: BALANCED", Math.min(scale, 2) * 390);
    await chooseResolution(page, "RESOLUTION: SHARP", scale * 390);
    await closeSettings(page);
    await play(page);
    await page.touchscreen.tap(195, 500);
    const size = await run(page, () => `${Module.canvas.width} × ${Module.canvas.height}`);
    rates[scale] = { ...(await frameRate(page, 3000)), size, auto };
    await drawnTheRightWayUp(page, scale);
    await context.close();
  }
  for (const scale of [1, 3])
    console.log(`web test: scale ${scale} (on Auto: "${rates[scale].auto}"): ${rates[scale].size} pixels, ` +
                `${rates[scale].fps.toFixed(1)} frames a second, ` +
                `${rates[scale].busyMs.toFixed(2)} ms of engine work a frame`);
  console.log(`web test: frame rate at scale 3 is ${(100 * rates[3].fps / rates[1].fps).toFixed(0)} % ` +
              `of scale 1 (load average ${loadavg()[0].toFixed(1)} on ${cpus().length} cores)`);
}

// One game on a page, left through the pause panel, and its score named as
// a phone's keyboard types (text inserted into the focused element) or as a
// desktop's keys do. Returns the score.
async function playAndName(page, name, keys) {
  await play(page);
  for (let i = 0; i < 24; ++i) {
    await page.touchscreen.tap(i === 0 ? 195 : i % 2 ? 290 : 100, 500);
    await page.waitForTimeout(250);
  }
  // Paused and left for the menu, unless the game ended by itself (every
  // ball lost), which leads there too.
  if ((await scene(page)) === "Game" && (await callString(page, "brixolan_element_box", "PauseButton")))
    await tapOn(page, "PauseButton");
  await waitFor(page, "the pause button did not pause the game", async () =>
    (await scene(page)) === "Menu" || (await call(page, "brixolan_time_scale")) === 0, 5);
  const score = await call(page, "brixolan_score");
  if ((await scene(page)) === "Game") await leaveTheGame(page);
  await waitForScene(page, "Menu", 10, "the pause panel's Main menu did not lead to the menu");
  await waitFor(page, "the name field never took the text", () => run(page, () =>
    getComputedStyle(document.getElementById("text-entry")).display !== "none"), 15);
  if (keys) {
    await page.keyboard.type(name, { delay: 50 });
    await page.keyboard.press("Enter");
  } else {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Input.insertText", { text: name });
    await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Enter", code: "Enter",
                                              windowsVirtualKeyCode: 13 });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter", code: "Enter",
                                              windowsVirtualKeyCode: 13 });
  }
  await page.waitForTimeout(300);
  await waitForSaved(page);
  return score;
}

async function tableOf(page) {
  const rows = [];
  for (let row = 0; row < 8; ++row)
    rows.push(`${await callString(page, "brixolan_high_score_name", row)} ${await call(page, "brixolan_high_score_value", row)}`);
  return rows;
}

// Two tabs of one browser, a game in each in turn: both rows are kept, in
// both tabs and after a reload, and the best score is the better of the two.
// The second tab's name is typed on keys, as on a desktop.
// A link to a shared level opens the page on it: the start screen's tap
// leads to that level in play, and it is kept among the player's levels.
// The code: two rows, of 1 and of 2 hit points (version 1, 2 rows, a run
// of twelve of each, CRC-32).
const sharedRows = Uint8Array.from([1, 2, 0x1b, 0x2b]);
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const b of bytes) {
    crc ^= b;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
function sharedCode() {
  const crc = crc32(sharedRows);
  const bytes = Uint8Array.from([...sharedRows, crc >>> 24, (crc >>> 16) & 255, (crc >>> 8) & 255,
                                 crc & 255]);
  return "bx" + Buffer.from(bytes).toString("base64url");
}
async function sharedLevelLink(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  try {
    await page.goto(`${url}#level=${sharedCode()}`);
    await waitForScene(page, "Start", 30, "the start screen never showed for a level link");
    await page.touchscreen.tap(195, 600);
    await waitForScene(page, "OwnLevels", 10, "a level link's tap did not start its level");
    await shot(page, "shared-level");
  } finally {
    await context.close();
  }
}

async function twoTabs(browser, url) {
  const context = await browser.newContext(phone);
  const first = await context.newPage(), second = await context.newPage();
  const errors = [];
  for (const page of [first, second]) {
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url);
    await startToMenu(page);
    await page.waitForTimeout(500);
  }
  const a = await playAndName(first, "Ann", false);
  await second.waitForTimeout(300);
  const b = await playAndName(second, "Bob", true);
  const expected = [`Ann ${a}`, `Bob ${b}`];
  const table = await tableOf(second);
  check(expected.every((row) => table.includes(row)),
        `the second tab's table is ${table.join(", ")}; it should hold ${expected.join(" and ")}`);
  await first.reload();
  await waitForScene(first, "Start", 30, "the first tab did not start again");
  const reloaded = await tableOf(first);
  check(expected.every((row) => reloaded.includes(row)),
        `after a reload the table is ${reloaded.join(", ")}`);
  const best = await call(first, "brixolan_best_score");
  check(best === Math.max(a, b), `the best score is ${best}, not ${Math.max(a, b)}`);
  console.log(`web test: two tabs saved ${expected.join(" and ")}; best ${best}`);
  check(errors.length === 0, `errors on the pages: ${errors.join("; ")}`);
  await context.close();
}

// A tab that missed another's save (its message never came, as when the
// other saved while it was reading the store back) and then saves its own
// game: its write-back merges the other's table instead of writing over it.
async function staleTab(browser, url) {
  const context = await browser.newContext(phone);
  const first = await context.newPage(), second = await context.newPage();
  const errors = [];
  for (const page of [first, second]) {
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url);
    await startToMenu(page);
    await page.waitForTimeout(500);
  }
  await run(second, () => { Module.brixolanPersist.channel.onmessage = null; });
  const a = await playAndName(first, "Ann", false);
  const b = await playAndName(second, "Bob", false);
  const expected = [`Ann ${a}`, `Bob ${b}`];
  check((await run(second, () => Module.brixolanPersist.merges)) >= 1,
        "the tab that missed the other's save did not merge it");
  const table = await tableOf(second);
  check(expected.every((row) => table.includes(row)),
        `the stale tab's table is ${table.join(", ")}; it should hold ${expected.join(" and ")}`);
  await first.reload();
  await waitForScene(first, "Start", 30, "the first tab did not start again");
  const reloaded = await tableOf(first);
  check(expected.every((row) => reloaded.includes(row)),
        `after a stale tab saved, the stored table is ${reloaded.join(", ")}`);
  const best = await call(first, "brixolan_best_score");
  check(best === Math.max(a, b), `the best score is ${best}, not ${Math.max(a, b)}`);
  console.log(`web test: a stale tab merged ${expected.join(" and ")}; best ${best}`);
  check(errors.length === 0, `errors on the pages: ${errors.join("; ")}`);
  await context.close();
}

// A name in scripts beyond the first download's cut (Cyrillic and Chinese),
// typed through the phone keyboard's path: the page fetches the font pieces
// that hold its characters, only then, and the game takes them and draws the
// name with them. Prints what the pieces cost over the wire.
async function nameInOtherScripts(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await startToMenu(page);
  await page.waitForTimeout(500);
  const fonts = () => run(page, () => Module.brixolanFonts.report);
  check((await fonts()).fetched.length === 0,
        `font pieces were fetched before a name needed them: ${(await fonts()).fetched.join(", ")}`);
  const wire = await countBytes(page);
  const name = "Жанна 李小龍";
  const score = await playAndName(page, name, false);
  await waitFor(page, "the font pieces of the name never reached the game",
                async () => (await fonts()).taken >= 2, 20);
  await page.waitForTimeout(300);
  await shot(page, "name-other-scripts");
  const report = await fonts();
  check(report.taken === report.fetched.length, `pieces fetched but not taken: ${report.fetched.join(", ")}`);
  check(report.fetched.some((f) => /^DejaVuSans(-Bold)?-\d+\./.test(f)) &&
        report.fetched.some((f) => /^DroidSansFallback-\d+\./.test(f)),
        `the name fetched ${report.fetched.join(", ")}`);
  const drawnMissing = await call(page, "brixolan_replacement_glyphs");
  check(drawnMissing === 0, `the last frame drew ${drawnMissing} replacement glyphs`);
  console.log(`web test: the name "${name}" fetched ${report.fetched.length} font pieces, ` +
              `${(wire.bytes / 1e3).toFixed(0)} kB over the wire (${(report.bytes / 1e3).toFixed(0)} kB unpacked)`);
  const table = await tableOf(page);
  check(table.includes(`${name} ${score}`), `the table is ${table.join(", ")}; it should hold "${name} ${score}"`);
  check(errors.length === 0, `errors on the page: ${errors.join("; ")}`);
  await context.close();
}

// The server sends the page's files only, precompressed, and says how long to keep them.
function headers(url, encoding) {
  return new Promise((done, failed) => {
    get(url, { headers: { "Accept-Encoding": encoding } }, (response) => {
      response.resume();
      done({ status: response.statusCode, encoding: response.headers["content-encoding"],
             cache: response.headers["cache-control"] });
    }).on("error", failed);
  });
}

async function serverAnswers(url) {
  const base = url.replace(/[^/]*$/, "");
  const wasm = readdirSync(site).find((n) => /^brixolan\.[0-9a-f]{12}\.wasm$/.test(n));
  const program = await headers(base + wasm, "gzip, deflate, br");
  check(program.status === 200 && program.encoding === "br" && /immutable/.test(program.cache),
        `the program came as ${JSON.stringify(program)}`);
  const gzipped = await headers(base + wasm, "gzip");
  check(gzipped.encoding === "gzip", `asked for gzip, the program came as ${gzipped.encoding}`);
  for (const name of ["brixolan.html", "sw.js"]) {
    const page = await headers(base + name, "br");
    check(page.status === 200 && page.cache === "no-cache", `${name} came as ${JSON.stringify(page)}`);
  }
  for (const name of ["", "CMakeFiles/", "cmake_install.cmake", "fonts/DejaVuSans.ttf", "../app/brixolan.html"]) {
    const other = await headers(base + name, "");
    check(name === "" ? other.status === 200 : other.status === 404,
          `"${name}" was answered with ${other.status}`);
  }
  // A port in use: one line and status 1.
  const port = new URL(url).port;
  const second = spawn("python3", [serveScript, site, "--port", port], { stdio: ["ignore", "pipe", "pipe"] });
  let said = "";
  second.stderr.on("data", (c) => { said += c; });
  const code = await new Promise((done) => second.on("exit", done));
  check(code === 1 && said.trim().split("\n").length === 1 && /in use/.test(said),
        `a second server on port ${port} ended with ${code}: ${said}`);
}

// The first visit on a phone's fast 4G link (as Chromium's network emulation
// has it): the loading bar, the time to the first frame of the game; then the
// same page offline, from what the service worker kept.
async function loadingShot(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 165, downloadThroughput: 150000, uploadThroughput: 50000 });
  await page.goto(url, { waitUntil: "commit" });
  await waitFor(page, "the loading bar never got far", () => run(page, () =>
    parseFloat(document.querySelector("#bar div")?.style.width) > 30).catch(() => false), 30);
  // Straight from the compositor: Playwright's own screenshot waits for the page to settle.
  const { data } = await cdp.send("Page.captureScreenshot", { format: "png" });
  writeFileSync(join(process.env.BRIXOLAN_WEB_SHOTS, "loading.png"), Buffer.from(data, "base64"));
  await context.close();
}

async function slowLinkAndOffline(browser, url) {
  if (process.env.BRIXOLAN_WEB_SHOTS) await loadingShot(browser, url);
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 165, downloadThroughput: 1012500, uploadThroughput: 168750 });
  const start = Date.now();
  await page.goto(url, { waitUntil: "commit" });
  await waitFor(page, "the page never showed its first frame on fast 4G",
                async () => (await scene(page)) === "Start", 30);
  console.log(`web test: first frame after ${((Date.now() - start) / 1000).toFixed(2)} s on fast 4G ` +
              "(1.01 MB/s, 165 ms)");
  // The page keeps the farthest its loading bar got.
  const peak = await run(page, () => window.brixolanLoading.peak);
  check(peak > 90, `the loading bar got to ${peak} %`);
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  await waitFor(page, "the service worker never kept the page",
                () => run(page, async () => {
                  const r = await navigator.serviceWorker.getRegistration();
                  if (!r || !r.active) return false;
                  const names = await caches.keys();
                  return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 8;
                }), 30);
  await context.setOffline(true);
  await page.reload();
  await waitForScene(page, "Start", 30, "the page did not start offline");
  await page.touchscreen.tap(195, 600);
  await waitForScene(page, "Intro", 10, "the game did not play offline");
  await context.setOffline(false);
  check(errors.length === 0, `errors on the page: ${errors.join("; ")}`);
  await context.close();
}

// A browser without WebGL 2 gets a clear message and no errors.
async function withoutWebGl2(url, launch) {
  const browser = await chromium.launch({ ...launch, args: [...launch.args, "--disable-webgl2"] });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url);
    await page.waitForTimeout(1000);
    const text = await run(page, () => document.getElementById("status")?.textContent ?? "");
    check(text === "This browser cannot run Brixolan: WebGL 2 is not available",
          `without WebGL 2 the page shows "${text}"`);
    check(errors.length === 0, `errors on the page without WebGL 2: ${errors.join("; ")}`);
  } finally {
    await browser.close();
  }
}

if (!existsSync(join(site, "brixolan.html"))) throw new Error(`no web build in ${site}`);
const { server, url } = await serve(site);
const launch = {
  executablePath: findChromium(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--autoplay-policy=document-user-activation-required",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
};
const browser = await chromium.launch(launch);
try {
  await serverAnswers(url);
  await phoneRoad(browser, url);
  await sharedLevelLink(browser, url);
  await twoTabs(browser, url);
  await staleTab(browser, url);
  await nameInOtherScripts(browser, url);
  await slowLinkAndOffline(browser, url);
  await sharpWhereAffordable(browser, url);
  await resolutionRoads(browser, url);
  await frameRates(browser, url);
  await withoutWebGl2(url, launch);
  if (!process.exitCode) console.log("web test: passed");
} finally {
  await browser.close();
  server.kill();
}
