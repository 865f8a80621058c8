// The parents' corner in the page: the levels a parent sets reach the Web Audio gains at
// once and are there again after the page is reloaded (the page's local storage keeps
// them); the right answer of the gate is found as a parent would, by what the same input
// does in the headless game.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {errors, launchBrowser, openPage, readCanvas, runHeadless, tablet, tap, waitForFrame,
        waitForScene} from "./page_harness.mjs";

let session;
before(async () => { session = await launchBrowser(); });
after(async () => { await session.close(); });

const answerX = [194, 384, 574];
const answerY = 420;

async function framesOn(page, frames) {
  await waitForFrame(page, (await page.evaluate(() => window.carewynd.frame())) + frames);
}

const gains = (page) => page.evaluate(() => ({
  music: Module.carewyndAudio.musicGain.gain.value,
  effects: Module.carewyndAudio.effectGain.gain.value,
  kept: window.localStorage.getItem("carewynd/settings.txt"),
}));

test("a parent's sound levels reach the Web Audio gains and outlive a reload", async () => {
  const {context, page, messages} = await openPage(session, tablet);
  await waitForScene(page, "MainScreen");
  await waitForFrame(page, 120);
  await tap(page, 704, 962);  // the parents' button: the gate opens with its sum
  await framesOn(page, 10);

  // The same input in the headless game shows the same sum: try each answer there.
  const shown = await readCanvas(page);
  const right = answerX.findIndex((x) => {
    const run = runHeadless({width: shown.width, height: shown.height,
                             script: `${shown.script}wait 1.5\ntap ${x} ${answerY}\nwait 0.1\n`,
                             args: ["--trace"]});
    return run.stderr.includes(" gate pass");
  });
  assert.ok(right >= 0, "no answer passes the gate in the headless game");

  await framesOn(page, 90);  // a grown-up reads the sum
  await tap(page, answerX[right], answerY);
  await waitForScene(page, "ParentsCorner");
  await framesOn(page, 40);
  await tap(page, 210, 800);  // music off
  await tap(page, 325, 640);  // voices and effects at the quietest step
  await framesOn(page, 10);
  let now = await gains(page);
  // The menu music plays on at the scene's 0.3, silenced by the parent's level.
  assert.equal(now.music, 0);
  assert.ok(Math.abs(now.effects - 0.1) < 1e-6, `effects at ${now.effects}`);
  assert.match(now.kept, /^music 0$/m);
  assert.match(now.kept, /^voice 1$/m);

  await page.reload();
  await page.waitForFunction(() => window.carewynd && window.carewynd.firstFrameMs !== null,
                             null, {timeout: 60000});
  await waitForScene(page, "MainScreen");
  await waitForFrame(page, 120);
  await tap(page, 100, 100);  // a first touch lets the page sound
  await page.waitForFunction(() => Module.carewyndAudio.context?.state === "running", null,
                             {timeout: 10000});
  now = await gains(page);
  assert.equal(now.music, 0);
  assert.ok(Math.abs(now.effects - 0.1) < 1e-6, `effects at ${now.effects} after the reload`);

  assert.deepEqual(errors(messages), []);
  await context.close();
});
