// The page around the game: the loading bar, the settings store kept in the
// browser's IndexedDB, sound and fullscreen on the player's first gestures, a
// text element for a phone's keyboard, what a phone does to a page (turning,
// hiding it), and the service worker that keeps the page for offline play.
"use strict";

// This build's file names (each with its content's hash) and sizes, written
// into the page by the build.
const build = window.brixolanBuild ?? { files: {}, sizes: {} };
const fileName = (name) => build.files[name] ?? name;

const status = document.getElementById("status");
const showStatus = (text) => {
  if (status) status.textContent = text;
};

// The loading bar over the whole download: the program (counted here as it
// arrives) and the data package (as Emscripten reports it). The page keeps
// the farthest the bar got (brixolanLoading.peak, in per cent), for its test.
const loaded = { wasm: 0, data: 0 };
window.brixolanLoading = { peak: 0 };
function showProgress() {
  const total = (build.sizes["brixolan.wasm"] ?? 0) + (build.sizes["brixolan.data"] ?? 0);
  const bar = document.querySelector("#bar div");
  if (!bar || total <= 0) return;
  const done = Math.min(100, (100 * (loaded.wasm + loaded.data)) / total);
  bar.style.width = `${done}%`;
  window.brixolanLoading.peak = Math.max(window.brixolanLoading.peak, done);
}

// Fonts beyond the first download's: pieces of fonts, each holding ranges of
// characters, fetched when a text first needs one of their characters. The
// engine asks need(cp, bold) for a character that none of its faces has: 1
// while a piece that has it is on its way (fetched now if it was not yet), 0
// when none has it (it then draws the replacement character). A piece that
// arrived is written to /fonts/N.ttf and handed over by take() as N * 2,
// plus 1 for a bold one; -1 when none waits.
function fontPieces() {
  const pieces = (build.fonts ?? []).map((piece) => ({ ...piece, state: "left" }));
  const arrived = [];
  const report = { fetched: [], bytes: 0, taken: 0 };  // for the page's test
  const holds = (piece, cp) => {
    let low = 0, high = piece.ranges.length - 1;
    while (low <= high) {
      const mid = (low + high) >> 1, [first, last] = piece.ranges[mid];
      if (cp < first) high = mid - 1;
      else if (cp > last) low = mid + 1;
      else return true;
    }
    return false;
  };
  const fetchPiece = (piece, index) => {
    piece.state = "fetching";
    fetch(piece.file, { credentials: "same-origin" })
      .then((response) => {
        if (!response.ok) throw new Error(`${piece.file}: ${response.status}`);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        if (!FS.analyzePath("/fonts").exists) FS.mkdir("/fonts");
        FS.writeFile(`/fonts/${index}.ttf`, new Uint8Array(bytes));
        piece.state = "arrived";
        arrived.push(index * 2 + (piece.bold ? 1 : 0));
        report.fetched.push(piece.file);
        report.bytes += bytes.byteLength;
      })
      .catch((e) => {
        piece.state = "failed";
        console.warn(`Brixolan: a font could not be fetched: ${e.message}`);
      });
  };
  return {
    need(cp, bold) {
      // A piece of the style asked for, else one of the other style.
      for (const sameStyle of [true, false]) {
        const index = pieces.findIndex((piece) => (piece.bold === bold) === sameStyle &&
                                                  piece.state !== "failed" &&
                                                  piece.state !== "taken" && holds(piece, cp));
        if (index < 0) continue;
        if (pieces[index].state === "left") fetchPiece(pieces[index], index);
        return 1;
      }
      return 0;
    },
    take() {
      if (!arrived.length) return -1;
      const taken = arrived.shift();
      pieces[taken >> 1].state = "taken";
      report.taken++;
      return taken;
    },
    report,
  };
}

async function download(url, key) {
  const response = await fetch(url, { credentials: "same-origin" });
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const reader = response.body.getReader();
  const chunks = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    loaded[key] += value.length;
    showProgress();
  }
  return new Blob(chunks).arrayBuffer();
}

