// A child's taps in the page, on a phone and on a tablet: from the title through the
// surgery selection into the laser procedure's first step. At each point the canvas shows
// what the headless game shows after the same input at the same frame, and the console
// carries the same log lines; sound starts with the first tap and nothing errs.
import assert from "node:assert/strict";
import {after, before, describe, test} from "node:test";

import {comparePictures, errors, launchBrowser, logLines, openPage, phone, readCanvas,
        runHeadless, sameFrame, tablet, tap, waitForFrame, waitForScene} from "./page_harness.mjs";

let session;
before(async () => { session = await launchBrowser(); });
after(async () => { await session.close(); });

// The canvas now against the headless game's frame of the same moment.
async function matchesHeadless(page, point) {
  const shown = await readCanvas(page);
  const headless = runHeadless({width: shown.width, height: shown.height, script: shown.script,
                                screenshotAt: shown.frame});
  assert.equal(headless.status, 0, headless.stderr);
  const diff = await comparePictures(page, shown.png, headless.png);
  assert.ok(diff.sameSize, `${point}: the page and the headless game differ in size`);
  assert.ok(diff.colours > 50, `${point}: the canvas is blank (${diff.colours} colours)`);
  assert.ok(sameFrame(diff, shown.renderer),
            `${point}: ${diff.differing} of ${diff.total} pixels differ from the headless ` +
            `frame (by up to ${diff.worst}, drawn by the ${shown.renderer})`);
  return shown;
}

for (const [name, device] of [["phone", phone], ["tablet", tablet]]) {
  describe(`on a ${name}`, () => {
    test("taps lead from the title to the laser's first step, as in the headless game",
         async () => {
      const {context, page, messages} = await openPage(session, device);
      await waitForScene(page, "MainScreen");
      await waitForFrame(page, 120);  // Play has slid in
      await matchesHeadless(page, "title");

      await tap(page, 584, 608);  // Play
      await waitForScene(page, "Level_screen");
      // Browsers start sound only after a gesture: this tap was the first.
      await page.waitForFunction(() => Module.carewyndAudio.context?.state === "running",
                                 null, {timeout: 10000});
      await waitForFrame(page, (await page.evaluate(() => window.carewynd.frame())) + 90);
      await matchesHeadless(page, "selection");

      await tap(page, 581, 228);  // the laser procedure's button
      await waitForScene(page, "LaserHairTrans");
      await waitForFrame(page, (await page.evaluate(() => window.carewynd.frame())) + 60);
      await matchesHeadless(page, "laser introduction");

      await tap(page, 652, 354);  // Continue
      await waitForFrame(page, (await page.evaluate(() => window.carewynd.frame())) + 240);
      const last = await matchesHeadless(page, "first step");

      const headless = runHeadless({width: last.width, height: last.height, script: last.script});
      assert.deepEqual(logLines(messages), headless.log);
      assert.ok(logLines(messages).length >= 5, "every tap writes a touch line");
      assert.deepEqual(errors(messages), []);
      await context.close();
    });
  });
}
