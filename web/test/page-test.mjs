// Loads the built site in headless Chromium in a phone viewport and plays it through the page's
// automation channel with real touches (CDP): the title's loading bar, the menu, the tutorial
// and a Classic game to their ends, the records after a reload, two thumbs in one Multi frame,
// and the page offline; a deck of pictures chosen through the file picker, printed as a download
// and found again after a reload, and a theme printed offline. Screenshots of the menu and of
// the deck are left for a look.
// Usage: node page-test.mjs SITE_DIR SCREENSHOT.png
import path from 'node:path';
import zlib from 'node:zlib';
import { readFile } from 'node:fs/promises';
import { serve, launchChromium } from './harness.mjs';
import { desktopFrame, differingRegions } from './desktop-match.mjs';

const [siteArg, shot] = process.argv.slice(2);
if (!siteArg || !shot) {
  console.error('usage: node page-test.mjs SITE_DIR SCREENSHOT.png');
  process.exit(2);
}
const { server, base } = await serve({ '/': path.resolve(siteArg) });
const url = base + '/';
const browser = await launchChromium();

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures++;
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The page's automation channel (?automation): one command, its answer lines without the
// closing "ok"; an "error:" answer throws.
async function command(page, line) {
  const lines = await page.evaluate((l) => Module.onematchCommand(l), line);
  const last = lines.pop();
  if (last !== 'ok') throw new Error(`${line}: ${last}`);
  return lines;
}

async function started(page) {
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 }).catch(() => {});
  return page.evaluate(() => !!(window.Module && Module.calledRun));
}

// The listing's fields of one line: path, rect [x, y, w, h] (screen pixels), text, state.
function parse(line) {
  const [path, ...fields] = line.split('\t');
  const rect = /(?:^|\t)rect=(-?\d+),(-?\d+),(\d+),(\d+)/.exec(line);
  const text = fields.find((f) => f.startsWith('text='));
  return { path, line, rect: rect ? rect.slice(1).map(Number) : null, text: text ? text.slice(5) : undefined };
}
async function list(page) {
  return (await command(page, 'list')).map(parse);
}
function find(objects, pattern) {
  return objects.find((o) => pattern.test(o.path));
}

// The icons of the top card of a pile: { number, x, y } at their centres.
function icons(objects, pile) {
  const out = [];
  for (const o of objects) {
    if (!o.path.startsWith(pile + '/CardBack') || !/\/Icon[^/]*$/.test(o.path) || !o.rect) continue;
    const n = /ImageNumber=(\d+)/.exec(o.line);
    if (n) {
      out.push({ number: Number(n[1]), x: o.rect[0] + o.rect[2] / 2, y: o.rect[1] + o.rect[3] / 2,
        w: o.rect[2], h: o.rect[3] });
    }
  }
  return out;
}
// The icon of that pile's card that the centre card shows too, at a point of it that no other
// icon of the card overlaps (icons of a card may overlap, and a touch takes the one on top).
function shared(objects, pile) {
  const centre = new Set(icons(objects, 'DummyContainer').map((i) => i.number));
  const all = icons(objects, pile);
  const icon = all.find((i) => centre.has(i.number));
  if (!icon) return undefined;
  const others = all.filter((i) => i !== icon);
  const inside = (p, i) => Math.abs(p.x - i.x) <= i.w / 2 && Math.abs(p.y - i.y) <= i.h / 2;
  for (const f of [0, -0.25, 0.25]) {
    for (const g of [0, -0.25, 0.25]) {
      const p = { x: icon.x + f * icon.w, y: icon.y + g * icon.h };
      if (!others.some((o) => inside(p, o))) return { ...icon, ...p };
    }
  }
  return icon;
}

// Screen pixels of the game to CSS pixels of the page.
async function toPage(page, points) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  return points.map((p, i) => ({ x: box.left + p.x * box.sx, y: box.top + p.y * box.sy, id: i }));
}

