// The page as a phone's app, in headless Chromium, served by scripts/serve-web (so its gzip
// copies are what the browser gets): progress reaches the storage with no pause or hide and
// survives a reload; a second tab waits and never writes, and takes over when asked; storage
// cleared under the page is written again (or the player is told); the manifest parses; the
// game starts offline after one visit and moves to a new build when one is served; a save is
// exported and imported, and a bad file is refused with nothing lost.
//
// usage: node tests/web/browser_app.mjs SITE_DIR   (HK_APP_SHOTS=DIR keeps a picture of the second tab)
// Prints one "name: ok" line per check and a closing "N passed, N failed" line.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage, sleep } from './cdp.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
let passed = 0, failed = 0;

function check(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${name}: ${ok ? 'ok' : 'FAILED'}${detail ? ' (' + detail + ')' : ''}`);
  return ok;
}

// scripts/serve-web on `port` (0: any free one) for `dir`; resolves once it listens.
function serveWeb(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const proc = spawn('python3', [path.join(repo, 'scripts/serve-web'), dir, '--port', String(port)],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    proc.stdout.on('data', (d) => {
      out += d;
      const m = /localhost:(\d+)\//.exec(out);
      if (m) {
        resolve({ port: Number(m[1]), stop: () => new Promise((r) => {
          if (proc.exitCode !== null || proc.signalCode !== null) return r();
          proc.once('exit', r);
          proc.kill();
        }) });
      }
    });
    proc.stderr.on('data', () => {});
    proc.once('exit', (code) => reject(new Error(`serve-web exited (${code}): ${out}`)));
  });
}

function head(port, file) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: '/' + file, headers: { 'Accept-Encoding': 'gzip, br' } }, (res) => {
      res.resume();
      resolve(res.headers);
    }).on('error', reject);
  });
}

// The record the page's IndexedDB holds, read straight from the database (not the game's copy).
const STORED_RECORD = `new Promise((resolve) => {
  const open = indexedDB.open('/save');
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/GameData.json');
    get.onsuccess = () => { db.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : null); };
    get.onerror = () => { db.close(); resolve(null); };
  };
})`;

// Reloads and waits for the new document's game (a marker tells the old document apart).
async function reload(p, what) {
  await p.evaluate('window.hkOldDocument = true');
  await p.send('Page.reload', {});
  await p.waitFor('!window.hkOldDocument && window.Module && Module.hkFirstFrameMs !== undefined', what);
}

const resources = (text) => { try { return JSON.parse(text).resourcesCount; } catch { return null; } };
const sum = (a) => (a || []).reduce((x, y) => x + y, 0);

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no site in ${site} (build the web preset)`);
  let server = await serveWeb(site);
  const port = server.port;
  const origin = `http://127.0.0.1:${port}`;
  const url = `${origin}/index.html?scene=Lobby&seed=7`;
  const browser = await launchBrowser();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'hk-site-'));
  try {
    const wasm = await head(port, 'harvest-keep.wasm');
    check('the server sends the gzip copies', wasm['content-encoding'] === 'gzip' && wasm['content-type'] === 'application/wasm',
          `${wasm['content-type']}, ${wasm['content-encoding'] || 'not compressed'}`);

    const a = await openPage(browser.cdp);
    await a.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
    await a.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await a.send('Page.navigate', { url });
    await a.waitFor('window.Module && Module.hkFirstFrameMs !== undefined', 'the first frame');

    const { errors, manifestUrl, data } = await a.send('Page.getAppManifest');
    let manifest = null;
    try { manifest = JSON.parse(data); } catch { /* reported below */ }
    check('the manifest parses', errors.length === 0 && manifest?.name === 'Harvest Keep' && manifest.display === 'fullscreen',
          errors.length ? errors.map((e) => e.message).join(' | ') : manifestUrl);

    // Harvest: walk to the nearest wheat and stand there while the character strikes it. Only
    // the game's own saving is at work here: no pause, no hide.
    const state = async (p) => JSON.parse(await p.evaluate('Module.UTF8ToString(Module._hk_web_state())'));
    const record = async (p) => p.evaluate('Module.UTF8ToString(Module._hk_web_export())');
    const before = sum(resources(await record(a)));
    const target = [3.3, -2.5];
    const stick = { x: 120, y: 700 };
    await a.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...stick, id: 1 }] });
    for (let i = 0; i < 80; i++) {
      const pos = (await state(a)).objects.find((o) => o.path === 'Character').position;
      const dx = target[0] - pos[0], dz = target[1] - pos[2], d = Math.hypot(dx, dz);
      if (d < 1.4) break;
      await a.send('Input.dispatchTouchEvent',
                   { type: 'touchMove', touchPoints: [{ x: stick.x + 50 * dx / d, y: stick.y - 50 * dz / d, id: 1 }] });
      await sleep(50);
    }
    await a.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    let harvested = before;
    for (let i = 0; i < 100 && harvested <= before; i++) {
      await sleep(100);
      harvested = sum(resources(await record(a)));
    }
    check('standing at the wheat harvests it', harvested > before, `resources ${before} -> ${harvested}`);
    let stored = null;
    const t0 = Date.now();
    while (Date.now() - t0 < 3000 && sum(resources(stored)) < harvested) {
      stored = await a.evaluate(STORED_RECORD);
      await sleep(100);
    }
    check('the harvest reaches the storage without a pause', sum(resources(stored)) >= harvested,
          `${Date.now() - t0} ms after it was counted`);

    // A crash-like end right after another strike: reload at once, nothing hidden first.
    const more = harvested;
    for (let i = 0; i < 60 && harvested <= more; i++) {
      await sleep(50);
      harvested = sum(resources(await record(a)));
    }
    await reload(a, 'the reloaded game');
    const kept = sum(resources(await record(a)));
    check('a reload at once keeps the harvest', kept >= harvested, `resources ${harvested} before, ${kept} after`);

    // A second tab: it waits with a plain message, loads no game and writes nothing.
    const b = await openPage(browser.cdp, { newTab: true });
    await b.send('Page.navigate', { url });
    await b.waitFor(`!document.getElementById('hk-screen').hidden`, 'the second tab\'s message');
    await sleep(1500);
    const [message, loaded] = await b.evaluate(`[document.getElementById('hk-screen-title').textContent,
                                                 !!(window.Module && Module.hkStorageRead !== undefined)]`);
    if (process.env.HK_APP_SHOTS) {
      fs.mkdirSync(process.env.HK_APP_SHOTS, { recursive: true });
      const shot = await b.send('Page.captureScreenshot', { format: 'png' });
      fs.writeFileSync(path.join(process.env.HK_APP_SHOTS, 'second-tab.png'), Buffer.from(shot.data, 'base64'));
    }
    check('a second tab says the game is open in another tab', /open in another tab/.test(message) && !loaded,
          `${message}${loaded ? '; but it loaded the game' : ''}`);
    // The player chooses this tab: the first one saves, stops and never writes again.
    const writesA = await a.evaluate('Module.hkStorageWrites');
    await b.evaluate(`document.getElementById('hk-screen-button').click(); true`);
    await b.waitFor('window.Module && Module.hkFirstFrameMs !== undefined', 'the second tab\'s game');
    await a.waitFor(`/playing in another tab/.test(document.getElementById('hk-screen-title').textContent)`,
                    'the first tab to give way');
    const writesAfter = await a.evaluate('Module.hkStorageWrites');
    await a.evaluate(`Module.hkFileReplaced('/save/GameData.json'); Module.hkFlushStorage(); true`);
    await sleep(1200);
    const writesLater = await a.evaluate('Module.hkStorageWrites');
    check('"play here instead" moves the game; the old tab never writes again', writesLater === writesAfter,
          `old tab's writes ${writesA}, ${writesAfter} when it gave way, ${writesLater} a moment later`);
    await browser.cdp.send('Target.closeTarget', { targetId: a.targetId });

    // Site data cleared under the page: the next save reopens the storage and lands.
    const p = b;
    await p.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
    await p.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    await sleep(300);
    const cleared = await p.evaluate(STORED_RECORD);
    await p.evaluate('Module._hk_web_hide(1); Module._hk_web_hide(0); true');
    let after = null;
    for (let i = 0; i < 50 && !after; i++) {
      await sleep(100);
      after = await p.evaluate(STORED_RECORD);
    }
    const told = await p.evaluate(`!document.getElementById('hk-storage').hidden`);
    check('storage cleared under the page: the next save lands', !cleared && !!after,
          `${cleared ? 'not cleared' : 'cleared'}; ${after ? 'saved again' : told ? 'the player was told' : 'silent failure'}`);

    // Storage that cannot be opened again at all: the player is told, and told no more once a
    // save lands again.
    await p.evaluate(`window.hkOpen = IDBFactory.prototype.open;
                      IDBFactory.prototype.open = function () { throw new DOMException('refused', 'UnknownError'); }; true`);
    await p.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    await sleep(300);
    await p.evaluate('Module._hk_web_hide(1); Module._hk_web_hide(0); true');
    await p.waitFor(`!document.getElementById('hk-storage').hidden`, 'the message that progress cannot be saved');
    const warning = await p.evaluate(`document.getElementById('hk-storage').textContent`);
    await p.evaluate(`IDBFactory.prototype.open = window.hkOpen; Module.hkFileReplaced('/save/GameData.json'); true`);
    await p.waitFor(`document.getElementById('hk-storage').hidden`, 'the message to go once saving works');
    check('storage that cannot be reopened: the player is told plainly', /cannot be saved/.test(warning), warning);

    // Export, then a bad file: refused with a message, the game and the save as they were.
    const exported = await record(p);
    const savedBefore = await p.evaluate(STORED_RECORD);
    const badOk = await p.evaluate(`hkApp.importText('{"levelNumber": "many"}')`);
    await sleep(300);
    const [notice, frames] = await p.evaluate(`[document.getElementById('hk-notice').textContent, Module.hkFirstFrameMs]`);
    const t1 = await p.evaluate('(async () => { const s = JSON.parse(Module.UTF8ToString(Module._hk_web_state())).time; ' +
                                'await new Promise((r) => setTimeout(r, 300)); ' +
                                'return JSON.parse(Module.UTF8ToString(Module._hk_web_state())).time > s; })()');
    check('a bad save file is refused with a message, nothing lost',
          !badOk && /not a Harvest Keep save/.test(notice) && t1 && (await record(p)) === exported &&
          (await p.evaluate(STORED_RECORD)) === savedBefore, notice);
    void frames;
    // A good one: the game starts again from it.
    const imported = JSON.parse(exported);
    imported.resourcesCount = imported.resourcesCount.map((n, i) => n + 10 + i);
    await p.evaluate('window.hkOldDocument = true');
    await p.evaluate(`hkApp.importText(${JSON.stringify(JSON.stringify(imported))})`);
    await p.waitFor(`!window.hkOldDocument && window.Module && Module.hkFirstFrameMs !== undefined && Module.hkStorageRead &&
                     JSON.parse(Module.UTF8ToString(Module._hk_web_export())).resourcesCount[5] === ${imported.resourcesCount[5]}`,
                    'the game to start from the imported save');
    check('an exported save imported back is played from', true, `resources ${imported.resourcesCount.join(',')}`);

    // Offline: the service worker has kept this build; with the server gone the game starts.
    await p.waitFor(`navigator.serviceWorker.controller && caches.keys().then((k) => k.length)`, 'the service worker');
    await p.waitFor(`(async () => { const k = await caches.keys(); const c = await caches.open(k[0]);
                       return (await c.keys()).length >= 9; })()`, 'the cache to fill');
    await server.stop();
    await p.send('Network.enable');
    await p.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await reload(p, 'the game offline');
    const t2 = await p.evaluate('(async () => { const s = JSON.parse(Module.UTF8ToString(Module._hk_web_state())).time; ' +
                                'await new Promise((r) => setTimeout(r, 500)); ' +
                                'return JSON.parse(Module.UTF8ToString(Module._hk_web_state())).time > s; })()');
    check('offline after one visit, the game starts and plays', t2);

    // A new build served: the next load fetches it in the background, the one after runs it.
    fs.cpSync(site, scratch, { recursive: true });
    const page = path.join(scratch, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>', '<meta name="hk-build" content="2"><title>'));
    const worker = path.join(scratch, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = "([0-9a-f]+)"/, 'const VERSION = "$1-2"'));
    for (const f of ['index.html', 'sw.js']) fs.rmSync(path.join(scratch, f + '.gz'), { force: true });
    await p.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server = await serveWeb(scratch, port);
    await reload(p, 'the old build once more');
    await p.waitFor(`caches.keys().then((k) => k.length === 1 && k[0].endsWith('-2'))`, 'the new build\'s cache');
    await reload(p, 'the new build');
    const build = await p.evaluate(`document.querySelector('meta[name=hk-build]')?.content || ''`);
    check('a new build served is the one that starts next', build === '2', build ? 'build 2' : 'still the old page');
  } catch (e) {
    check('app test ran', false, e.message);
    if (browser.log()) console.log(browser.log().split('\n').slice(-8).join('\n'));
  } finally {
    await browser.close();
    await server.stop().catch(() => {});
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
