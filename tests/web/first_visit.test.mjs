// A family's first and second visit on a phone over a fixed slow link: the time to the
// title's first frame and the bytes fetched before it; the offline copy made without
// downloading the game twice; and a second visit that fetches nothing unchanged.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {launchBrowser, withRenderer} from "./page_harness.mjs";

let session;
before(async () => { session = await launchBrowser(); });
after(async () => { await session.close(); });

const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};
// 20 Mbit/s down, 5 up, 40 ms: a good mobile link.
const link = {offline: false, latency: 40, downloadThroughput: 20e6 / 8,
              uploadThroughput: 5e6 / 8};

// Bytes that came over the network (not from the service worker or a cache), counted
// from now on; `total()` reads them.
async function countBytes(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", link);
  const fromNetwork = new Set();
  let bytes = 0;
  cdp.on("Network.responseReceived", ({requestId, response}) => {
    if (!response.fromServiceWorker && !response.fromDiskCache) fromNetwork.add(requestId);
  });
  cdp.on("Network.loadingFinished", ({requestId, encodedDataLength}) => {
    if (fromNetwork.has(requestId)) bytes += encodedDataLength;
  });
  return {total: () => bytes};
}

test("the first visit's first frame over a slow link, and a second visit", async () => {
  const context = await session.browser.newContext(phone);
  const page = await context.newPage();
  const counter = await countBytes(context, page);
  await page.goto(session.server.url + withRenderer(""));
  await page.waitForFunction(() => window.carewynd && window.carewynd.firstFrameMs !== null,
                             null, {timeout: 120000});
  const beforeFirstFrame = counter.total();
  const firstFrameMs = await page.evaluate(() => window.carewynd.firstFrameMs);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             {timeout: 60000});
  const firstVisit = counter.total();
  console.log(`first visit at 20 Mbit/s: first title frame after ${Math.round(firstFrameMs)} ` +
              `ms, ${(beforeFirstFrame / 1048576).toFixed(2)} MiB fetched before it, ` +
              `${(firstVisit / 1048576).toFixed(2)} MiB with the offline copy`);
  assert.ok(firstVisit < beforeFirstFrame * 1.05,
            "making the offline copy downloaded the game again");

  const again = await context.newPage();
  const secondCounter = await countBytes(context, again);
  await again.goto(session.server.url + withRenderer(""));
  await again.waitForFunction(() => window.carewynd && window.carewynd.firstFrameMs !== null,
                              null, {timeout: 60000});
  const secondVisit = secondCounter.total();
  console.log(`second visit: ${secondVisit} bytes fetched, first frame after ` +
              `${Math.round(await again.evaluate(() => window.carewynd.firstFrameMs))} ms`);
  assert.ok(secondVisit < 20000, `the second visit fetched ${secondVisit} bytes`);
  await context.close();
});