// Real touches: every point goes down in one browser event, and all come up in the next.
async function touch(page, cdp, points) {
  const touchPoints = await toPage(page, points);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await command(page, 'frames 1');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await command(page, 'frames 2');
}

async function scene(page) {
  return (await command(page, 'scene'))[0];
}

function playerCards(objects) {
  const stage = objects.find((o) => /playerCards=\d+/.test(o.line));
  return stage ? Number(/playerCards=(\d+)/.exec(stage.line)[1]) : -1;
}

// Touches the shared icon of the player's card, one touch at a time, until the game has
// left its scene, `until` holds for the listing, or `most` touches were made; the cards the
// player took. A touch that took nothing (the card still moving in) is simply made again.
async function playToTheEnd(page, cdp, most, until = () => false) {
  let objects = await list(page);
  const first = playerCards(objects);
  let last = first;
  for (let touches = 0; touches < most; ++touches) {
    if ((await scene(page)) !== 'ClassicMode' || until(objects)) break;
    const icon = shared(objects, 'PlayerContainer');
    if (icon) await touch(page, cdp, [icon]);
    // The card-move lock lets the next touch count half a second later.
    await command(page, 'seconds 0.6');
    objects = await list(page);
    last = Math.max(last, playerCards(objects));
  }
  return last - first;
}

// The page's frame now beside the desktop's after the same steps from the title (`steps`,
// automation lines after the touch into the menu), over the objects whose path matches.
async function matchDesktop(page, what, pattern, steps) {
  const native = process.env.ONEMATCH_NATIVE_GAME;
  if (!native) {
    check(false, `${what} is compared with the desktop (ONEMATCH_NATIVE_GAME names no native game)`);
    return;
  }
  await command(page, 'screenshot /tmp/page-frame.png');
  const read = (file) => page.evaluate((f) => {
    const bytes = FS.readFile(f);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, file);
  const pagePng = Buffer.from(await read('/tmp/page-frame.png'), 'base64');
  const db = Buffer.from(await read('/data/onematch.db'), 'base64');
  const size = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
  const objects = (await list(page)).filter((o) => pattern.test(o.path) && o.rect && o.rect[2] > 8 && o.rect[3] > 8);
  const lines = ['seconds 4.5', `tapxy ${size.w / 2} ${size.h / 2}`, 'seconds 0.5', ...steps];
  let off;
  try {
    off = await differingRegions(page, pagePng, desktopFrame(native, db, size.w, size.h, lines), objects);
  } catch (e) {
    check(false, `${what} is compared with the desktop: ${e.message}`);
    return;
  }
  check(objects.length > 0 && off.length === 0, `${what} looks as on the desktop, ${objects.length} objects compared` +
    (off.length ? `; differing: ${off.slice(0, 5).map((o) => `${o.path} (${o.off})`).join(', ')}` : ''));
}

// From the menu into a game at EASY through the mode and level panels.
async function startEasy(page, modeButton) {
  await tapPath(page, new RegExp('ModePanel/' + modeButton + '$'));
  await command(page, 'seconds 0.8');
  await tapPath(page, /LevelPanel\/EasyLevelBtn$/);
  await command(page, 'seconds 1');
  return scene(page);
}

// A PNG of two plain halves: the i-th of pictures that share at most one colour, as the
// desktop tests make them.
const kColours = [[224, 32, 32], [32, 176, 32], [32, 64, 224], [240, 208, 32], [208, 32, 208],
  [32, 224, 224], [32, 32, 32], [255, 128, 0], [0, 64, 128]];
function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; ++k) c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
  }
  return ~c >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}
function halvesPng(i, w = 120, h = 90) {
  let a = 0, b = 1;
  for (let k = 0; k < i; ++k) if (++b === 9) { ++a; b = a + 1; }
  const raw = Buffer.alloc((w * 3 + 1) * h);
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) raw.set(kColours[x < w / 2 ? a : b], y * (w * 3 + 1) + 1 + x * 3);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// A real touch on the middle of the object at that path: what a file picker or a download
// needs, a gesture of the player's.
async function touchPath(page, cdp, pattern) {
  const o = find(await list(page), pattern);
  if (!o || !o.rect) throw new Error('nothing on the screen matches ' + pattern);
  await touch(page, cdp, [{ x: o.rect[0] + o.rect[2] / 2, y: o.rect[1] + o.rect[3] / 2 }]);
  await command(page, 'frames 2');
}

