// The page's picture beside the desktop's: the native game, headless, with the page's own store
// and canvas size, is driven through the same automation lines, and the two frames are compared
// object by object (the mean colour of each object's rectangle), so that something the page
// draws differently (a button without its face, a missing heading) is named.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The native game at `binary`, headless at width x height, with the store `db` (bytes), fed
// `lines`; the PNG bytes of the frame after them.
export function desktopFrame(binary, db, width, height, lines) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'onematch-desktop-'));
  try {
    writeFileSync(path.join(dir, 'onematch.db'), db);
    const shot = path.join(dir, 'frame.png');
    const input = [...lines, `screenshot ${shot}`, 'quit', ''].join('\n');
    const out = execFileSync(binary, ['--headless', '--automation', '--data-dir', dir, '--seed', '3',
      '--window', `${width}x${height}`], { input, timeout: 60000, encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore'] });
    const errors = out.split('\n').filter((l) => l.startsWith('error:'));
    if (errors.length) throw new Error('the desktop game answered ' + errors.join('; '));
    return readFileSync(shot);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// For each rectangle [x, y, w, h] of two PNGs of one size, decoded by the browser: how far
// apart their mean colours are (the largest channel, 0-255), and the share of the rectangle
// that each draws in ink: pixels far (a channel off by more than 64) from the colour at the
// middle of the rectangle's left edge. Text drawn with and without hinting differs pixel by
// pixel but covers about as much; a missing word covers nothing.
async function regionDifferences(page, first, second, rects) {
  return page.evaluate(async ({ a, b, rects }) => {
    const decode = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, px: g.getImageData(0, 0, image.width, image.height).data };
    };
    const [p, q] = await Promise.all([decode(a), decode(b)]);
    if (p.w !== q.w || p.h !== q.h) throw new Error(`the frames differ in size: ${p.w}x${p.h} and ${q.w}x${q.h}`);
    const measure = (img, x0, y0, w, h) => {
      const sum = [0, 0, 0];
      const bx = Math.min(img.w - 1, Math.max(0, x0 + 1)), by = Math.min(img.h - 1, Math.max(0, y0 + (h >> 1)));
      const bi = (by * img.w + bx) * 4;
      let n = 0, ink = 0;
      for (let y = Math.max(0, y0); y < Math.min(img.h, y0 + h); ++y) {
        for (let x = Math.max(0, x0); x < Math.min(img.w, x0 + w); ++x) {
          const i = (y * img.w + x) * 4;
          let off = 0;
          for (let c = 0; c < 3; ++c) {
            sum[c] += img.px[i + c];
            off = Math.max(off, Math.abs(img.px[i + c] - img.px[bi + c]));
          }
          ink += off > 64 ? 1 : 0;
          ++n;
        }
      }
      return { mean: sum.map((v) => v / Math.max(1, n)), ink: ink / Math.max(1, n) };
    };
    return rects.map(([x, y, w, h]) => {
      const m = measure(p, x, y, w, h), d = measure(q, x, y, w, h);
      return { mean: Math.max(...m.mean.map((v, c) => Math.abs(v - d.mean[c]))), ink: [m.ink, d.ink] };
    });
  }, { a: Buffer.from(first).toString('base64'), b: Buffer.from(second).toString('base64'), rects });
}

// Compares the two frames over `objects` ({ path, rect }); resolves with the objects that
// differ, worst first: the mean colour off by more than 24 in a channel, or one frame's ink
// over the rectangle less than half the other's (where either has more than 2%).
export async function differingRegions(page, pagePng, desktopPng, objects) {
  const found = await regionDifferences(page, pagePng, desktopPng, objects.map((o) => o.rect));
  const out = [];
  objects.forEach((o, i) => {
    const { mean, ink: [mine, theirs] } = found[i];
    const inkOff = Math.max(mine, theirs) > 0.02 && Math.min(mine, theirs) < 0.5 * Math.max(mine, theirs);
    if (mean > 24 || inkOff) {
      out.push({ path: o.path, off: `mean ${Math.round(mean)}, ink ${Math.round(mine * 100)}% against ${Math.round(theirs * 100)}%`,
        score: mean + 100 * Math.abs(mine - theirs) });
    }
  });
  return out.sort((a, b) => b.score - a.score);
}
