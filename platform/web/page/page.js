// The page around the game: the module's settings (the canvas, the query as the command
// line), sound unlocked by the first gesture, the browser's Back gesture as the Back key,
// the offline cache, and what the page's tests read (window.carewynd).
"use strict";

// ?autoplay=laser is the page's form of "carewynd --headless --replay laser
// --frame-times": the procedure's recorded autoplay plays through at once (in a worker,
// shown as it plays), and its last frame stays; with &by-sight=1 the autoplay that looks
// plays instead (&stages=1 keeps a frame of each stage it begins).
function commandLine(query) {
  const args = ["--assets", "/assets"];
  const autoplay = query.get("autoplay");
  if (autoplay) {
    args.push("--headless", query.get("by-sight") ? "--autoplay" : "--replay", autoplay,
              "--frame-times");
  }
  if (autoplay && query.get("stages")) args.push("--screenshots", "/stages");
  return args;
}

const loading = document.getElementById("loading");
const canvas = document.getElementById("canvas");
const query = new URLSearchParams(location.search);
// ?renderer=cpu draws every frame on the CPU, as where WebGL2 is missing.
const renderer = query.get("renderer") === "cpu" ? "cpu" : "gpu";

window.carewynd = {
  scene: "",
  firstFrameMs: null,  // since navigation started
  frame: () => Module._carewynd_frame(),
  script: () => Module.UTF8ToString(Module._carewynd_script()),
};

function firstFrameShown() {
  if (window.carewynd.firstFrameMs === null) {
    window.carewynd.firstFrameMs = performance.now();
    loading.remove();
    keepOffline();
  }
}

var Module = {
  canvas,
  arguments: commandLine(query),
  print: (line) => console.log(line),
  // The autoplay's closing figures are news, not trouble.
  printErr: (line) => (line.startsWith("frame times:") ? console.log : console.warn)(line),
  carewyndRenderer: renderer,
  // The asset package is most of the download: the loading bar follows its bytes.
  setStatus: (text) => {
    const bytes = /\((\d+)\/(\d+)\)/.exec(text);
    const fill = loading.querySelector(".fill");
    if (bytes && fill) fill.style.width = `${Math.max(2, (100 * bytes[1]) / bytes[2])}%`;
  },
  carewyndPresented(frame) {
    firstFrameShown();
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
    const message = document.createElement("div");
    message.id = "stopped";
    message.textContent = "The game stopped unexpectedly. Reload the page to start again.";
    document.body.appendChild(message);
    console.error(`carewynd: ${what}`);
  },
};
Object.defineProperty(window.carewynd, "scene", {get: () => Module.carewyndScene || ""});
// "gpu" or "cpu", once the game has started drawing.
Object.defineProperty(window.carewynd, "renderer", {get: () => Module.carewyndUsing || ""});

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
// pushed again for the next one. Back on the title ends the game and leaves the page,
// which only makes sense with a page to go back to: started from the home screen or
// in a new tab, the title stays. Whether a page is behind is known on the tab's first
// load of the game (a reload finds its own entry) and kept for the tab.
let ended = false;
const titleScene = "MainScreen";
if (!(history.state && history.state.carewynd)) {
  sessionStorage.setItem("carewynd-page-behind", history.length > 1 ? "1" : "0");
  history.pushState({carewynd: true}, "");
}
const pageBehind = sessionStorage.getItem("carewynd-page-behind") !== "0";
Module.carewyndBackWanted = () => pageBehind || window.carewynd.scene !== titleScene;
addEventListener("popstate", () => {
  if (ended || !Module._carewynd_back) return;
  if (Module.carewyndBackWanted()) Module._carewynd_back();
  history.pushState({carewynd: true}, "");
});

// After the first frame, so that the offline copy does not compete with the first
// screen: the service worker, and storage the browser keeps (else it may drop the
// offline copy when space runs short).
function keepOffline() {
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((error) => {
      console.warn(`carewynd: the page will not work offline (${error})`);
    });
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((kept) => { window.carewynd.storagePersisted = kept; });
  }
}

// ?stages=1 (with ?by-sight=1 or without): after each stage of the autoplay began, its
// frame as the GPU drew it against the CPU's, by the names of the stages' screenshots:
// how many pixels differ by more than 2 levels in a colour channel, how many by more
// than 16, and the most any differs. The stage where they differ most is kept as PNGs to look at.
function compareStageFrame({stages, gpu, cpu, width, height}) {
  const results = window.carewynd.stageFrames = window.carewynd.stageFrames || {};
  if (!gpu) return;
  const copy = document.createElement("canvas");
  copy.width = width;
  copy.height = height;
  const context = copy.getContext("2d");
  context.drawImage(gpu, 0, 0);
  const drawn = context.getImageData(0, 0, width, height).data;
  let differing = 0;
  let farOff = 0;
  let worst = 0;
  for (let i = 0; i < drawn.length; i += 4) {
    const most = Math.max(Math.abs(drawn[i] - cpu[i]), Math.abs(drawn[i + 1] - cpu[i + 1]),
                          Math.abs(drawn[i + 2] - cpu[i + 2]));
    if (most > 2) ++differing;
    if (most > 16) ++farOff;
    worst = Math.max(worst, most);
  }
  for (const name of stages) results[name] = {differing, farOff, worst, total: width * height};
  if (!window.carewynd.worstStage || differing > window.carewynd.worstStage.differing) {
    const reference = new ImageData(new Uint8ClampedArray(cpu.buffer), width, height);
    const cpuCanvas = document.createElement("canvas");
    cpuCanvas.width = width;
    cpuCanvas.height = height;
    cpuCanvas.getContext("2d").putImageData(reference, 0, 0);
    window.carewynd.worstStage = {name: stages[0], differing, gpu: copy.toDataURL(),
                                  cpu: cpuCanvas.toDataURL()};
  }
}

// The autoplay plays in a worker; the page shows the frames it hands over.
function startAutoplay() {
  const ratio = devicePixelRatio;
  const box = canvas.getBoundingClientRect();
  canvas.width = Math.max(3, Math.round(box.width * ratio));
  canvas.height = Math.max(4, Math.round(box.height * ratio));
  const shown = canvas.getContext("bitmaprenderer");
  const worker = new Worker("autoplay_worker.js");
  worker.onmessage = ({data}) => {
    if (data.console) {
      console[data.console](data.text);
    } else if (data.stages) {
      compareStageFrame(data);
    } else if (data.bitmap) {
      shown.transferFromImageBitmap(data.bitmap);
      Module.carewyndScene = data.scene;
      Module.carewyndUsing = data.renderer;
      window.carewynd.presentedFrame = data.frame;
      window.carewynd.framesShown = (window.carewynd.framesShown || 0) + 1;
      firstFrameShown();
    } else if ("exitStatus" in data) {
      window.carewynd.exitStatus = data.exitStatus;
      window.carewynd.exitMs = performance.now();
    }
  };
  worker.postMessage({arguments: commandLine(query), width: canvas.width,
                      height: canvas.height, renderer});
  window.carewynd.frame = () => window.carewynd.presentedFrame || 0;
  window.carewynd.script = () => "";
}

if (query.get("autoplay")) {
  startAutoplay();
} else {
  const game = document.createElement("script");
  game.src = "carewynd.js";
  document.body.appendChild(game);
}