async function toMyDecks(page) {
  await tapPath(page, /\/ShopBtn$/);
  await command(page, 'seconds 0.5');
  await tapPath(page, /ShopTabs\/MydecksTab$/);
  await command(page, 'frames 2');
}

// Print on the open print popup: the download the browser is handed, as a file name and bytes.
async function printDownload(page, cdp) {
  const download = page.waitForEvent('download', { timeout: 30000 });
  await touchPath(page, cdp, /PrintPopup\/Box\/PrintNowBtn$/);
  for (let i = 0; i < 20; ++i) await command(page, 'frames 2');
  const d = await download;
  return { name: d.suggestedFilename(), bytes: await readFile(await d.path()) };
}

// My decks on the page: pictures chosen through the file picker join a new deck, which prints
// as a download and is there again, pictures and all, after a reload.
async function decksOnThePage(page, cdp, deckShot) {
  check(await reloadToMenu(page, cdp), 'the menu again, for My decks');
  await toMyDecks(page);
  await command(page, 'tap Canvas/MyDecksPage/NewDeck/NewDeckName');
  await command(page, 'type Phone');
  await command(page, 'key enter');
  await command(page, 'frames 2');
  const chooser = page.waitForEvent('filechooser', { timeout: 10000 });
  await touchPath(page, cdp, /DeckPopup\/Box\/AddPicturesBtn$/);
  const picker = await chooser;
  check(picker.isMultiple(), 'Add pictures opens a file picker for several files');
  await picker.setFiles([...Array(21).keys()].map((i) => ({ name: `pic${i + 1}.png`, mimeType: 'image/png', buffer: halvesPng(i) })));
  let counts = '';
  for (let i = 0; i < 60 && !/^21 symbols/.test(counts); ++i) {
    await page.waitForTimeout(100);
    await command(page, 'frames 1');
    counts = find(await list(page), /DeckPopup\/Box\/Counts$/)?.text || '';
  }
  check(/^21 symbols: plays EASY/.test(counts), `the chosen pictures join the deck (${counts})`);
  check(await page.evaluate(() => FS.readdir('/picked').length === 2), 'the picked copies are let go once read');
  await page.screenshot({ path: deckShot });
  await touchPath(page, cdp, /DeckPopup\/Box\/DeckPrintBtn$/);
  const pdf = await printDownload(page, cdp);
  check(pdf.name === 'Phone-EASY-a4.pdf' && pdf.bytes.subarray(0, 5).toString() === '%PDF-' && pdf.bytes.length > 50000,
    `Print downloads the deck's PDF (${pdf.name}, ${pdf.bytes.length} bytes)`);
  await page.waitForTimeout(500);
  check(await reloadToMenu(page, cdp), 'after a reload the game starts again');
  await toMyDecks(page);
  const info = find(await list(page), /MyDecksPage\/DeckRow1\/Info$/)?.text || '';
  check(/^21 symbols: plays EASY/.test(info), `the picked pictures survive a reload (${info})`);
}

// Offline, a built-in theme prints from the pictures the service worker keeps.
async function printOffline(page, cdp) {
  await tapPath(page, /\/ShopBtn$/);
  await command(page, 'seconds 0.5');
  await tapPath(page, /MyList\/FoodEntry$/);
  await command(page, 'frames 2');
  await tapPath(page, /DetailViewPopup\/Box\/PrintBtn$/);
  await command(page, 'frames 2');
  const pdf = await printDownload(page, cdp);
  const status = find(await list(page), /PrintPopup\/Box\/Status$/)?.text || '';
  check(pdf.name === 'Food-HARD-a4.pdf' && pdf.bytes.length > 500000 && /your downloads/.test(status),
    `offline, Print downloads a theme's PDF from its print pictures (${pdf.name}, ${pdf.bytes.length} bytes; ${status})`);
}

