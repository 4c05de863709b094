// What the browser scripts share: headless Chromium driven over its DevTools protocol through a
// pipe, a static server for the built site on the loopback address, and a page session with
// evaluate / waitFor helpers.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const TIMEOUT_MS = 60000;
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.json': 'application/manifest+json',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ico': 'image/x-icon' };

// A static server for `root` (a folder, or a function giving the folder per request, so a test
// can serve a new build in place of the old). `gzip` sends the .gz copies as the README's
// server does. listen(port) may be called again after close() to come back on the same port.
export function makeServer(root, { gzip = false } = {}) {
  let server = null;
  const rootOf = typeof root === 'function' ? root : () => root;
  const handler = (req, res) => {
    const base = rootOf();
    const url = new URL(req.url, 'http://localhost');
    const rel = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = path.join(base, rel === '/' ? 'index.html' : rel);
    if (!file.startsWith(base) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      file += '.gz';
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = fs.statSync(file).size;
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  };
  const api = {
    port: 0,
    listen(port = 0) {
      server = http.createServer(handler);
      // Browsers keep connections alive; close() must not wait for them.
      const sockets = new Set();
      server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
      server.sockets = sockets;
      return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
        api.port = server.address().port;
        resolve(api);
      }));
    },
    close() {
      if (!server) return Promise.resolve();
      const s = server;
      server = null;
      for (const sock of s.sockets) sock.destroy();
      return new Promise((resolve) => s.close(() => resolve()));
    },
  };
  return api;
}

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended by a NUL byte,
// written to the browser's fd 3 and read from its fd 4.
export class Cdp {
  constructor(proc) {
    this.proc = proc;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    proc.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const msg = JSON.parse(buffer.subarray(0, end).toString());
        buffer = buffer.subarray(end + 1);
        if (msg.id && this.pending.has(msg.id)) {
          const { resolve, reject } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          if (msg.error) reject(new Error(JSON.stringify(msg.error)));
          else resolve(msg.result);
        } else {
          for (const l of this.listeners) l(msg);
        }
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      setTimeout(() => {
        if (this.pending.delete(id)) reject(new Error(`${method} timed out`));
      }, TIMEOUT_MS);
    });
  }
}

// Headless Chromium on the software renderer, with a fresh profile that close() removes.
export async function launchBrowser({ width = 390, height = 844 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hk-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                 '--remote-debugging-pipe', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                 '--ignore-gpu-blocklist', `--window-size=${width},${height}`];
  // Chromium refuses to start as root inside its sandbox; users never run it so.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const proc = spawn(findChromium(), [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let log = '';
  proc.stdio[2].on('data', (d) => { log = (log + d).slice(-4000); });
  const cdp = new Cdp(proc);
  return {
    cdp,
    log: () => log,
    async close() {
      const exited = new Promise((r) => proc.once('exit', r));
      await Promise.race([cdp.send('Browser.close').catch(() => {}), sleep(3000)]);
      await Promise.race([exited, sleep(5000)]);
      if (proc.exitCode === null) proc.kill();
      // The browser's helpers may still be letting go of the profile for a moment.
      for (let i = 0; i < 20 && fs.existsSync(profile); i++) {
        try {
          fs.rmSync(profile, { recursive: true, force: true });
        } catch {
          await sleep(250);
        }
      }
    },
  };
}

// A page target (the first one, or a new tab) with its session's helpers and console lines.
export async function openPage(cdp, { newTab = false } = {}) {
  let targetId;
  if (newTab) ({ targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' }));
  else targetId = (await cdp.send('Target.getTargets')).targetInfos.find((t) => t.type === 'page').targetId;
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
  const consoleLines = [];
  cdp.listeners.push((msg) => {
    if (msg.sessionId === sessionId && msg.method === 'Runtime.consoleAPICalled')
      consoleLines.push({ type: msg.params.type, text: msg.params.args.map((a) => a.value).join(' ') });
  });
  const send = (m, p) => cdp.send(m, p, sessionId);
  const evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression.slice(0, 200)}: ${r.exceptionDetails.exception?.description}`);
    return r.result.value;
  };
  const waitFor = async (expression, what, timeoutMs = TIMEOUT_MS) => {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await evaluate(`(async () => { try { return !!(await (${expression})); } catch (e) { return false; } })()`)) return;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}; console: ${consoleLines.slice(-10).map((l) => l.text).join(' | ')}`);
  };
  await send('Runtime.enable');
  await send('Page.enable');
  return { targetId, sessionId, send, evaluate, waitFor, consoleLines };
}
