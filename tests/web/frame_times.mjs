// Measures, not tests: the frame times of each procedure's autoplay in the page at a
// phone's and a tablet's full resolution (each frame stepped, drawn and waited for),
// beside the native game's pinned to one core at the same size, in one run:
//   node tests/web/frame_times.mjs [PROCEDURE ...]
// with CAREWYND_PAGE and CAREWYND_HEADLESS as for the tests (and CAREWYND_RENDERER=cpu
// for the CPU renderer). A software GPU on a busy machine says little of a phone's.
import {spawnSync} from "node:child_process";

import {launchBrowser, openPage} from "./page_harness.mjs";

const devices = {
  phone: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
          hasTouch: true},
  tablet: {viewport: {width: 820, height: 1180}, deviceScaleFactor: 2, isMobile: true,
           hasTouch: true},
};
const procedures = process.argv.length > 2 ? process.argv.slice(2)
                                           : ["laser", "eye", "braces", "laparoscopy"];

function frameTimes(text) {
  const found = /frame times: (\d+) frames, median ([\d.]+) ms, p99 ([\d.]+) ms/.exec(text);
  return found ? {frames: Number(found[1]), median: Number(found[2]), p99: Number(found[3])}
               : null;
}

const session = await launchBrowser();
try {
  for (const [size, device] of Object.entries(devices)) {
    for (const procedure of procedures) {
      const {context, page, messages} =
          await openPage(session, device, `?autoplay=${procedure}`, 3600000);
      await page.waitForFunction(() => window.carewynd.exitStatus !== undefined, null,
                                 {timeout: 3600000});
      const {width, height, renderer} = await page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        return {width: canvas.width, height: canvas.height, renderer: window.carewynd.renderer};
      });
      const inPage = frameTimes(messages.map((m) => m.text).join("\n"));
      await context.close();
      const game = process.env.CAREWYND_HEADLESS || "build/release/carewynd";
      const run = spawnSync("taskset", ["-c", "0", game, "--headless", "--screen",
                                        `${width}x${height}`, "--autoplay", procedure,
                                        "--frame-times"], {encoding: "utf8"});
      const native = frameTimes(run.stderr);
      console.log(`${procedure} ${size} ${width}x${height}: page (${renderer}) median ` +
                  `${inPage?.median} ms, p99 ${inPage?.p99} ms over ${inPage?.frames} frames; ` +
                  `native on one core median ${native?.median} ms, p99 ${native?.p99} ms`);
    }
  }
} finally {
  await session.close();
}
