// The page around the game: the module's settings (the canvas, the query as the command
// line), sound unlocked by the first gesture, the browser's Back gesture as the Back key,
// the offline cache, and what the page's tests read (window.carewynd).
"use strict";

// ?autoplay=laser is the page's form of "carewynd --headless --replay laser
// --frame-times": the procedure's recorded autoplay plays through at once, and its last
// frame shows.
function commandLine(query) {
  const args = ["--assets", "/assets"];
  const autoplay = new URLSearchParams(query).get("autoplay");
  if (autoplay) args.push("--headless", "--replay", autoplay, "--frame-times");
  return args;
}

const status = document.getElementById("status");

window.carewynd = {
  scene: "",
  firstFrameMs: null,  // since navigation started
  frame: () => Module._carewynd_frame(),
  script: () => Module.UTF8ToString(Module._carewynd_script()),
};

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: commandLine(location.search),
  print: (line) => console.log(line),
  printErr: (line) => console.warn(line),
  setStatus: () => {},
  carewyndPresented(frame) {
    if (window.carewynd.firstFrameMs === null) {
      window.carewynd.firstFrameMs = performance.now();
      status.remove();
    }
    window.carewynd.presentedFrame = frame;
  },
  carewyndExit(status) {
    window.carewynd.exitStatus = status;
  },
  carewyndEnded() {
    ended = true;
    history.go(-2);  // past the entry the Back gesture is caught with: leave the page
  },
  onAbort: (what) => {
    status.textContent = "The game stopped unexpectedly. Reload the page to start again.";
    console.error(`carewynd: ${what}`);
  },
};
Object.defineProperty(window.carewynd, "scene", {get: () => Module.carewyndScene || ""});

Module.carewyndAudio = new GameAudio((name) => {
  try {
    return Module.FS.readFile(`/assets/${name}`);
  } catch (missing) {
    return null;
  }
});
for (const gesture of ["pointerdown", "pointerup", "touchend", "keydown"]) {
  addEventListener(gesture, () => Module.carewyndAudio.unlock(), {capture: true});
}

// The Back gesture leaves the entry pushed here; the game gets Back and the entry is
// pushed again for the next one.
let ended = false;
history.pushState({carewynd: true}, "");
addEventListener("popstate", () => {
  if (ended || !Module._carewynd_back) return;
  Module._carewynd_back();
  history.pushState({carewynd: true}, "");
});

if ("serviceWorker" in navigator && window.isSecureContext) {
  navigator.serviceWorker.register("sw.js").catch((error) => {
    console.warn(`carewynd: the page will not work offline (${error})`);
  });
}