// A fresh load of the page, past the title's loading bar to the menu by a touch.
async function reloadToMenu(page, cdp) {
  await page.reload();
  if (!(await started(page))) return false;
  await command(page, 'seconds 4.5');
  const box = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
  await touch(page, cdp, [{ x: box.w / 2, y: box.h / 2 }]);
  await command(page, 'seconds 0.5');
  return (await scene(page)) === 'Menu';
}

async function tapPath(page, pattern) {
  const o = find(await list(page), pattern);
  if (!o) throw new Error('nothing on the screen matches ' + pattern);
  await command(page, 'tap ' + o.path);
}

// Without WebGL (some old phones, a browser with it turned off) the game draws through SDL's
// software renderer: its picture must still fill the canvas, and a touch must land where it
// is seen. The canvas then draws at one pixel per CSS pixel.
async function softwarePath() {
  const plain = await launchChromium(['--disable-webgl']);
  try {
    const context = await plain.newContext(phone);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const said = [];
    page.on('console', (m) => said.push(m.text()));
    await page.goto(url + '?automation&seed=3');
    if (!(await started(page))) return check(false, 'without WebGL the game starts');
    await command(page, 'seconds 4.5');
    check(said.some((l) => /Window renderer: software/.test(l)), 'without WebGL the game draws through the software renderer');
    const size = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { w: Module.canvas.width, h: Module.canvas.height, cssW: Math.round(r.width), cssH: Math.round(r.height) };
    });
    const gameCanvas = find(await list(page), /^Canvas$/)?.rect;
    check(size.w === size.cssW && size.h === size.cssH && !!gameCanvas &&
      gameCanvas[2] === size.w && gameCanvas[3] === size.h,
      `without WebGL the picture fills the canvas (canvas ${size.w}x${size.h} for ${size.cssW}x${size.cssH} CSS pixels, the game's ${gameCanvas})`);
    await touch(page, cdp, [{ x: size.w / 2, y: size.h / 2 }]);
    await command(page, 'seconds 0.3');
    check((await scene(page)) === 'Menu', 'without WebGL a touch on the title opens the menu');
  } finally {
    await plain.close();
  }
}

