// The page's frames drawn by the GPU (WebGL2; Chromium's software GPU is enough) against
// the CPU renderer's, at a phone's and a tablet's full resolution: every stage of the four
// by-sight runs, drawn both ways in the page. (tests/web/frame_times.mjs measures how long
// the frames take there.)
import assert from "node:assert/strict";
import {writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, describe, test} from "node:test";

import {errors, launchBrowser, openPage, sameFrame} from "./page_harness.mjs";

let session;
before(async () => { session = await launchBrowser(); });
after(async () => { await session.close(); });

const devices = {
  phone: {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
          hasTouch: true},
  tablet: {viewport: {width: 820, height: 1180}, deviceScaleFactor: 2, isMobile: true,
           hasTouch: true},
};
const procedures = ["laser", "eye", "braces", "laparoscopy"];

async function playThrough(device, query) {
  const opened = await openPage(session, device, query, 900000);
  await opened.page.waitForFunction(() => window.carewynd.exitStatus !== undefined, null,
                                    {timeout: 900000});
  return opened;
}

for (const [size, device] of Object.entries(devices)) {
  describe(`on a ${size}`, () => {
    for (const procedure of procedures) {
      test(`every stage of the ${procedure} by sight looks the same drawn by the GPU`,
           async () => {
        const {context, page, messages} =
            await playThrough(device, `?autoplay=${procedure}&by-sight=1&stages=1`);
        const {exitStatus, renderer, stageFrames, worstStage} = await page.evaluate(() => {
          const {exitStatus, renderer, stageFrames, worstStage} = window.carewynd;
          return {exitStatus, renderer, stageFrames, worstStage};
        });
        assert.equal(exitStatus, 0, messages.map((m) => m.text).join("\n"));
        assert.equal(renderer, "gpu");
        const dir = join(tmpdir(), `carewynd-gpu-${procedure}-${size}`);
        writeFileSync(`${dir}-gpu.png`, Buffer.from(worstStage.gpu.split(",")[1], "base64"));
        writeFileSync(`${dir}-cpu.png`, Buffer.from(worstStage.cpu.split(",")[1], "base64"));
        const stages = Object.entries(stageFrames || {});
        assert.ok(stages.length >= 5, `only ${stages.length} stages were compared`);
        for (const [name, diff] of stages) {
          assert.ok(sameFrame({sameSize: true, ...diff}, "gpu"),
                    `${name}: ${diff.differing} of ${diff.total} pixels differ by more than ` +
                    `2 levels, ${diff.farOff} by more than 16`);
        }
        const worst = Math.max(...stages.map(([, d]) => d.worst));
        const farOff = Math.max(...stages.map(([, d]) => d.farOff));
        console.log(`${procedure} ${size} (${stages[0][1].total} pixels): ${stages.length} ` +
                    `stages, at most ${worstStage.differing} pixels over 2 levels ` +
                    `(${worstStage.name}), at most ${farOff} over 16, largest difference ` +
                    `${worst}; ${dir}-gpu.png and -cpu.png`);
        assert.deepEqual(errors(messages), []);
        await context.close();
      });
    }
  });
}
