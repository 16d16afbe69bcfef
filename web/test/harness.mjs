// What the page test and the start benchmark share: a static server on 127.0.0.1 and Debian's
// headless Chromium.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import zlib from 'node:zlib';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// Serves each folder under its prefix ({ '/': dir } or { '/site/': a, '/bare/': b }); a folder's
// address alone gives its index.html. Resolves with the server and its base address. With
// { compress: true } every file goes out compressed as a real host sends it, brotli where the
// browser takes it and gzip elsewhere, each file compressed once at its first request (the
// server's `encodings` counts what went out how).
const compressed = new Map();
function encode(file, body, encoding) {
  const key = `${encoding}:${file}`;
  if (!compressed.has(key))
    compressed.set(key, encoding === 'br'
      ? zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } })
      : zlib.gzipSync(body, { level: 9 }));
  return compressed.get(key);
}

export async function serve(roots, { compress = false } = {}) {
  const encodings = {};
  const folders = Object.fromEntries(Object.entries(roots).map(([p, d]) => [p, path.resolve(d)]));
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const prefix = Object.keys(folders).filter((p) => name.startsWith(p)).sort((a, b) => b.length - a.length)[0];
    if (!prefix) { res.writeHead(404).end(); return; }
    const root = folders[prefix];
    const file = path.join(root, path.normalize(name.slice(prefix.length) || 'index.html'));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    try {
      let body = await readFile(file);
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
      if (compress) {
        const accepted = String(req.headers['accept-encoding'] || '');
        const encoding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : '';
        if (encoding) {
          body = encode(file, body, encoding);
          headers['Content-Encoding'] = encoding;
          encodings[encoding] = (encodings[encoding] || 0) + 1;
        }
      }
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}`, encodings };
}

// Debian's Chromium from PATH (or CHROMIUM), headless, drawing WebGL with SwiftShader; no
// browser is downloaded. It is started without DISPLAY and WAYLAND_DISPLAY: with a display in
// reach (the window tests' Xvfb, say) headless Chromium has no WebGL, and the game would draw
// through SDL's software renderer instead of the path a phone takes. extraArgs adds switches
// (--disable-webgl for that software path on purpose).
export function launchChromium(extraArgs = []) {
  const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-quic',
    '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    ...extraArgs];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return chromium.launch({ executablePath, headless: true, args, env });
}

// A page's init script that runs atFirstFrame() in the page the moment its first picture is
// presented (when the page sets Module.firstFrameAt); before is run first, as the page loads.
export function firstFrameScript(atFirstFrame, before = () => {}) {
  const install = (hook) => {
    let module;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set(m) {
      module = m;
      let at;
      Object.defineProperty(m, 'firstFrameAt', { configurable: true, get: () => at, set(t) {
        at = t;
        hook();
      } });
    } });
  };
  return `(${before})(); (${install})(${atFirstFrame});`;
}