// A link to a shared level (brixolan.html#level=CODE) opens the page on it.
const sharedLevel = /[#&]level=([^&]*)/.exec(location.hash);

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: sharedLevel ? ["--level", decodeURIComponent(sharedLevel[1])] : [],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  locateFile: (path, prefix) => prefix + fileName(path),
  setStatus: (text) => {
    const data = /\((\d+)\/(\d+)\)/.exec(text);
    if (data && +data[2] > 0) {
      loaded.data = ((build.sizes["brixolan.data"] ?? 0) * +data[1]) / +data[2];
      showProgress();
    }
  },
  instantiateWasm: (imports, receive) => {
    download(Module.locateFile("brixolan.wasm", ""), "wasm")
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => receive(result.instance, result.module))
      .catch((e) => showStatus(`Brixolan could not be loaded: ${e.message}`));
    return {};
  },
  preRun: [
    () => {
      // The game's data folder lives in IndexedDB; the game starts once it
      // has been read back.
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      addRunDependency("brixolan-data");
      Module.dataFolder = sharedDataFolder();
      Module.dataFolder.load(() => removeRunDependency("brixolan-data"));
    },
  ],
  onRuntimeInitialized: () => {
    document.getElementById("loading")?.remove();
    Module.canvas.focus();
  },
  // After the first save of a score, the browser is asked to keep the data
  // folder even when it runs short of space.
  onDataSaved: () => {
    if (Module.onDataSaved.asked || !navigator.storage || !navigator.storage.persist) return;
    if (!(Module.ccall("brixolan_best_score", "number") > 0)) return;
    Module.onDataSaved.asked = true;
    navigator.storage.persist().catch(() => {});
  },
};

// Tabs of the page share one data folder in IndexedDB, each holding its own
// copy in memory, and the settings store in it is written whole. So every
// reading and writing of the folder happens under a lock that all tabs take
// (navigator.locks), and a tab writes its copy back only over the store it
// last read or wrote itself: when another tab wrote in between, its store is
// first merged into this tab's (the high-score tables and best scores of
// both, by the game's brixolan_merge_stored). After a write the tab tells the
// others (a BroadcastChannel message), which read the store back, unless
// they hold changes of their own not yet written: their own write-back then
// merges. A tab coming back into view reads it back too.
function sharedDataFolder() {
  const lockName = "brixolan-data-folder";
  const storeFile = "/data/settings.db";
  const mergeFile = "/tmp/brixolan-stored.db";
  const channel = "BroadcastChannel" in window ? new BroadcastChannel("brixolan-data-folder") : null;
  // `running`: a write-back is on its way; `again`: a commit came meanwhile;
  // `changed`: this tab holds commits not yet written; `merges`: stores of
  // other tabs merged so far (for the page's test).
  const state = { running: false, again: false, changed: false, merges: 0, channel };
  let known = null;  // the stored settings file as this tab last read or wrote it
  const locked = (work) => navigator.locks
    ? navigator.locks.request(lockName, () => new Promise(work))
    : new Promise(work);
  const sync = (populate, done) => FS.syncfs(populate, (err) => {
    if (err) console.warn(`Brixolan: the browser's storage could not be ${populate ? "read" : "written"}: ${err}`);
    done(!err);
  });
  // The settings file as IndexedDB holds it (empty when there is none), or
  // null when it cannot be read.
  const stored = (done) => IDBFS.getDB("/data", (err, db) => {
    if (err) return done(null);
    try {
      const request = db.transaction([IDBFS.DB_STORE_NAME], "readonly")
                        .objectStore(IDBFS.DB_STORE_NAME).get(storeFile);
      request.onsuccess = () => done(request.result && request.result.contents
                                       ? new Uint8Array(request.result.contents) : new Uint8Array(0));
      request.onerror = () => done(null);
    } catch (e) {
      done(null);
    }
  });
  const same = (a, b) => a && b && a.length === b.length && a.every((v, i) => v === b[i]);
  // Under the lock: another tab's store, when it wrote since this tab last
  // looked, goes into this tab's store first.
  const mergeOthers = (done) => stored((bytes) => {
    if (bytes && bytes.length && known && !same(bytes, known)) {
      FS.writeFile(mergeFile, bytes);
      if (Module.ccall("brixolan_merge_stored", "number", ["string"], [mergeFile])) state.merges++;
      else console.warn("Brixolan: another tab's scores could not be merged");
      for (const name of [mergeFile, `${mergeFile}.lock`])
        if (FS.analyzePath(name).exists) FS.unlink(name);
    }
    done();
  });
  const writeBack = () => {
    state.running = true;
    state.changed = false;
    locked((done) => mergeOthers(() => sync(false, (ok) => stored((bytes) => {
      if (ok) known = bytes;
      done();
      finished(ok);
    }))));
  };
  const finished = (ok) => {
    if (ok) {
      channel?.postMessage("saved");
      Module.onDataSaved();
    } else {
      state.changed = true;
    }
    state.running = false;
    if (state.again) {
      state.again = false;
      writeBack();
    }
  };
  // The stored settings file in place of this tab's copy, decided at once
  // when it has been read: a commit of this tab's own made meanwhile stays,
  // and its write-back merges instead.
  const readBack = () => locked((unlock) => stored((bytes) => {
    if (bytes && bytes.length && !state.running && !state.changed && !same(bytes, known)) {
      FS.writeFile(storeFile, bytes);
      known = bytes;
    }
    unlock();
  }));
  // The whole folder, before the game starts.
  const load = (done) => locked((unlock) => sync(true, () => stored((bytes) => {
    known = bytes;
    unlock();
    done();
  })));
  if (channel) channel.onmessage = () => readBack();
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") readBack();
  });
  // The page's test waits for `running` to fall.
  Module.brixolanPersist = state;
  return {
    load,
    save() {
      state.changed = true;
      if (state.running) state.again = true;
      else writeBack();
    },
  };
}

