// Loads the built site in headless Chromium in a phone viewport: the page starts the game, the
// title is drawn at the screen's full pixel density, and a screenshot is left for a look.
// Usage: node page-test.mjs SITE_DIR SCREENSHOT.png
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const [siteArg, shot] = process.argv.slice(2);
const site = path.resolve(siteArg || '');
if (!siteArg || !shot) {
  console.error('usage: node page-test.mjs SITE_DIR SCREENSHOT.png');
  process.exit(2);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const server = createServer(async (req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site + path.sep)) { res.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// Debian's Chromium from PATH (or CHROMIUM); no browser is downloaded.
const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-quic',
  '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, headless: true, args });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures++;
}

try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 })
    .catch(() => {});
  check(await page.evaluate(() => !!(window.Module && Module.calledRun)), 'the game starts');
  // The title's loading bar runs for a few seconds.
  await page.waitForTimeout(4000);
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, left: r.left, top: r.top };
  });
  console.log('canvas', JSON.stringify(size));
  check(size.cssW <= 390 && size.cssH <= 844 && Math.abs(size.cssW / size.cssH - 9 / 16) < 0.01,
    'the canvas is a 9:16 rectangle inside the viewport');
  check(size.w === Math.round(size.cssW * 3), 'the canvas draws at 3 pixels per CSS pixel');
  check(!logs.some((l) => /page error|Aborted/.test(l)), 'no page errors');
  // The store the game opened at start reaches IndexedDB, where a reload finds it.
  const stored = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { resolve([]); return; }
      const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map(String));
      keys.onerror = () => resolve([]);
    };
  }));
  console.log('stored: ' + stored.join(' '));
  check(stored.some((k) => k.startsWith('/data/') && k !== '/data'), 'the data folder is kept in IndexedDB');
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 }).catch(() => {});
  const afterReload = await page.evaluate(() => FS.readdir('/data').filter((n) => n !== '.' && n !== '..'));
  check(stored.length > 0 && stored.every((k) => k === '/data' || afterReload.includes(k.slice('/data/'.length).split('/')[0])),
    'a reload loads the data folder back (' + afterReload.join(' ') + ')');
  await page.waitForTimeout(3000);
  await page.screenshot({ path: shot });
  console.log('screenshot: ' + shot);

  // After one visit the service worker holds the whole site: the page starts without a network.
  const cached = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !(await caches.keys()).length; ++i)
      await new Promise((r) => setTimeout(r, 100));
    return !!reg.active;
  });
  check(cached, 'a service worker is active');
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 }).catch(() => {});
  check(await page.evaluate(() => !!(window.Module && Module.calledRun)), 'the game starts offline');
  await context.setOffline(false);

  // A touch on the title leads on.
  await page.waitForTimeout(4000);
  await page.touchscreen.tap(195, 420);
  await page.waitForTimeout(2000);
  const next = shot.replace(/\.png$/, '') + '-touched.png';
  await page.screenshot({ path: next });
  console.log('screenshot: ' + next);
  check(logs.some((l) => /Scene loaded: (?!Title)/.test(l)), 'a touch on the title loads the next scene');
  console.log('screenshot: ' + shot);
  if (failures) console.log(logs.join('\n'));
} finally {
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
