// Two phones in headless Chromium (two browser contexts, each its own store) play one online
// room through a real onematch-server on a loopback port, which also serves the page: the first
// makes a room at EASY by touches, the second opens the room's link (?room=CODE) and is in, types
// a name on the phone's keyboard, the first starts, and both touch the icon their card shares
// with the centre card until the server's ranking shows on both. The server is stopped with
// SIGTERM at the end and must exit cleanly.
// Usage: node online-test.mjs SERVER_BINARY SITE_DIR SCREENSHOT.png
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium } from './harness.mjs';

const [serverBinary, siteArg, shot] = process.argv.slice(2);
if (!serverBinary || !siteArg || !shot) {
  console.error('usage: node online-test.mjs SERVER_BINARY SITE_DIR SCREENSHOT.png');
  process.exit(2);
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures++;
}

// The server on a free port; its first line says which.
const server = spawn(serverBinary, ['--port', '0', '--site', path.resolve(siteArg)], { stdio: ['ignore', 'pipe', 'pipe'] });
let serverOutput = '';
const port = await new Promise((resolve, reject) => {
  const timer = setTimeout(() => reject(new Error('the server said no port within 10 s: ' + serverOutput)), 10000);
  const read = (chunk) => {
    serverOutput += chunk;
    const m = /listening on 127\.0\.0\.1 port (\d+)/.exec(serverOutput);
    if (m) {
      clearTimeout(timer);
      resolve(Number(m[1]));
    }
  };
  server.stdout.on('data', read);
  server.stderr.on('data', read);
  server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${serverOutput}`)));
});
const base = `http://127.0.0.1:${port}/`;
console.log('server at ' + base);

const browser = await launchChromium();
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function command(page, line) {
  const lines = await page.evaluate((l) => Module.onematchCommand(l), line);
  const last = lines.pop();
  if (last !== 'ok') throw new Error(`${line}: ${last}`);
  return lines;
}
function parse(line) {
  const [p, ...fields] = line.split('\t');
  const rect = /(?:^|\t)rect=(-?\d+),(-?\d+),(\d+),(\d+)/.exec(line);
  const text = fields.find((f) => f.startsWith('text='));
  return { path: p, line, rect: rect ? rect.slice(1).map(Number) : null, text: text ? text.slice(5) : undefined };
}
async function list(page) {
  return (await command(page, 'list')).map(parse);
}
const find = (objects, pattern) => objects.find((o) => pattern.test(o.path));

// Screen pixels of the game to CSS pixels of the page.
async function toPage(page, point) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  return { x: box.left + point.x * box.sx, y: box.top + point.y * box.sy };
}
// A real touch (CDP) at a point of the game's screen.
async function touchAt(player, point) {
  const at = await toPage(player.page, point);
  await player.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 0 }] });
  await command(player.page, 'frames 1');
  await player.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await command(player.page, 'frames 2');
}
const centreOf = (o) => ({ x: o.rect[0] + o.rect[2] / 2, y: o.rect[1] + o.rect[3] / 2 });
async function touchPath(player, pattern) {
  const o = find(await list(player.page), pattern);
  if (!o || !o.rect) throw new Error(`${player.name}: nothing on the screen matches ${pattern}`);
  await touchAt(player, centreOf(o));
}
// Lets the game run until something matches, for at most `seconds`.
async function waitFor(player, pattern, seconds = 15) {
  for (let t = 0; t < seconds; t += 0.3) {
    const o = find(await list(player.page), pattern);
    if (o) return o;
    await command(player.page, 'seconds 0.3');
  }
  const all = await list(player.page);
  const status = find(all, /StatusText$/);
  throw new Error(`${player.name}: nothing matched ${pattern} within ${seconds} s (${status ? status.text : 'no status'})`);
}

// The icon of the own card that the centre card shows too; none while a card is on its way.
function sharedIcon(objects) {
  const icons = (pile) => objects.filter((o) => o.path.startsWith(pile + '/CardBack') && /\/Icon[^/]*$/.test(o.path) && o.rect)
    .map((o) => ({ n: Number((/ImageNumber=(\d+)/.exec(o.line) || [])[1]), ...centreOf(o) }));
  const centre = icons('DummyContainer'), mine = icons('PlayerContainer');
  if (centre.length !== 5 || mine.length !== 5) return undefined;
  return mine.find((i) => centre.some((c) => c.n === i.n));
}

// A store in which the tutorial is done, so that the menu opens plain: made with the sqlite3
// command and put into the page's data folder as IndexedDB hands it over, before the game opens it.
function playedStore() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'onematch-online-'));
  const file = path.join(dir, 'onematch.db');
  execFileSync('sqlite3', [file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO prefs VALUES ('Tutorial', 2, 'TRUE');"]);
  const bytes = readFileSync(file).toString('base64');
  rmSync(dir, { recursive: true, force: true });
  return bytes;
}
const storeBytes = playedStore();

async function openPlayer(name, address) {
  const context = await browser.newContext(phone);
  await context.addInitScript((bytes) => {
    let fs;
    Object.defineProperty(window, 'FS', {
      configurable: true,
      get: () => fs,
      set(value) {
        fs = value;
        const syncfs = value.syncfs;
        value.syncfs = function (populate, callback) {
          return syncfs.call(this, populate, function (err) {
            // The file system writes through the wasm's memory, which may still be on its way.
            const finish = () => {
              if (!window.HEAP8) {
                setTimeout(finish, 10);
                return;
              }
              if (populate && !fs.analyzePath('/data/onematch.db').exists)
                fs.writeFile('/data/onematch.db', Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)));
              callback(err);
            };
            finish();
          });
        };
      }
    });
  }, storeBytes);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const player = { name, page, cdp, errors: [] };
  page.on('pageerror', (e) => player.errors.push(e.message));
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.firstFrameAt, null, { timeout: 60000 });
  await waitFor(player, /^Canvas\/Touch$/, 20);
  const size = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
  await touchAt(player, { x: size.w / 2, y: size.h / 2 });
  await command(page, 'seconds 0.8');
  return player;
}