// The phone's own wishes and shape: a browser that asks for reduced motion starts the game
// with it, a phone that can vibrate buzzes on a wrong touch, and the canvas keeps out of the
// safe areas (a notch at the top, the home gesture at the bottom).
async function phoneWishes() {
  const context = await browser.newContext({ ...phone, reducedMotion: 'reduce' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  page.on('pageerror', (e) => said.push('page error: ' + e.message));
  await context.addInitScript(() => {
    window.onematchBuzzes = [];
    navigator.vibrate = (ms) => { window.onematchBuzzes.push(ms); return true; };
  });
  // A tall notch and the home bar: together they leave less height than the width's 9:16
  // needs, so the insets decide the canvas's size and place.
  const insets = { top: 110, right: 0, bottom: 60, left: 0 };
  let emulated = true;
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets }).catch(() => { emulated = false; });
  await page.goto(url + '?automation&seed=4');
  if (!(await started(page))) return check(false, 'the page starts for the phone checks');
  if (!emulated) {
    // A browser without the override: the same insets as the page's probe would read them.
    await page.addStyleTag({ content: `#safe { padding: ${insets.top}px ${insets.right}px ${insets.bottom}px ${insets.left}px !important; }` });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  }
  await command(page, 'frames 2');
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: r.width, h: r.height };
  });
  console.log('safe areas ' + JSON.stringify(insets) + (emulated ? '' : ' (from a style)') + ': canvas ' + JSON.stringify(box));
  const safeH = 844 - insets.top - insets.bottom;
  check(box.top >= insets.top - 0.5 && box.bottom <= 844 - insets.bottom + 0.5 &&
    Math.abs(box.h - safeH) <= 1.5 && Math.abs(box.w / box.h - 9 / 16) < 0.01,
    `the canvas is the largest 9:16 rectangle clear of the safe areas (${safeH} CSS pixels high)`);

  await command(page, 'seconds 4.5');
  const size = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
  await touch(page, cdp, [{ x: size.w / 2, y: size.h / 2 }]);
  await command(page, 'seconds 0.5');
  const settings = find(await list(page), /^GameManager$/)?.line || '';
  check(/reducedMotion=1/.test(settings), 'prefers-reduced-motion starts the game with reduced motion');
  // The tutorial is still to do on this fresh page: its first game shows a wrong touch too.
  await tapPath(page, /\/TutorialBtn$/);
  await command(page, 'seconds 0.6');
  let objects = await list(page);
  const centre = new Set(icons(objects, 'DummyContainer').map((i) => i.number));
  const wrong = icons(objects, 'PlayerContainer').find((i) => !centre.has(i.number));
  if (wrong) await touch(page, cdp, [wrong]);
  objects = await list(page);
  const lock = find(objects, /^LockMark1$/)?.line || '';
  const still = icons(objects, 'PlayerContainer').find((i) => wrong && i.number === wrong.number);
  check(!!wrong && /lock=0\.\d+/.test(lock) && !!find(objects, /^LockMark1\/Dim$/),
    'a wrong touch shows the lock on the player\'s card (' + lock.replace(/.*\t/, '') + ')');
  check(!!still && still.x === wrong.x && still.y === wrong.y, 'with reduced motion the wrong icon does not shake');
  const buzzes = await page.evaluate(() => window.onematchBuzzes);
  check(buzzes.length === 1 && buzzes[0] === 90, `a wrong touch buzzes the phone (${buzzes.join(' ') || 'nothing'})`);

  check(!said.some((l) => /page error|Aborted/.test(l)), 'no page errors in the phone checks');
  await context.close();
}

// Three and then four players finish a Multi game by touches on their own piles (on a page
// whose player has done the tutorial).
async function crowdGames(page, cdp) {
  for (const players of [3, 4]) {
    check(await reloadToMenu(page, cdp), `the menu, for ${players} players`);
    await tapPath(page, /ModePanel\/MultiModeBtn$/);
    await command(page, 'seconds 0.8');
    for (let i = 0; i < 3 && !(find(await list(page), /PlayersBtn\/Text$/)?.text || '').startsWith(String(players)); ++i)
      await tapPath(page, /PlayersBtn$/);
    await tapPath(page, /LevelPanel\/EasyLevelBtn$/);
    await command(page, 'seconds 1');
    check((await scene(page)) === 'MultiMode', `a Multi game for ${players} starts`);
    const piles = ['PlayerContainer', 'EnemyContainer', 'Player3Container', 'Player4Container'];
    let turn = 0;
    while (turn < 40 && (await scene(page)) === 'MultiMode') {
      const board = await list(page);
      const player = turn % 2 === 0 ? 0 : 1 + (Math.floor(turn / 2) % (players - 1));
      const icon = shared(board, piles[player]);
      if (icon) await touch(page, cdp, [icon]);
      await command(page, 'seconds 0.6');
      ++turn;
    }
    await command(page, 'seconds 1.2');
    const result = await list(page);
    const ranked = result.filter((o) => /^Canvas\/RankResult\/Place$/.test(o.path)).length;
    const winner = find(result, /^Canvas\/WinnerText$/)?.text;
    console.log(`${players} players: ${turn} turns, ${await scene(page)}, "${winner}", ${ranked} ranked`);
    check((await scene(page)) === 'Result' && winner === 'Player1 wins!' && ranked === players,
      `${players} players finish a Multi game and the result ranks them`);
  }
}

