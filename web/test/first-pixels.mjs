// The first frame two builds of the page present, pixel for pixel: each page is loaded with its
// clock held still and the same seed (so that nothing drifts between them), and the canvas is
// read back the moment the first frame is presented (when Module.firstFrameAt is set). Prints
// how many pixels differ; exits 1 when any do. A change to what the start reads first (cells
// before atlases, say) must leave this at 0.
// Usage: node first-pixels.mjs SITE_A SITE_B
import { serve, launchChromium, firstFrameScript } from './harness.mjs';

const sites = process.argv.slice(2);
if (sites.length !== 2) {
  console.error('usage: node first-pixels.mjs SITE_A SITE_B');
  process.exit(2);
}
const { server, base } = await serve({ '/a/': sites[0], '/b/': sites[1] });
const browser = await launchChromium();

async function firstPixels(url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  await context.addInitScript(firstFrameScript(() => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl');
    const pixels = new Uint8Array(canvas.width * canvas.height * 4);
    gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    window.onematchFirstPixels = { width: canvas.width, height: canvas.height, pixels };
  }, () => {
    performance.now = () => 1000;
    Date.now = () => 1700000000000;
  }));
  const page = await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.onematchFirstPixels, null, { timeout: 60000 });
    return await page.evaluate(() => {
      const { width, height, pixels } = window.onematchFirstPixels;
      let text = '';
      for (let i = 0; i < pixels.length; i += 0x8000)
        text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
      return { width, height, data: btoa(text) };
    });
  } finally {
    await context.close();
  }
}

let differ = 0;
try {
  const a = await firstPixels(`${base}/a/index.html?seed=5`);
  const b = await firstPixels(`${base}/b/index.html?seed=5`);
  const pa = Buffer.from(a.data, 'base64'), pb = Buffer.from(b.data, 'base64');
  if (a.width !== b.width || a.height !== b.height) {
    console.log(`first frame: ${a.width}x${a.height} against ${b.width}x${b.height}`);
    differ = 1;
  } else {
    const colours = new Set();
    for (let i = 0; i < pa.length; i += 4) {
      colours.add(pa.readUIntBE(i, 3));
      if (pa[i] !== pb[i] || pa[i + 1] !== pb[i + 1] || pa[i + 2] !== pb[i + 2]) ++differ;
    }
    console.log(`first frame: ${a.width}x${a.height}, ${colours.size} colours; ${differ} pixels differ`);
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(differ ? 1 : 0);
