// Plays the web build in headless Chromium as a phone player would: the
// intro, a key to the menu, Play, some seconds of steering by touch, a score,
// the pause when the page loses the focus, and the best score still there
// after the page is reloaded. Prints the page's size and its frame time.
//
// Usage: node tests/web/page_test.mjs [build-web/app]
// Chromium is found on PATH (chromium, chromium-browser) or in $BRIXOLAN_CHROMIUM.

import { spawn, execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const site = resolve(process.argv[2] ?? "build-web/app");
const fail = (message) => {
  console.error(`web test: FAILED: ${message}`);
  process.exitCode = 1;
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

// A static server on a free port of the loopback interface.
function serve(folder) {
  return new Promise((done, failed) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                     "--directory", folder], { stdio: ["ignore", "pipe", "pipe"] });
    server.stdout.on("data", (chunk) => {
      const port = /port (\d+)/.exec(chunk.toString());
      if (port) done({ server, url: `http://127.0.0.1:${port[1]}/brixolan.html` });
    });
    server.on("exit", (code) => failed(new Error(`the server ended (${code})`)));
  });
}

// Screenshots of each step into $BRIXOLAN_WEB_SHOTS, when set.
async function shot(page, name) {
  if (process.env.BRIXOLAN_WEB_SHOTS)
    await page.screenshot({ path: join(process.env.BRIXOLAN_WEB_SHOTS, `${name}.png`) });
}

const call = (page, name) => page.evaluate((n) => Module.ccall(n, "number"), name);
const scene = (page) => page.evaluate(() => Module.ccall("brixolan_scene", "string"));

async function waitForScene(page, name, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const now = await page.evaluate(() =>
      typeof Module !== "undefined" && Module.calledRun ? Module.ccall("brixolan_scene", "string") : "");
    if (now === name) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

async function waitForSaved(page) {
  await page.waitForFunction(() => !Module.brixolanPersist || !Module.brixolanPersist.running,
                             null, { timeout: 10000 });
}

function pageSize() {
  let raw = 0, compressed = 0;
  for (const file of ["brixolan.html", "brixolan_page.js", "brixolan.js", "brixolan.wasm",
                      "brixolan.data"]) {
    const bytes = readFileSync(join(site, file));
    raw += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, compressed };
}

if (!existsSync(join(site, "brixolan.html"))) throw new Error(`no web build in ${site}`);
const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
try {
  // A phone-sized portrait page with touch.
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));

  await page.goto(url);
  if (!(await waitForScene(page, "Intro", 30))) throw new Error("the intro never started");
  await page.waitForTimeout(1500);
  await shot(page, "intro");
  await page.keyboard.down("Space");
  await page.waitForTimeout(300);
  await page.keyboard.up("Space");
  if (!(await waitForScene(page, "Menu", 10))) throw new Error("a key did not lead to the menu");

  await page.waitForTimeout(500);
  await shot(page, "menu");
  await page.touchscreen.tap(202, 262);  // Play, as the menu lays it out on this screen
  if (!(await waitForScene(page, "Game", 10))) throw new Error("Play did not start the game");

  // The frame time while playing: the engine's share of each browser frame.
  await page.evaluate(() => {
    const t = (Module.brixolanTiming = { frames: 0, busy: 0, start: performance.now() });
    Module.preMainLoop = () => { t.begin = performance.now(); };
    Module.postMainLoop = () => { t.busy += performance.now() - t.begin; t.frames++; };
  });
  // Tap to launch, then steer with touches on either half for some seconds.
  for (let i = 0; i < 24; ++i) {
    const x = i % 2 ? 300 : 100;
    await page.touchscreen.tap(i === 0 ? 202 : x, 500);
    await page.waitForTimeout(250);
  }
  const timing = await page.evaluate(() => {
    const t = Module.brixolanTiming;
    return { frames: t.frames, busyMs: t.busy / t.frames,
             intervalMs: (performance.now() - t.start) / t.frames };
  });
  const score = await call(page, "brixolan_score");
  const best = await call(page, "brixolan_best_score");
  console.log(`web test: scene ${await scene(page)}, score ${score}, best ${best}`);
  if (score <= 0) fail("no points scored in six seconds of play");
  if (best < score) fail(`the best score ${best} is below the score ${score}`);
  await waitForSaved(page);

  // The page losing the focus (another tab, a call) pauses the game.
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  await page.waitForTimeout(300);
  await shot(page, "paused");
  const scale = await call(page, "brixolan_time_scale");
  if (scale !== 0) fail(`the game goes on without the focus (time scale ${scale})`);

  await page.reload();
  if (!(await waitForScene(page, "Intro", 30))) throw new Error("the reloaded page never started");
  const kept = await call(page, "brixolan_best_score");
  console.log(`web test: best score after a reload: ${kept}`);
  if (kept !== best) fail(`the best score ${best} was not kept (read ${kept})`);
  if (errors.length) fail(`errors on the page: ${errors.join("; ")}`);

  const size = pageSize();
  console.log(`web test: page ${(size.raw / 1e6).toFixed(2)} MB, ` +
              `${(size.compressed / 1e6).toFixed(2)} MB compressed (gzip -9)`);
  console.log(`web test: ${timing.frames} frames, ${timing.busyMs.toFixed(2)} ms of engine work ` +
              `a frame, one frame every ${timing.intervalMs.toFixed(1)} ms`);
  if (!process.exitCode) console.log("web test: passed");
} finally {
  await browser.close();
  server.kill();
}
