// Where a page's start goes: loads the page once unmeasured and once under a Chromium trace
// (fresh browser context each time, the phone viewport of the start benchmark), then prints
// every task of the page's main thread of 2 ms or more, from the start of the navigation to
// the first frame (Module.firstFrameAt), with the longest events inside it. Tracing slows the
// page; the figures are for comparing parts, the benchmark's are the page's own.
// Usage: node start-trace.mjs SITE_DIR [PAGE]   (PAGE: index.html unless given)
import { serve, launchChromium } from './harness.mjs';

const [siteArg, pageArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node start-trace.mjs SITE_DIR [PAGE]');
  process.exit(2);
}
const { server, base } = await serve({ '/site/': siteArg });
const browser = await launchChromium();
const categories = ['blink.user_timing', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'v8.wasm', 'toplevel', 'loading'];

async function traced(trace) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const events = [];
    cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
    const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
    if (trace) await cdp.send('Tracing.start', { traceConfig: { includedCategories: categories }, transferMode: 'ReportEvents' });
    await page.goto(`${base}/site/${pageArg || 'index.html'}`);
    await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 60000 });
    const firstFrame = await page.evaluate(() => Module.firstFrameAt);
    if (trace) {
      await cdp.send('Tracing.end');
      await complete;
    }
    return { events, firstFrame };
  } finally {
    await context.close();
  }
}

let result;
try {
  await traced(false);
  result = await traced(true);
} finally {
  await browser.close();
  server.close();
}
const { events, firstFrame } = result;
const nav = events.find((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL?.includes('/site/'));
if (!nav) {
  console.error('start-trace: the trace holds no navigation of the page');
  process.exit(1);
}
const onMain = (e) => e.pid === nav.pid && e.tid === nav.tid && e.ph === 'X';
const isTask = (e) => e.name === 'ThreadControllerImpl::RunTask';
const at = (ts) => (ts - nav.ts) / 1000;
const tasks = events.filter((e) => onMain(e) && isTask(e) && e.ts >= nav.ts && at(e.ts) < firstFrame);
let busy = 0;
console.log(`first frame at ${firstFrame.toFixed(0)} ms (traced); main thread tasks of 2 ms or more:`);
for (const task of tasks) {
  busy += Math.min(task.dur / 1000, firstFrame - at(task.ts));
  if (task.dur < 2000) continue;
  const inner = events.filter((e) => onMain(e) && !isTask(e) && e.name !== 'RunTask' && e.dur > 1000 &&
    e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur)
    .sort((a, b) => b.dur - a.dur).slice(0, 4)
    .map((e) => `${e.name}${e.args?.data?.functionName ? ` (${e.args.data.functionName})` : ''}` +
      `${e.args?.data?.url ? ` [${e.args.data.url.replace(/.*\//, '')}]` : ''} ${(e.dur / 1000).toFixed(1)}`);
  console.log(`${at(task.ts).toFixed(0).padStart(5)} ms +${(task.dur / 1000).toFixed(1).padStart(6)} ms  ${inner.join(' | ')}`);
}
console.log(`main thread busy until the first frame: ${busy.toFixed(0)} of ${firstFrame.toFixed(0)} ms`);
