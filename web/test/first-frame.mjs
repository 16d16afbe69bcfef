// The page's start against a bare SDL2 page built the same way, side by side in one run, as
// a phone meets them: both served compressed (brotli, or gzip where the browser does not take
// it) from 127.0.0.1, once over loopback and once over a link that Chromium's network
// emulation holds to 10 Mbit/s each way with 40 ms latency. Each page is loaded RUNS times per
// link, the two taking turns, each time in a fresh browser context (no service worker, no
// cache) in a phone viewport. A run is timed from the start of the navigation to the first
// frame the browser shows: the first animation frame after the one whose callback presented
// the page's first picture (Module.firstFrameAt). Beside it: the bytes that came over the
// link before then, and the page's wasm memory and JavaScript heap once everything it fetches
// after the first frame has come.
// Usage: node first-frame.mjs SITE_DIR BARE_DIR [RUNS]
import { serve, launchChromium, firstFrameScript } from './harness.mjs';

const [siteArg, bareArg, runsArg] = process.argv.slice(2);
if (!siteArg || !bareArg) {
  console.error('usage: node first-frame.mjs SITE_DIR BARE_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 5);
const { server, base, encodings } = await serve({ '/site/': siteArg, '/bare/': bareArg }, { compress: true });
const browser = await launchChromium();
const links = {
  loopback: null,
  throttled: { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 },
};

async function firstFrame(url, link) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  // The first shown frame: the animation frame after the presenting one has been composited.
  await context.addInitScript(firstFrameScript(() => {
    requestAnimationFrame((frameStart) => { window.onematchShownAt = frameStart; });
  }));
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  if (links[link])
    await cdp.send('Network.emulateNetworkConditions', links[link]);
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.onematchShownAt, null, { timeout: 120000 });
    const [shown, presented] = await page.evaluate(() => [window.onematchShownAt, Module.firstFrameAt]);
    const fetched = await bytesBefore(page, shown);
    // The memory once the page has everything: no new response for a second.
    for (let seen = -1, now = 0; seen !== now;) {
      seen = now;
      await page.waitForTimeout(1000);
      now = await page.evaluate(() => performance.getEntriesByType('resource').length);
    }
    const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0));
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    return { shown, presented, fetched, wasm, js: usedSize };
  } finally {
    await context.close();
  }
}

// The bytes of the responses finished before the page's clock read `shown`: the page's own
// resource timing knows when each ended on that clock.
async function bytesBefore(page, shown) {
  return page.evaluate((until) => performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
    .filter((e) => e.responseEnd <= until).reduce((sum, e) => sum + (e.transferSize || 0), 0), shown);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const MB = (b) => (b / 1048576).toFixed(1);
const results = {};
try {
  // One of each first, unmeasured: the browser's own start-up costs neither page, and every
  // file is compressed once.
  await firstFrame(`${base}/bare/onematch_bare_page.html`, 'loopback');
  await firstFrame(`${base}/site/index.html`, 'loopback');
  for (const link of Object.keys(links)) {
    results[link] = { game: [], bare: [] };
    for (let i = 0; i < runs; ++i) {
      results[link].bare.push(await firstFrame(`${base}/bare/onematch_bare_page.html`, link));
      results[link].game.push(await firstFrame(`${base}/site/index.html`, link));
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`served compressed: ${Object.entries(encodings).map(([e, n]) => `${n} responses ${e}`).join(', ')}`);
for (const [link, pages] of Object.entries(results)) {
  for (const [name, xs] of Object.entries(pages)) {
    console.log(`${link} ${name}: first frame shown ${xs.map((x) => x.shown.toFixed(0)).join(' ')} ms, ` +
      `median ${median(xs.map((x) => x.shown)).toFixed(0)} ms (presented at ${median(xs.map((x) => x.presented)).toFixed(0)}); fetched before it ${MB(median(xs.map((x) => x.fetched)))} MB; ` +
      `wasm memory ${MB(median(xs.map((x) => x.wasm)))} MB, JS heap ${MB(median(xs.map((x) => x.js)))} MB`);
  }
  const g = pages.game, b = pages.bare;
  const r = (f) => (median(g.map(f)) / median(b.map(f))).toFixed(2);
  console.log(`${link}: the game's page against the bare page: first frame ${r((x) => x.shown)}x, ` +
    `wasm memory ${r((x) => x.wasm)}x, JS heap ${r((x) => x.js)}x, wasm + JS ${r((x) => x.wasm + x.js)}x`);
}
