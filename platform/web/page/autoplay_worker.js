// The page's autoplay (?autoplay=NAME): the game plays the procedure through at once, as
// fast as it can, here off the page's thread, so that the page shows it as it plays. Each
// frame is drawn (and waited for, to be timed) on this worker's own canvas; one every
// half second, and the last, is handed to the page as a bitmap (handing one over waits
// for the page's compositor, far longer than a frame). The console lines go to the page.
"use strict";

importScripts("gl_renderer.js");

let lastShownMs = -Infinity;

function say(type, text) {
  postMessage({console: type, text});
}

onmessage = ({data}) => {
  self.Module = {
    arguments: data.arguments,
    canvas: new OffscreenCanvas(data.width, data.height),
    carewyndRenderer: data.renderer,
    carewyndTimed: true,
    print: (line) => say("log", line),
    printErr: (line) => say(line.startsWith("frame times:") ? "log" : "warn", line),
    setStatus: () => {},
    carewyndPresented() {},
    carewyndFrameDrawn(scene, frame, last) {
      const now = performance.now();
      if (!last && now - lastShownMs < 500) return;
      lastShownMs = now;
      const bitmap = Module.carewyndGpu ? Module.carewyndGpu.takeFrame()
                                        : Module.canvas.transferToImageBitmap();
      postMessage({frame, scene, bitmap, renderer: Module.carewyndUsing}, [bitmap]);
    },
    carewyndStageFrames(names, cpu, width, height) {
      const gpu = Module.carewyndGpu ? Module.carewyndGpu.takeFrame() : null;
      postMessage({stages: names, gpu, cpu, width, height}, gpu ? [gpu, cpu.buffer] : [cpu.buffer]);
    },
    carewyndExit(status) {
      postMessage({exitStatus: status});
    },
    onAbort: (what) => say("error", `carewynd: ${what}`),
  };
  // The console's own methods, for what the drawer says.
  for (const type of ["info", "log", "warn", "error"]) {
    console[type] = (...parts) => say(type, parts.join(" "));
  }
  importScripts("carewynd.js");
};
