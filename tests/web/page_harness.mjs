// What the browser tests share: Debian's Chromium through playwright-core, the built
// page served on this machine, taps aimed in design units, the canvas read at a known
// frame, and the headless game of the native build replaying the page's own input.
import {spawnSync} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

import {chromium} from "playwright-core";

import {startServer} from "../../platform/web/serve.mjs";

export const pageDir = process.env.CAREWYND_PAGE || "build/web";
const headlessGame = process.env.CAREWYND_HEADLESS || "build/release/carewynd";

// A portrait phone and a tablet, both touch screens.
export const phone = {viewport: {width: 360, height: 740}, deviceScaleFactor: 2, isMobile: true,
                      hasTouch: true};
export const tablet = {viewport: {width: 768, height: 1024}, deviceScaleFactor: 1, isMobile: true,
                       hasTouch: true};

export async function launchBrowser() {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync"];
  // Chromium's sandbox refuses to start as root (as in CI's containers).
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const server = await startServer(pageDir);
  const browser = await chromium.launch({
    executablePath: process.env.CAREWYND_CHROMIUM || "/usr/bin/chromium", headless: true, args});
  return {server, browser, close: async () => { await browser.close(); server.close(); }};
}

// A new context (its own cache and service worker) with the page loaded up to its first
// frame. `messages` gathers the console ({type, text}) and the page's uncaught errors.
// With CAREWYND_RENDERER=cpu every page draws on the CPU, as where WebGL2 is missing.
export async function openPage(session, device, query = "", firstFrameTimeout = 60000,
                               {firstPage = false} = {}) {
  const context = await session.browser.newContext(device);
  const page = await context.newPage();
  const messages = [];
  page.on("console", (message) => messages.push({type: message.type(), text: message.text()}));
  page.on("pageerror", (error) => messages.push({type: "pageerror", text: String(error)}));
  const url = session.server.url + withRenderer(query);
  if (firstPage) {
    // In place of the new tab's blank page, as a home-screen icon opens it.
    await page.evaluate((address) => location.replace(address), url);
    await page.waitForURL(url);
  } else {
    await page.goto(url);
  }
  await page.waitForFunction(() => window.carewynd && window.carewynd.firstFrameMs !== null,
                             null, {timeout: firstFrameTimeout});
  return {context, page, messages};
}

export function withRenderer(query) {
  if (process.env.CAREWYND_RENDERER !== "cpu") return query;
  return `${query}${query.includes("?") ? "&" : "?"}renderer=cpu`;
}

// Whether the page's frame is the headless game's, as far as the page's renderer draws
// the same pixels: the CPU's almost exactly; the GPU's by at most 2 levels on all but 1 %
// of the pixels and by more than 16 on at most 1 in 1000. (The GPU samples as the CPU
// does, but the CPU steps its sample points along a row in 16.16 fixed point, so they
// drift by up to about a hundredth of a texel, which its 64th weights show at some
// edges; and along a few edges the GPU gives a row of pixels to the other side.)
export function sameFrame(diff, renderer) {
  if (!diff.sameSize) return false;
  if (renderer === "cpu") return diff.differing <= diff.total / 1000;
  return diff.differing <= diff.total * 0.01 && diff.farOff <= diff.total / 1000;
}

// The engine log: the console's plain log lines, in order.
export function logLines(messages) {
  return messages.filter((m) => m.type === "log").map((m) => m.text);
}

export function errors(messages) {
  return messages.filter((m) => m.type === "error" || m.type === "pageerror");
}

// Waits until the game has stepped at least `frames` frames (game time, not real time).
export async function waitForFrame(page, frames) {
  await page.waitForFunction((n) => window.carewynd.frame() >= n, frames, {timeout: 120000});
}

export async function waitForScene(page, scene) {
  await page.waitForFunction((name) => window.carewynd.scene === name, scene, {timeout: 60000});
}