// The game draws with WebGL 2; without it the page says so and loads nothing.
function hasWebGl2() {
  try {
    return !!document.createElement("canvas").getContext("webgl2");
  } catch {
    return false;
  }
}

const audioContext = () => Module.SDL2 && Module.SDL2.audioContext;

// Browsers start audio and grant fullscreen only in the handler of a gesture
// that counts as the player's activation: a touch's end, a click or a key,
// not a touch's start. Each such gesture tries again until both took.
function onActivation() {
  const ctx = audioContext();
  if (ctx && ctx.state !== "running" && document.visibilityState === "visible")
    ctx.resume().catch(() => {});
  // The whole page, not the canvas: the text element lies over the canvas.
  const touchDevice = matchMedia("(pointer: coarse)").matches;
  const page = document.documentElement;
  if (touchDevice && page.requestFullscreen && !document.fullscreenElement)
    page.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
}

// A hidden page stops its sound; it comes back with the page.
function onVisibility() {
  const ctx = audioContext();
  if (!ctx) return;
  if (document.visibilityState === "hidden") ctx.suspend().catch(() => {});
  else ctx.resume().catch(() => {});
}

// Turning the phone pauses the game as a lost focus does.
function onTurned() {
  if (Module.calledRun) Module._platform_page_focus_lost();
}