const logs = [];
try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  // SDL's WebGL renderer links a shader program for each texture format it draws, and a link
  // is slow: the first frame's pictures and text share one format, so it links one of them.
  await context.addInitScript(() => {
    const proto = WebGLRenderingContext.prototype;
    const sources = new Map(), attached = new Map();
    const { shaderSource, attachShader, linkProgram } = proto;
    window.onematchTextureLinks = 0;
    proto.shaderSource = function (shader, text) { sources.set(shader, text); return shaderSource.call(this, shader, text); };
    proto.attachShader = function (program, shader) {
      attached.set(program, [...(attached.get(program) || []), shader]);
      return attachShader.call(this, program, shader);
    };
    proto.linkProgram = function (program) {
      const samples = (attached.get(program) || []).some((s) => /texture2D/.test(sources.get(s) || ''));
      if (samples && !(window.Module && Module.firstFrameAt)) window.onematchTextureLinks++;
      return linkProgram.call(this, program);
    };
  });
  // Nor does it wait for the store: the game opens it after the first frame (IndexedDB fills
  // /data before main starts, which is not the game's reading it).
  await context.addInitScript(() => {
    let fs;
    window.onematchStoreOpens = [];
    Object.defineProperty(window, 'FS', {
      configurable: true,
      get: () => fs,
      set(value) {
        fs = value;
        const open = value.open;
        value.open = function (file, ...rest) {
          if (/^\/data\/onematch\.db$/.test(String(file)) && window.Module && Module.calledRun)
            window.onematchStoreOpens.push(Module.firstFrameAt ? 'after' : 'before');
          return open.call(this, file, ...rest);
        };
      }
    });
  });
  await page.goto(url + '?automation&seed=' + (process.env.ONEMATCH_SEED || 5));
  check(await started(page), 'the game starts');
  await page.waitForFunction(() => Module.firstFrameAt && window.onematchStoreOpens.length, null, { timeout: 30000 }).catch(() => {});
  const textureLinks = await page.evaluate(() => window.onematchTextureLinks);
  check(textureLinks === 1, `the first frame links one texture program (${textureLinks})`);
  const storeOpens = await page.evaluate(() => window.onematchStoreOpens);
  check(storeOpens.length > 0 && storeOpens[0] === 'after',
    `the store opens after the first frame, not before it (${storeOpens.join(' ') || 'never'})`);
  check((await scene(page)) === 'Title', 'the title comes first');

  // The title's loading bar fills in a few seconds of game time, only ever going up; when it
  // is full it makes way for the touch prompt.
  const values = [];
  let prompt = false;
  for (let i = 0; i < 20 && !prompt; ++i) {
    const objects = await list(page);
    const fill = find(objects, /^Canvas\/LoadingBar\/Fill$/);
    const v = fill && /value=([\d.]+) max=([\d.]+)/.exec(fill.line);
    if (v) values.push(Number(v[1]) / Number(v[2]));
    prompt = !fill && !!find(objects, /^Canvas\/Touch$/);
    if (!prompt) await command(page, 'seconds 0.5');
  }
  console.log('loading bar: ' + values.map((v) => v.toFixed(2)).join(' ') + (prompt ? ' then the touch prompt' : ''));
  check(values.length >= 5 && values[0] < 0.2 && values.at(-1) > 0.8 && prompt &&
    values.every((v, i) => i === 0 || v > values[i - 1]), 'the loading bar fills, then the title asks for a touch');
  check(!logs.some((l) => /Cannot load (clip|texture)/.test(l)), 'every clip and picture loads');
  // scripts/lib/webassets.sh cuts out the cells the title draws, so that its first frame does
  // not wait for the whole atlas.
  check(!logs.some((l) => /whole before the first frame/.test(l)), 'the first frame reads only the cells it draws');
  // The atlases come in a second package after the first frame (which reads the title's six
  // icons from their cells); the touch prompt waits for them.
  const later = await page.evaluate(() => (Module.onematchLaterFiles || []).map((f) => [f, FS.analyzePath('/assets/' + f).exists]));
  check(later.length === 9 && later.every(([, here]) => here),
    `the atlases have arrived by the touch prompt (${later.filter(([, here]) => here).length} of ${later.length})`);
  check(logs.some((l) => /Window renderer: opengles2/.test(l)), 'the game draws through WebGL');

  // Phone viewport: the canvas is the largest 9:16 box, drawn at 3 pixels per CSS pixel.
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, left: r.left, top: r.top };
  });
  console.log('canvas', JSON.stringify(size));
  check(size.left >= 0 && size.top >= 0 && size.left + size.cssW <= 390.5 && size.top + size.cssH <= 844.5 &&
    Math.abs(size.cssW / size.cssH - 9 / 16) < 0.01 && (Math.abs(size.cssW - 390) < 1 || Math.abs(size.cssH - 844) < 1),
    'the canvas is the largest 9:16 rectangle inside the viewport');
  check(size.w === Math.round(size.cssW * 3) && size.h === Math.round(size.cssH * 3),
    'the canvas draws at 3 pixels per CSS pixel');
  // The game lays itself out for those pixels, not for the CSS size.
  const gameCanvas = find(await list(page), /^Canvas$/)?.rect;
  check(!!gameCanvas && Math.abs(gameCanvas[2] - size.w) <= 2 && Math.abs(gameCanvas[3] - size.h) <= 2,
    `the game draws for the canvas's ${size.w}x${size.h} pixels (its canvas: ${gameCanvas})`);

  // A touch leads to the menu.
  await touch(page, cdp, [{ x: size.w / 2, y: size.h / 2 }]);
  await command(page, 'seconds 0.3');
  check((await scene(page)) === 'Menu', 'a touch on the title opens the menu');
  await command(page, 'seconds 2');
  await page.screenshot({ path: shot });
  console.log('screenshot: ' + shot);
  // Nothing of the menu is cut off by the screen's edge: an object is on the screen whole, or
  // (a panel parked until it slides in) wholly off it.
  const menu = await list(page);
  const off = menu.filter((o) => {
    if (!o.rect || !o.rect[2] || !o.rect[3]) return false;
    const [x, y, w, h] = o.rect;
    const inside = x >= -1 && y >= -1 && x + w <= size.w + 1 && y + h <= size.h + 1;
    const outside = x + w <= 0 || y + h <= 0 || x >= size.w || y >= size.h;
    return !inside && !outside;
  });
  check(off.length === 0, 'the menu fits the phone screen' + (off.length ? ': ' + off.map((o) => o.path).join(' ') : ''));

  // The tutorial is a Classic game of its own: played to its end by touching the shared icon.
  await tapPath(page, /\/TutorialBtn$/);
  await command(page, 'seconds 0.5');
  check((await scene(page)) === 'ClassicMode', 'the tutorial starts');
  const lastText = (objects) => /^Good job!/.test(find(objects, /\/GuideText$/)?.text || '');
  const tutorialTakes = await playToTheEnd(page, cdp, 12, lastText);
  // After its last text a touch ends the tutorial (and without one its cover fades to the menu).
  await touch(page, cdp, [{ x: 20 * 3, y: 20 * 3 }]);
  for (let i = 0; i < 10 && (await scene(page)) !== 'Menu'; ++i)
    await command(page, 'seconds 0.3');
  const tutorialEnd = await scene(page);
  check(tutorialTakes === 5 && tutorialEnd === 'Menu', `the tutorial ends on the menu after ${tutorialTakes} takes`);
  if (tutorialEnd !== 'Menu') console.log((await list(page)).map((o) => o.line).join('\n'));
  // The menu explains the modes once, then takes touches.
  await command(page, 'seconds 3.5');
  await touch(page, cdp, [{ x: size.w / 2, y: size.h / 3 }]);
  await command(page, 'seconds 0.5');

  // A Classic game at EASY, to its end.
  check((await startEasy(page, 'ClassicModeBtn')) === 'ClassicMode', 'a Classic game starts');
  const takes = await playToTheEnd(page, cdp, 40);
  for (let i = 0; i < 10 && (await scene(page)) === 'ClassicMode'; ++i)
    await command(page, 'seconds 0.3');
  await command(page, 'seconds 1.5');
  const result = await list(page);
  console.log(`classic: ${takes} takes, then ${await scene(page)}`);
  check((await scene(page)) === 'Result' && find(result, /ResultText$/)?.text === 'WIN',
    `the Classic game is won by touches on the shared icon (${takes} takes)`);
  const wins = find(result, /ClassicResult\/Value$/)?.text;
  check(wins === '1', `the result counts the first win (${wins})`);

  // Records survive a reload: the store reaches IndexedDB, and the records popup shows the win.
  await page.waitForTimeout(500);
  check(await reloadToMenu(page, cdp), 'after a reload the game starts and a touch opens the menu');
  await tapPath(page, /\/RecordBtn$/);
  await command(page, 'seconds 0.5');
  const records = (await list(page)).filter((o) => /^Canvas\/RecordPopup\//.test(o.path) && o.text !== undefined);
  const recordText = records.map((o) => o.text).join(' | ');
  console.log('records: ' + recordText);
  check(/EASY \| Wins \| 1 \| Losses \| 0 /.test(recordText), 'the records popup shows the win after a reload');
  check(await page.evaluate(() => FS.readdir('/data').includes('onematch.db')), 'the store is back in /data');

  // The records popup and the menu's level panel look as the desktop draws them, object by
  // object: the native game, headless, with this page's store and canvas size.
  await matchDesktop(page, 'the records popup', /^Canvas\/RecordPopup\//, [`tap ${find(await list(page), /\/RecordBtn$/).path}`, 'seconds 0.5']);
  await command(page, 'back');
  await command(page, 'seconds 0.3');
  await tapPath(page, /ModePanel\/ClassicModeBtn$/);
  await command(page, 'seconds 0.8');
  await matchDesktop(page, 'the level panel', /^Canvas\/LevelPanel\//, [`tap ${find(await list(page), /ModePanel\/ClassicModeBtn$/).path}`, 'seconds 0.8']);

  // Multi: two thumbs in one frame take exactly one card.
  check(await reloadToMenu(page, cdp), 'the menu again, for Multi');
  check((await startEasy(page, 'MultiModeBtn')) === 'MultiMode', 'a Multi game starts');
  const board = await list(page);
  const one = shared(board, 'PlayerContainer');
  const two = shared(board, 'EnemyContainer');
  if (one && two) {
    await touch(page, cdp, [one, two]);
    await command(page, 'frames 2');
  }
  const stage = (await list(page)).find((o) => /playerCards=/.test(o.line))?.line || '';
  console.log('multi: ' + stage.replace(/.*\t/, ''));
  check(!!one && !!two && /playerCards=2 enemyCards=1 deckLeft=18 /.test(stage),
    'two touches in one frame take exactly one card');
  await crowdGames(page, cdp);

  await decksOnThePage(page, cdp, shot.replace(/\.png$/, '') + '-deck.png');

  // After one visit the service worker holds the whole site: the page starts without a network.
  // The print pictures come after the rest.
  const cached = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    const printed = async () => {
      for (const name of await caches.keys()) {
        if (await (await caches.open(name)).match('print/theme1.png')) return true;
      }
      return false;
    };
    for (let i = 0; i < 200 && !(await printed()); ++i)
      await new Promise((r) => setTimeout(r, 100));
    return !!reg.active && (await printed());
  });
  check(cached, 'a service worker is active and holds the print pictures');
  await context.setOffline(true);
  check(await reloadToMenu(page, cdp), 'offline, the game starts and a touch on the title opens the menu');
  await printOffline(page, cdp);
  await context.setOffline(false);
  check(!logs.some((l) => /page error|Aborted/.test(l)), 'no page errors');
  if (failures) console.log(logs.slice(-80).join('\n'));
  await softwarePath();
  await phoneWishes();
} catch (e) {
  // A command that failed stops the run; what the game said before it helps to see why.
  check(false, e.message);
  console.log(logs.slice(-80).join('\n'));
} finally {
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);
