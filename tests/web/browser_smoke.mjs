// The page in a real browser: headless Chromium (found on PATH or in $CHROMIUM), driven through
// its DevTools protocol over a pipe, loads the built site from a local server, checks that a
// drawn frame is not blank, starts the sound with a tap, drags the joystick with a finger and
// sees the character walk, hides the page (the game pauses and saves), reloads it and finds the
// save as it was written, reloads in the middle of a save and finds a whole record, and sees
// the page's message in a browser without WebGL 2.
//
// usage: node tests/web/browser_smoke.mjs SITE_DIR
// Prints one "name: ok" line per check and a closing "N passed, N failed" line.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { Cdp, TIMEOUT_MS, findChromium } from './cdp.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
let passed = 0, failed = 0;

function check(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${name}: ${ok ? 'ok' : 'FAILED'}${detail ? ' (' + detail + ')' : ''}`);
  return ok;
}


// A static server on the loopback address, with the types the page needs.
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}


const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The RGB pixels of a PNG as the browser writes its screenshots (8-bit RGB or RGBA, not
// interlaced): enough to tell a drawn frame from an empty one.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) line.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
    prev = line;
  }
  return { width, height, rgb: out };
}

// Sound: browsers start a page's audio context suspended until the player does something; a
// tap on the page (here on the joystick's area, which a tap without a drag leaves alone) must
// get the game's context running.
async function checkTapStartsSound(send, evaluate, waitFor) {
  try {
    await waitFor('Module.hkAudioContext', "the game's audio context");
    const before = await evaluate('Module.hkAudioContext.state');
    await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 650, id: 9 }] });
    await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFor("Module.hkAudioContext.state === 'running'", 'the audio context to run');
    check('a tap starts the sound', true, `${before} before the tap`);
  } catch (e) {
    check('a tap starts the sound', false, e.message);
  }
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no site in ${site} (build the web preset)`);
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hk-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                 '--remote-debugging-pipe', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                 '--ignore-gpu-blocklist', '--window-size=390,844'];
  // Chromium refuses to start as root inside its sandbox; users never run it so.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = spawn(findChromium(), [...flags, 'about:blank'],
                        { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let browserLog = '';
  browser.stdio[2].on('data', (d) => { browserLog = (browserLog + d).slice(-4000); });
  const cdp = new Cdp(browser);
  const consoleLines = [];
  try {
    const { targetInfos } = await cdp.send('Target.getTargets');
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
    const send = (m, p) => cdp.send(m, p, sessionId);
    cdp.listeners.push((msg) => {
      if (msg.sessionId === sessionId && msg.method === 'Runtime.consoleAPICalled')
        consoleLines.push(msg.params.args.map((a) => a.value).join(' '));
    });
    await send('Runtime.enable');
    await send('Page.enable');
    // A phone: portrait, twice the pixels, touch.
    await send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
    await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    const evaluate = async (expression) => {
      const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
      return r.result.value;
    };
    const waitFor = async (expression, what) => {
      const end = Date.now() + TIMEOUT_MS;
      while (Date.now() < end) {
        if (await evaluate(`(() => { try { return !!(${expression}); } catch (e) { return false; } })()`)) return;
        await sleep(100);
      }
      throw new Error(`timed out waiting for ${what}; console: ${consoleLines.slice(-10).join(' | ')}`);
    };
    const state = async () => JSON.parse(await evaluate('Module.UTF8ToString(Module._hk_web_state())'));
    const characterAt = async () => (await state()).objects.find((o) => o.path === 'Character').position;

    await send('Page.navigate', { url: `${base}?scene=Lobby&seed=7` });
    await waitFor('window.Module && Module.hkFirstFrameMs !== undefined', 'the first frame');
    const firstFrameMs = await evaluate('Module.hkFirstFrameMs');
    check('first frame drawn', true, `${Math.round(firstFrameMs)} ms after the page began loading`);
    // The drawing buffer: the page's size times one ratio for both sides, between one pixel per
    // CSS pixel and the device's ratio (the render scale picks it from the frame rate).
    const bufferRatio = `(() => { const rw = Module.canvas.width / innerWidth, rh = Module.canvas.height / innerHeight;
                                  return Math.abs(rw - rh) < 0.01 && rw >= 0.99 && rw <= devicePixelRatio + 0.01 ? rw : 0; })()`;
    const canvas = await evaluate(`[Module.canvas.width, Module.canvas.height, ${bufferRatio}]`);
    check('canvas at the render scale', canvas[2] > 0, `${canvas[0]} x ${canvas[1]}, ${canvas[2].toFixed(2)} per CSS pixel`);

    await sleep(1000);
    const shot = await send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(shot.data, 'base64');
    if (process.env.HK_SMOKE_SHOT) fs.writeFileSync(process.env.HK_SMOKE_SHOT, png);
    const img = decodePng(png);
    const colours = new Set();
    for (let i = 0; i < img.rgb.length; i += 3 * 97) colours.add((img.rgb[i] << 16) | (img.rgb[i + 1] << 8) | img.rgb[i + 2]);
    check('drawn frame is not blank', colours.size > 50, `${colours.size} colours sampled`);
    await checkTapStartsSound(send, evaluate, waitFor);

    // A finger on the joystick's area (the lower half), dragged down: the character walks down
    // the road towards the camera (-Z).
    const before = await characterAt();
    const x = 195, y = 650;
    await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    for (let i = 1; i <= 5; i++) {
      await send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: y + 16 * i, id: 1 }] });
      await sleep(20);
    }
    const during = await characterAt();
    const dz = before[2] - during[2];
    check('a drag on the joystick walks the character', dz > 0.5,
          `from [${before.map((v) => v.toFixed(2))}] to [${during.map((v) => v.toFixed(2))}]`);
    // A second finger comes down and moves above the joystick's area, then lifts, while the first
    // holds the stick: the fingers stay apart, so the walk goes straight on.
    const held = { x, y: y + 80, id: 1 };
    await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [held, { x: 300, y: 200, id: 2 }] });
    for (let i = 1; i <= 5; i++) {
      await send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [held, { x: 300 - 30 * i, y: 200, id: 2 }] });
      await sleep(20);
    }
    await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [held] });
    await sleep(100);
    const after = await characterAt();
    await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    check("a second finger leaves the first one's walk alone",
          during[2] - after[2] > 0.3 && Math.abs(after[0] - during[0]) < 0.25 * (during[2] - after[2]),
          `from [${during.map((v) => v.toFixed(2))}] to [${after.map((v) => v.toFixed(2))}]`);

    // Turned to landscape: the canvas follows at the same pixel ratio and the game goes on drawing.
    await send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 2, mobile: true });
    await waitFor(`Module.canvas.width > Module.canvas.height && ${bufferRatio} > 0`, 'the canvas to follow the turn');
    await sleep(500);
    const turned = decodePng(Buffer.from((await send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    if (process.env.HK_SMOKE_SHOT) fs.writeFileSync(process.env.HK_SMOKE_SHOT.replace(/\.png$/, '-landscape.png'),
                                                    Buffer.from((await send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    const drawn = await evaluate(`[Module.canvas.width, Module.canvas.height]`);
    check('landscape fills the screen', turned.width === 1688 && turned.height === 780 && drawn[0] > drawn[1],
          `${turned.width} x ${turned.height}, drawn at ${drawn.join(' x ')}`);
    await send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });

    // Hidden, as when the player switches apps: the lobby saves, the save reaches the storage.
    const writes = await evaluate('Module.hkStorageWrites');
    await evaluate(`Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
                    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
                    document.dispatchEvent(new Event('visibilitychange')); true`);
    await waitFor(`Module.hkStorageWrites > ${writes} && Module.hkStorageIdle()`, 'the save to reach browser storage');
    const saved = await evaluate(`Array.from(FS.readFile('/save/GameData.json')).join(',')`);
    check('hiding the page saves the game', saved.length > 0, `${saved.split(',').length} bytes`);

    await send('Page.reload', { ignoreCache: true });
    await waitFor('window.Module && Module.hkStorageRead && Module.hkFirstFrameMs !== undefined', 'the reloaded game');
    const kept = await evaluate(`(() => { try { return Array.from(FS.readFile('/save/GameData.json')).join(','); }
                                          catch (e) { return ''; } })()`);
    check('the save is kept across a reload', kept === saved, kept ? 'same bytes' : 'no save after the reload');
    const errors = consoleLines.filter((l) => /error/i.test(l) && !/0 errors/.test(l));
    check('no errors on the console', errors.length === 0, errors.slice(0, 3).join(' | '));

    // A reload while a save is being written to the browser's storage: a new record replaces
    // the old one as the game does it (a temporary file renamed over the record), and the page
    // reloads the moment the write-back hands its first file to IndexedDB. After the reload the
    // record is whole: the old one or the new one, never a part or nothing.
    const [oldRecord, newRecord] = await evaluate(`(() => {
      const old = FS.readFile('/save/GameData.json', { encoding: 'utf8' });
      const record = JSON.parse(old);
      record.gameFinishedCount += 1;
      const next = JSON.stringify(record);
      FS.writeFile('/save/.GameData.json.tmp-1', next);
      FS.rename('/save/.GameData.json.tmp-1', '/save/GameData.json');
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        IDBObjectStore.prototype.put = put;
        const request = put.apply(this, args);
        location.reload();
        return request;
      };
      window.hkBeforeReload = true;
      Module.hkFlushStorage();
      return [old, next];
    })()`);
    await waitFor('!window.hkBeforeReload && window.Module && Module.hkStorageRead && Module.hkFirstFrameMs !== undefined',
                  'the game reloaded mid-save');
    const found = await evaluate(`(() => { try { return FS.readFile('/save/GameData.json', { encoding: 'utf8' }); }
                                           catch (e) { return ''; } })()`);
    const same = (a, b) => { try { return JSON.stringify(JSON.parse(a)) === JSON.stringify(JSON.parse(b)); } catch { return false; } };
    const which = same(found, oldRecord) ? 'the old record' : same(found, newRecord) ? 'the new record' : '';
    check('a reload in the middle of a save finds a whole record', which !== '',
          which || (found ? `${found.length} bytes of something else` : 'no record'));

    // A browser without WebGL 2: the page says so plainly and does not even load the game.
    const { identifier } = await send('Page.addScriptToEvaluateOnNewDocument', { source: `
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
      };` });
    await send('Page.navigate', { url: base });
    await waitFor(`document.getElementById('overlay').className === 'error'`, 'the message about WebGL 2');
    const message = await evaluate(`document.getElementById('status').textContent`);
    const loaded = await evaluate(`!!document.querySelector('script[src="harvest-keep.js"]') || !!window.Module`);
    check('without WebGL 2 the page says so', /WebGL 2/.test(message) && !loaded, message);
    await send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  } catch (e) {
    check('smoke test ran', false, e.message);
    if (browserLog) console.log(browserLog.split('\n').slice(-8).join('\n'));
  } finally {
    const exited = new Promise((r) => browser.once('exit', r));
    await Promise.race([cdp.send('Browser.close').catch(() => {}), sleep(3000)]);
    await Promise.race([exited, sleep(5000)]);
    if (browser.exitCode === null) browser.kill();
    server.close();
    // The browser's helpers may still be letting go of the profile for a moment.
    for (let i = 0; i < 20 && fs.existsSync(profile); i++) {
      try {
        fs.rmSync(profile, { recursive: true, force: true });
      } catch {
        await sleep(250);
      }
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
