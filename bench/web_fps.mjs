// The page's frame rate in headless Chromium on the software renderer, with a phone's metrics:
// frames drawn per second over a few seconds of the lobby, in portrait and landscape, and the
// drawing buffer's size at the end. Optionally saves a screenshot of each orientation.
//
//   node bench/web_fps.mjs SITE_DIR [--ratio 3] [--seconds 5] [--shots DIR] [--scene Lobby] [--size 390x844]
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, makeServer, openPage, sleep } from '../tests/web/cdp.mjs';

const args = process.argv.slice(2);
const opt = (name, dflt) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : dflt;
};
const site = path.resolve(args[0] || 'build/web/site');
const ratio = Number(opt('ratio', 3));
const seconds = Number(opt('seconds', 5));
const shots = opt('shots', '');
const scene = opt('scene', 'Lobby');
const [pw, ph] = opt('size', '390x844').split('x').map(Number);

const server = await makeServer(site).listen();
const browser = await launchBrowser();
try {
  const page = await openPage(browser.cdp);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  for (const [name, w, h] of [['portrait', pw, ph], ['landscape', ph, pw]]) {
    await page.send('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: ratio, mobile: true });
    await page.send('Page.navigate', { url: `http://127.0.0.1:${server.port}/index.html?scene=${encodeURIComponent(scene)}&seed=7` });
    await page.waitFor('window.Module && Module.hkFirstFrameMs !== undefined', 'the first frame');
    // The render scale settles from the first frames' times before the count starts.
    await sleep(3000);
    const result = await page.evaluate(`new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      function tick(now) {
        frames++;
        if (now - start < ${seconds * 1000}) requestAnimationFrame(tick);
        else resolve({ fps: frames / ((now - start) / 1000), buffer: [Module.canvas.width, Module.canvas.height] });
      }
      requestAnimationFrame(tick);
    })`);
    console.log(`${name} ${w}x${h} at ratio ${ratio}: ${result.fps.toFixed(1)} fps, drawing buffer ` +
                `${result.buffer.join('x')} (${(result.buffer[0] * result.buffer[1] / 1e6).toFixed(2)} Mpx)`);
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      const shot = await page.send('Page.captureScreenshot', { format: 'png' });
      fs.writeFileSync(path.join(shots, `${scene.toLowerCase().replace(/\s+/g, '-')}-${pw}-${name}.png`),
                       Buffer.from(shot.data, 'base64'));
    }
  }
} finally {
  await browser.close();
  await server.close();
}
