// The laser procedure's recorded autoplay plays through in the page (?autoplay=laser) and
// ends on the well-done screen, frame for frame as in the headless game; the figures a release is
// judged by are printed: download sizes, the title's first frame, the frame times.
import assert from "node:assert/strict";
import {statSync} from "node:fs";
import {join} from "node:path";
import {after, before, test} from "node:test";
import {gzipSync} from "node:zlib";
import {readFileSync} from "node:fs";

import {comparePictures, errors, launchBrowser, openPage, pageDir, phone, readCanvas,
        runHeadless, sameFrame} from "./page_harness.mjs";

let session;
before(async () => { session = await launchBrowser(); });
after(async () => { await session.close(); });

// A small window keeps the ten thousand drawn frames within the test's time. It is drawn
// on the CPU, to be the headless game's frame to the pixel (gpu.test.mjs holds the GPU's
// frames to the CPU's at the phone's and tablet's sizes).
const small = {viewport: {width: 300, height: 400}, deviceScaleFactor: 1, hasTouch: true};

function frameTimes(text) {
  const found = /frame times: (\d+) frames, median ([\d.]+) ms, p99 ([\d.]+) ms/.exec(text);
  assert.ok(found, `no frame times in: ${text}`);
  return {frames: Number(found[1]), median: Number(found[2]), p99: Number(found[3])};
}

test("the laser autoplay reaches the well-done screen in the page", async () => {
  const {context, page, messages} = await openPage(session, small, "?autoplay=laser&renderer=cpu", 300000);
  await page.waitForFunction(() => window.carewynd.exitStatus !== undefined, null,
                             {timeout: 300000});
  const {exitStatus, exitMs, firstFrameMs, framesShown} = await page.evaluate(
      () => window.carewynd);
  assert.equal(exitStatus, 0, messages.map((m) => m.text).join("\n"));
  // Shown as it plays: from the start, a picture every second or so.
  assert.ok(framesShown >= 10 && exitMs - firstFrameMs > 2000,
            `${framesShown} frames shown in the ${exitMs - firstFrameMs} ms of the run`);
  assert.equal(await page.evaluate(() => window.carewynd.scene), "WellDonePopUpView");

  const shown = await readCanvas(page);
  const headless = runHeadless({width: shown.width, height: shown.height,
                                args: ["--replay", "laser", "--frame-times"]});
  assert.equal(headless.status, 0, headless.stderr);
  const diff = await comparePictures(page, shown.png, headless.png);
  assert.ok(diff.sameSize && diff.colours > 50, "the well-done screen is blank");
  assert.ok(sameFrame(diff, shown.renderer),
            `${diff.differing} of ${diff.total} pixels differ from the headless last frame`);

  const inPage = frameTimes(messages.map((m) => m.text).join("\n"));
  const native = frameTimes(headless.stderr);
  assert.equal(inPage.frames, native.frames, "the page played other frames than the headless game");
  assert.deepEqual(errors(messages), []);
  console.log(`laser autoplay at ${shown.width}x${shown.height}, ${inPage.frames} frames: page ` +
              `median ${inPage.median} ms, p99 ${inPage.p99} ms; native headless median ` +
              `${native.median} ms, p99 ${native.p99} ms`);
  await context.close();
});

test("the page starts offline once it has loaded, and can go on a home screen", async () => {
  const {context, page} = await openPage(session, phone);
  console.log(`title's first frame after ${Math.round(await page.evaluate(
      () => window.carewynd.firstFrameMs))} ms (phone, first visit)`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.carewynd.firstFrameMs !== null, null, {timeout: 60000});
  assert.equal(await page.evaluate(() => window.carewynd.scene), "MainScreen");

  const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "portrait");
  for (const icon of manifest.icons) {
    const [width, height] = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      return [bitmap.width, bitmap.height];
    }, icon.src);
    assert.equal(`${width}x${height}`, icon.sizes);
  }
  await context.close();

  const sizes = ["carewynd.wasm", "carewynd.data", "carewynd.js"].map((file) => {
    const bytes = readFileSync(join(pageDir, file));
    return `${file} ${(statSync(join(pageDir, file)).size / 1048576).toFixed(2)} MiB ` +
           `(${(gzipSync(bytes).length / 1048576).toFixed(2)} MiB gzipped)`;
  });
  console.log(`download: ${sizes.join(", ")}`);
});
