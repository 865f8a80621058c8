// The page on a laptop, with a mouse, the canvas in the middle of a wide window; and Back
// on the title screen with and without a page to go back to.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {comparePictures, errors, launchBrowser, openPage, phone, readCanvas, runHeadless,
        sameFrame, waitForFrame, waitForScene, withRenderer} from "./page_harness.mjs";

let session;
before(async () => { session = await launchBrowser(); });
after(async () => { await session.close(); });

const laptop = {viewport: {width: 1366, height: 768}, deviceScaleFactor: 1};

// The window point of the design point (x, y) on the canvas.
async function windowPoint(page, x, y) {
  const box = await page.locator("#canvas").boundingBox();
  return [box.x + (x / 768) * box.width, box.y + (1 - y / 1024) * box.height];
}

// The design point the script's last line of that verb names.
function lastPoint(script, verb) {
  const line = script.trim().split("\n").reverse().find((l) => l.startsWith(`${verb} `));
  assert.ok(line, `no ${verb} in the script:\n${script}`);
  return line.split(" ").slice(1, 3).map(Number);
}

async function stepFrames(page, frames) {
  await waitForFrame(page, (await page.evaluate(() => window.carewynd.frame())) + frames);
}

test("the mouse clicks Play and drags the laser's first tool where the pointer goes",
     async () => {
  const {context, page, messages} = await openPage(session, laptop);
  const box = await page.locator("#canvas").boundingBox();
  assert.ok(box.x > 300, `the canvas starts ${box.x} px from the left`);
  await waitForFrame(page, 120);  // Play has slid in
  await page.mouse.click(...await windowPoint(page, 584, 608));
  await waitForScene(page, "Level_screen");
  await stepFrames(page, 90);
  await page.mouse.click(...await windowPoint(page, 581, 228));  // the laser procedure
  await waitForScene(page, "LaserHairTrans");
  await stepFrames(page, 60);
  await page.mouse.click(...await windowPoint(page, 652, 354));  // Continue
  await stepFrames(page, 240);

  // From the tool slot up over the patient, then out past the canvas's left edge.
  await page.mouse.move(...await windowPoint(page, 111, 355));
  await page.mouse.down();
  for (const [x, y] of [[200, 450], [300, 600], [384, 700]]) {
    await page.mouse.move(...await windowPoint(page, x, y), {steps: 4});
    await stepFrames(page, 2);
  }
  const held = await readCanvas(page);
  const [x, y] = lastPoint(held.script, "move");
  assert.ok(Math.abs(x - 384) < 2 && Math.abs(y - 700) < 2,
            `the drag reached the game at (${x}, ${y}), the pointer at (384, 700)`);
  const headless = runHeadless({width: held.width, height: held.height, script: held.script,
                                screenshotAt: held.frame});
  assert.equal(headless.status, 0, headless.stderr);
  const diff = await comparePictures(page, held.png, headless.png);
  assert.ok(sameFrame(diff, held.renderer),
            `${diff.differing} of ${diff.total} pixels differ from the headless frame`);

  const [left] = await windowPoint(page, 0, 0);
  await page.mouse.move(left - 200, (await windowPoint(page, 0, 500))[1], {steps: 4});
  await stepFrames(page, 2);
  await page.mouse.up();
  await stepFrames(page, 2);
  const script = (await readCanvas(page)).script;
  assert.equal(lastPoint(script, "move")[0], 0, "a pointer left of the canvas is at its edge");
  assert.equal(lastPoint(script, "up")[0], 0, "the release off the canvas is at its edge");
  assert.deepEqual(errors(messages), []);
  await context.close();
});

// Started from a home-screen icon, the game is the tab's only page.
test("Back on the title with no page behind keeps the title running", async () => {
  const {context, page, messages} = await openPage(session, phone, "", 60000, {firstPage: true});
  assert.equal(await page.evaluate(() => history.length), 2, "the game is not the first page");
  await waitForScene(page, "MainScreen");
  await page.evaluate(() => history.back());
  await page.keyboard.press("Escape");
  const before = await page.evaluate(() => window.carewynd.frame());
  await page.waitForTimeout(5000);
  const frames = await page.evaluate(() => window.carewynd.frame()) - before;
  assert.ok(frames >= 240, `${frames} frames in 5 s after Back`);
  assert.equal(await page.evaluate(() => window.carewynd.scene), "MainScreen");
  assert.deepEqual(errors(messages), []);
  await context.close();
});

test("Back on the title with a page behind goes back to it", async () => {
  const context = await session.browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${session.server.url}icon-256.png`);
  await page.goto(session.server.url + withRenderer(""));
  await page.waitForFunction(() => window.carewynd && window.carewynd.firstFrameMs !== null);
  await waitForScene(page, "MainScreen");
  await page.evaluate(() => history.back());
  await page.waitForURL(/icon-256\.png$/, {timeout: 10000});
  await context.close();
});
