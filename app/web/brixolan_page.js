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
// arrives) and the data package (as Emscripten reports it).
const loaded = { wasm: 0, data: 0 };
function showProgress() {
  const total = (build.sizes["brixolan.wasm"] ?? 0) + (build.sizes["brixolan.data"] ?? 0);
  const bar = document.querySelector("#bar div");
  if (bar && total > 0)
    bar.style.width = `${Math.min(100, (100 * (loaded.wasm + loaded.data)) / total)}%`;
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

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: [],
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
      FS.syncfs(true, (err) => {
        if (err) console.warn("Brixolan: the saved data could not be read: " + err);
        removeRunDependency("brixolan-data");
      });
      Module.dataFolder = sharedDataFolder();
    },
  ],
  onRuntimeInitialized: () => {
    document.getElementById("loading")?.remove();
    Module.canvas.focus();
  },
  // After the first save, the browser is asked to keep the data folder even
  // when it runs short of space.
  onDataSaved: () => {
    if (Module.onDataSaved.asked || !navigator.storage || !navigator.storage.persist) return;
    Module.onDataSaved.asked = true;
    navigator.storage.persist().catch(() => {});
  },
};

// Tabs of the page share one data folder in IndexedDB, each holding its own
// copy in memory. A tab writes its copy back under a lock that all tabs take
// (navigator.locks), then tells the others (a BroadcastChannel message),
// which read the folder back under the same lock, so that their next save
// (which merges into what is stored) starts from it. A tab coming back into
// view reads it back too.
function sharedDataFolder() {
  const lockName = "brixolan-data-folder";
  const channel = "BroadcastChannel" in window ? new BroadcastChannel("brixolan-data-folder") : null;
  const state = { running: false, again: false };
  const locked = (work) => navigator.locks
    ? navigator.locks.request(lockName, () => new Promise(work))
    : new Promise(work);
  const sync = (populate) => (done) => FS.syncfs(populate, (err) => {
    if (err) console.warn(`Brixolan: the browser's storage could not be ${populate ? "read" : "written"}: ${err}`);
    done(!err);
  });
  const writeBack = () => {
    state.running = true;
    locked((done) => sync(false)((ok) => { done(); finished(ok); }));
  };
  const finished = (ok) => {
    if (ok) {
      channel?.postMessage("saved");
      Module.onDataSaved();
    }
    state.running = false;
    if (state.again) {
      state.again = false;
      writeBack();
    }
  };
  const readBack = () => {
    // A write-back of this tab's own that waits goes first: it holds changes.
    if (state.running) return;
    locked((done) => sync(true)(() => done()));
  };
  if (channel) channel.onmessage = readBack;
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") readBack();
  });
  // The page's test waits for `running` to fall.
  Module.brixolanPersist = state;
  return {
    save() {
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
// choice caps it (Module.pixelDensityCap, 0 for none; 2 until the game says).
function capPixelDensity() {
  const own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ??
              Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
  if (!own || !own.get) return;
  Module.pixelDensityCap = 2;
  Object.defineProperty(window, "devicePixelRatio", {
    configurable: true,
    get() {
      const ratio = own.get.call(window);
      const cap = Module.pixelDensityCap;
      return cap > 0 ? Math.min(ratio, cap) : ratio;
    },
  });
}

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