try {
  const ann = await openPlayer('maker', base + '?automation&seed=21');
  check((await command(ann.page, 'scene'))[0] === 'Menu', 'the title leads to the menu');
  await touchPath(ann, /^Canvas\/ModePanel\/OnlineModeBtn$/);
  await command(ann.page, 'seconds 0.8');
  await touchPath(ann, /^Canvas\/OnlinePanel\/CreateRoomBtn$/);
  await command(ann.page, 'seconds 0.8');
  await touchPath(ann, /^Canvas\/LevelPanel\/EasyLevelBtn$/);
  const codeText = await waitFor(ann, /^Canvas\/LobbyPanel\/CodeCard\/CodeText$/);
  const code = codeText.text;
  check(/^[ACDEFGHJKMNPQRTUVWXY]{5}$/.test(code), `the lobby shows the room's code (${code})`);
  const link = find(await list(ann.page), /^Canvas\/LobbyPanel\/CodeCard\/LinkText$/);
  check(link && link.text === `${base}?room=${code}`, `the lobby shows the room's link (${link && link.text})`);

  // The second phone opens the link: the title's touch goes straight into the room.
  const bea = await openPlayer('joiner', `${base}?room=${code.toLowerCase()}&automation&seed=22`);
  await waitFor(bea, /^Canvas\/LobbyPanel\/PlayersCard\/PlayerRow1$/);
  check((await command(bea.page, 'scene'))[0] === 'Online', 'the link leads into the room');
  // The name is typed on the phone's keyboard, into the page's own text box over the field.
  await touchPath(bea, /^Canvas\/LobbyPanel\/NameField$/);
  const focused = await bea.page.evaluate(() => document.activeElement && document.activeElement.tagName);
  check(focused === 'INPUT', `a touch on the name field gives the keyboard to the page's text box (${focused})`);
  await bea.page.keyboard.press('Control+A');
  for (let i = 0; i < 20; ++i) await bea.page.keyboard.press('Backspace');
  await bea.page.keyboard.type('Bea');
  await bea.page.keyboard.press('Enter');
  await command(bea.page, 'seconds 0.5');
  const row = await waitFor(ann, /^Canvas\/LobbyPanel\/PlayersCard\/PlayerRow1\/Name$/);
  let seen = row.text;
  for (let i = 0; i < 20 && seen !== 'Bea'; ++i) {
    await command(ann.page, 'seconds 0.3');
    seen = find(await list(ann.page), /^Canvas\/LobbyPanel\/PlayersCard\/PlayerRow1\/Name$/).text;
  }
  check(seen === 'Bea', `the name typed on the other phone shows in the maker's lobby (${seen})`);
  await ann.page.screenshot({ path: shot.replace(/\.png$/, '-lobby.png') });

  await touchPath(ann, /^Canvas\/LobbyPanel\/StartBtn$/);
  for (const p of [ann, bea]) await waitFor(p, /^OnlineStage$/);
  check(true, 'the start deals to both phones');
  await ann.page.screenshot({ path: shot.replace(/\.png$/, '-table.png') });

  // Both touch the shared icon in turn; a touch within the wait after a take does not count.
  const done = new Set();
  let touches = 0;
  for (let round = 0; round < 120 && done.size < 2; ++round) {
    for (const p of [ann, bea]) {
      if (done.has(p)) continue;
      await command(p.page, 'seconds 0.35');
      const objects = await list(p.page);
      if (find(objects, /^OnlineResult$/)) {
        done.add(p);
        continue;
      }
      const icon = sharedIcon(objects);
      if (icon) {
        await touchAt(p, icon);
        touches++;
      }
    }
  }
  check(done.size === 2, `both phones reach the ranking (${touches} touches)`);
  const rankings = [];
  for (const p of [ann, bea]) {
    const o = find(await list(p.page), /^OnlineResult$/);
    rankings.push(o ? (/ranking=(.*)$/.exec(o.line) || [])[1] : undefined);
  }
  const total = (rankings[0] || '').split(',').reduce((n, e) => n + Number(e.split(':').pop()), 0);
  check(rankings[0] && rankings[0] === rankings[1] && total === 21,
    `both phones show the server's one ranking of EASY's 21 cards (${rankings.join(' | ')})`);
  check(/Bea/.test(rankings[0] || ''), 'the ranking names the joiner as she named herself');
  await ann.page.screenshot({ path: shot });
  for (const p of [ann, bea]) check(p.errors.length === 0, `no page errors on the ${p.name}'s phone (${p.errors.join('; ')})`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  const exited = new Promise((resolve) => server.on('exit', (code, signal) => resolve(signal ? signal : code)));
  server.kill('SIGTERM');
  const code = await Promise.race([exited, new Promise((resolve) => setTimeout(() => resolve('still running'), 5000))]);
  check(code === 0, `the server ends with status 0 on SIGTERM (${code})`);
  if (code === 'still running') server.kill('SIGKILL');
}
console.log(failures ? `online page test: ${failures} FAILED` : 'online page test: all passed');
process.exit(failures ? 1 : 0);