// A finger's tap on the design point (x, y): origin bottom left, 768 x 1024 over the canvas.
export async function tap(page, x, y) {
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + (x / 768) * box.width, box.y + (1 - y / 1024) * box.height);
}

// The canvas as a PNG data URL with the frame number it shows and the page's input so
// far, read in one go so that they belong together.
export async function readCanvas(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return {png: canvas.toDataURL("image/png"), frame: window.carewynd.presentedFrame,
            script: window.carewynd.script(), width: canvas.width, height: canvas.height,
            renderer: window.carewynd.renderer};
  });
}

// Frames a headless input script steps: each waiting second 60, each touch or key one.
export function scriptFrames(script) {
  let frames = 0;
  for (const line of script.split("\n")) {
    const [command, value] = line.split(" ");
    if (command === "wait") frames += Math.round(Number(value) * 60);
    else if (["down", "move", "up", "cancel", "key"].includes(command)) frames += 1;
  }
  return frames;
}

// The headless game on a screen of that size, fed the script (or run with `args`, such
// as an autoplay or a replay): its exit status, log lines, standard error and, with `screenshotAt`,
// the PNG of the frame it had stepped that many frames after the start (an autoplay's
// last frame otherwise).
export function runHeadless({width, height, script = "", screenshotAt = null, args = []}) {
  const dir = mkdtempSync(join(tmpdir(), "carewynd-headless-"));
  try {
    let input = script;
    if (screenshotAt !== null) {
      const wait = screenshotAt - scriptFrames(script);
      if (wait < 0) throw new Error(`the script steps past frame ${screenshotAt}`);
      input += `wait ${(wait / 60).toFixed(4)}\nscreenshot frame\n`;
    }
    const autoplay = Math.max(args.indexOf("--autoplay"), args.indexOf("--replay"));
    const run = spawnSync(headlessGame, ["--headless", "--screen", `${width}x${height}`,
                                         "--screenshots", dir, ...args,
                                         ...(autoplay >= 0 ? [] : ["--input", "-"])],
                          {input, encoding: "utf8", maxBuffer: 64 << 20});
    if (run.error) throw run.error;
    const shot = autoplay >= 0 ? `autoplay-${args[autoplay + 1]}.png` : "frame.png";
    let png = null;
    try {
      png = readFileSync(join(dir, shot));
    } catch {
      // no screenshot asked for
    }
    return {status: run.status, log: run.stdout.split("\n").filter((l) => l !== ""),
            stderr: run.stderr, png};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// Compares two PNGs (data URL or bytes) pixel by pixel in the page: how many pixels differ
// by more than `tolerance` in any channel, the largest difference of any channel, and how
// many colours the first one has.
export async function comparePictures(page, first, second, tolerance = 2) {
  const asUrl = (png) => typeof png === "string" ? png :
                         `data:image/png;base64,${Buffer.from(png).toString("base64")}`;
  return page.evaluate(async ([a, b, allowed]) => {
    const pixels = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [pa, pb] = await Promise.all([pixels(a), pixels(b)]);
    if (pa.width !== pb.width || pa.height !== pb.height) {
      return {sameSize: false, differing: pa.width * pa.height, total: pa.width * pa.height,
              farOff: pa.width * pa.height, worst: 255, colours: 0};
    }
    let differing = 0;
    let farOff = 0;
    let largest = 0;
    const colours = new Set();
    for (let i = 0; i < pa.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 4; ++c) worst = Math.max(worst, Math.abs(pa.data[i + c] - pb.data[i + c]));
      if (worst > allowed) ++differing;
      if (worst > 16) ++farOff;
      largest = Math.max(largest, worst);
      if (colours.size < 4096) {
        colours.add((pa.data[i] << 16) | (pa.data[i + 1] << 8) | pa.data[i + 2]);
      }
    }
    return {sameSize: true, differing, farOff, total: pa.width * pa.height, worst: largest,
            colours: colours.size};
  }, [asUrl(first), asUrl(second), tolerance]);
}
