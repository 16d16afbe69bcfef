// The page's start against a bare SDL2 page built the same way, side by side in one run: each
// page is loaded RUNS times, alternating, each time in a fresh browser context (no service
// worker, no cache), in a phone viewport; a run is the milliseconds from the start of the
// navigation to the first frame presented (Module.firstFrameAt, set by both pages).
// Usage: node first-frame.mjs SITE_DIR BARE_DIR [RUNS]
import { serve, launchChromium } from './harness.mjs';

const [siteArg, bareArg, runsArg] = process.argv.slice(2);
if (!siteArg || !bareArg) {
  console.error('usage: node first-frame.mjs SITE_DIR BARE_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 5);
const { server, base } = await serve({ '/site/': siteArg, '/bare/': bareArg });
const browser = await launchChromium();

async function firstFrame(url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 60000 });
    return await page.evaluate(() => Module.firstFrameAt);
  } finally {
    await context.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const times = { game: [], bare: [] };
try {
  // One of each first, unmeasured: the browser's own start-up costs neither page.
  await firstFrame(`${base}/bare/onematch_bare_page.html`);
  await firstFrame(`${base}/site/index.html`);
  for (let i = 0; i < runs; ++i) {
    times.bare.push(await firstFrame(`${base}/bare/onematch_bare_page.html`));
    times.game.push(await firstFrame(`${base}/site/index.html`));
  }
} finally {
  await browser.close();
  server.close();
}
for (const [name, xs] of Object.entries(times))
  console.log(`${name}: first frame ${xs.map((x) => x.toFixed(0)).join(' ')} ms, median ${median(xs).toFixed(0)} ms`);
const ratio = median(times.game) / median(times.bare);
console.log(`first frame: the game's page ${median(times.game).toFixed(0)} ms, the bare SDL2 page ` +
  `${median(times.bare).toFixed(0)} ms: ${ratio.toFixed(2)}x`);