// A phone opens its keyboard for a text element, and the game draws its
// fields on the canvas: while a field takes text, an invisible <input> lies
// over it. A tap on the field lands on it (the keyboard opens), and what is
// typed there goes to the game as edits: characters removed from the end,
// then characters added, so that a keyboard's corrections and composed words
// arrive as they are made.
function textEntry() {
  const input = document.createElement("input");
  input.id = "text-entry";
  input.type = "text";
  input.autocomplete = "off";
  input.spellcheck = false;
  input.setAttribute("autocapitalize", "words");
  input.setAttribute("enterkeyhint", "done");
  input.setAttribute("aria-label", "Name");
  // 16 px: smaller text makes a phone's browser zoom into the field.
  input.style.cssText = "position:fixed;display:none;opacity:0;border:0;padding:0;margin:0;" +
                        "font-size:16px;background:transparent;color:transparent;z-index:2";
  document.body.appendChild(input);

  let held = "";  // what the game's field holds, as far as the page knows
  let composing = false;
  let pending = null;  // the field's text while a composition runs

  const edit = (before, after) => {
    const a = Array.from(before), b = Array.from(after);
    let same = 0;
    while (same < a.length && same < b.length && a[same] === b[same]) ++same;
    if (same === a.length && same === b.length) return;
    Module.ccall("platform_page_edit", null, ["number", "string"],
                 [a.length - same, b.slice(same).join("")]);
  };
  const adopt = (text) => {
    held = text;
    if (input.value !== text) input.value = text;
  };

  input.addEventListener("input", () => {
    edit(held, input.value);
    held = input.value;
  });
  input.addEventListener("compositionstart", () => { composing = true; });
  input.addEventListener("compositionend", () => {
    composing = false;
    if (pending !== null) adopt(pending);
    pending = null;
  });
  // Keys typed here reach the game through the edits above; SDL, which
  // listens on the window, must not see them a second time. Enter hands the
  // name in; Escape and the arrows go on to the game.
  const own = (e) => e.key.length === 1 || e.key === "Backspace" || e.key === "Enter" ||
                     e.key === "Unidentified" || e.key === "Process";
  input.addEventListener("keydown", (e) => {
    if (!own(e)) return;
    e.stopPropagation();
    if (e.key === "Enter") {
      e.preventDefault();
      Module._platform_page_submit();
    } else if (e.key === "Backspace" && input.value === "") {
      Module.ccall("platform_page_edit", null, ["number", "string"], [1, ""]);
    }
  });
  for (const type of ["keypress", "keyup"])
    input.addEventListener(type, (e) => { if (own(e)) e.stopPropagation(); });

  return {
    // Called by the game: the field's place in the canvas's pixels (origin
    // bottom-left) and its text.
    place(x, y, width, height, text, first) {
      const canvas = Module.canvas;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width, sy = box.height / canvas.height;
      input.style.left = `${box.left + x * sx}px`;
      input.style.top = `${box.top + (canvas.height - y - height) * sy}px`;
      input.style.width = `${width * sx}px`;
      input.style.height = `${height * sy}px`;
      input.style.display = "block";
      if (composing) pending = text;
      else adopt(text);
      if (first) input.focus({ preventScroll: true });
    },
    hide() {
      composing = false;
      pending = null;
      held = "";
      input.value = "";
      input.blur();
      input.style.display = "none";
      if (document.activeElement === document.body) Module.canvas.focus({ preventScroll: true });
    },
  };
}

// The canvas's drawing buffer follows the device's pixel ratio, which SDL
// reads from window.devicePixelRatio on every resize; the game's resolution
// choice caps it (Module.pixelDensityCap, 0 for none, as until the game says).
function capPixelDensity() {
  const own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ??
              Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
  if (!own || !own.get) return;
  Module.pixelDensityCap = 0;
  Object.defineProperty(window, "devicePixelRatio", {
    configurable: true,
    get() {
      const ratio = own.get.call(window);
      const cap = Module.pixelDensityCap;
      return cap > 0 ? Math.min(ratio, cap) : ratio;
    },
  });
}

Module.brixolanFonts = fontPieces();

if (!hasWebGl2()) {
  document.getElementById("bar")?.remove();
  showStatus("This browser cannot run Brixolan: WebGL 2 is not available");
} else {
  if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn(`Brixolan: ${e.message}`));
  Module.pageTextInput = textEntry();
  capPixelDensity();
  for (const type of ["touchend", "pointerup", "click", "keydown", "mousedown"])
    window.addEventListener(type, onActivation, { capture: true, passive: true });
  document.addEventListener("visibilitychange", onVisibility);
  if (screen.orientation) screen.orientation.addEventListener("change", onTurned);
  else window.addEventListener("orientationchange", onTurned);

  const script = document.createElement("script");
  script.src = fileName("brixolan.js");
  script.async = true;
  document.body.appendChild(script);
}
