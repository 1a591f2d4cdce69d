// The page around the game: the canvas, the settings store kept in the
// browser's IndexedDB, fullscreen and audio on the first touch.
"use strict";

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: [],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => {
    const status = document.getElementById("status");
    if (status) status.textContent = text;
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
    },
  ],
  onRuntimeInitialized: () => {
    document.getElementById("status")?.remove();
    Module.canvas.focus();
  },
};

// Browsers start audio only from a user's gesture, and a phone's game wants
// the whole screen: both on the first touch, click or key.
(function () {
  let done = false;
  const first = () => {
    if (done) return;
    done = true;
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== "running") ctx.resume();
    const touchDevice = matchMedia("(pointer: coarse)").matches;
    const canvas = Module.canvas;
    if (touchDevice && canvas.requestFullscreen && !document.fullscreenElement)
      canvas.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  };
  for (const type of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(type, first, { capture: true, passive: true });
  // Audio that a browser suspended again (a tab switch) resumes on the next touch.
  window.addEventListener("pointerdown", () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }, { passive: true });
})();
