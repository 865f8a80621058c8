// Five minutes of a child's three fingers on a phone: landing, sliding, lifting, and the
// browser cancelling them now and then, all over the game. Nothing on the console but
// the game's own log, and the game still drawing at the end.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {launchBrowser, openPage} from "./page_harness.mjs";

let session;
before(async () => { session = await launchBrowser(); });
after(async () => { await session.close(); });

const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};
// CAREWYND_SOAK_MINUTES shortens it while looking into a fault.
const minutes = Number(process.env.CAREWYND_SOAK_MINUTES || 5);

test("five minutes of three fingers leave the console clean", {timeout: (minutes + 2) * 60000},
     async () => {
  const {context, page, messages} = await openPage(session, phone);
  page.on("crash", () => messages.push({type: "crash", text: "the page crashed"}));
  const cdp = await context.newCDPSession(page);
  const box = await page.locator("#canvas").boundingBox();
  // A fixed sequence of places, the same every run.
  let seed = 12345;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const place = () => ({x: box.x + random() * box.width, y: box.y + random() * box.height});
  const end = Date.now() + minutes * 60000;
  let fingers = [];
  let nextId = 1;
  while (Date.now() < end) {
    const roll = random();
    let type = "touchMove";
    if (fingers.length === 0 || (fingers.length < 3 && roll < 0.3)) {
      fingers.push({id: nextId++, ...place()});
      type = "touchStart";
    } else if (fingers.length > 0 && roll < 0.45) {
      fingers.pop();
      type = "touchEnd";
    } else if (fingers.length > 0 && roll < 0.47) {
      fingers = [];
      type = "touchCancel";
    } else {
      fingers = fingers.map((f) => ({...f, x: f.x + (random() - 0.5) * 60,
                                     y: f.y + (random() - 0.5) * 60}));
    }
    await cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: fingers.map((f) => ({x: f.x, y: f.y, id: f.id}))});
    await page.waitForTimeout(16 + random() * 40);
  }
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  const frame = await page.evaluate(() => window.carewynd.frame());
  await page.waitForTimeout(1000);
  assert.ok(await page.evaluate(() => window.carewynd.frame()) > frame, "the game stopped");
  const noise = messages.filter((m) => m.type !== "log" && m.type !== "info");
  assert.deepEqual(noise, []);
  console.log(`soak: ${messages.filter((m) => m.type === "log").length} log lines, ` +
              `ended on ${await page.evaluate(() => window.carewynd.scene)}`);
  await context.close();
});
