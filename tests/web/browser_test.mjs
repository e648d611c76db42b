// node tests/web/browser_test.mjs BUILD_WEB_DIR
// Plays the web game in headless Chromium, served from 127.0.0.1: at a phone's size the menu
// is drawn, sharp and fitted to the page; a tap on the hero starts a run; a reload keeps the
// save; and at a desktop's size the view fits the window. Leaves browser-phone.png and
// browser-desktop.png in BUILD_WEB_DIR to look at, and prints the time to the first frame.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { decodePng } from './png.mjs';

const dir = path.resolve(process.argv[2] ?? 'build-web');
const view = { w: 384, h: 512 };
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// ---- a static server on 127.0.0.1 only ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const name = path.join(dir, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
  const file = name.endsWith(path.sep) ? path.join(name, 'index.html') : name;
  if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/`;

// ---- Chromium, spoken to over the DevTools protocol on a pipe ----
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlin-chromium-'));
const browser = spawn('chromium', [
  '--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--autoplay-policy=user-gesture-required', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let chromiumLog = '';
browser.stderr.on('data', (d) => { chromiumLog += d; });
let nextId = 1, buffered = '';
const pageLog = [];
const pending = new Map();
browser.stdio[4].on('data', (chunk) => {
  buffered += chunk;
  let end;
  while ((end = buffered.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (message.method === 'Runtime.consoleAPICalled')
      pageLog.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
    else if (message.method === 'Runtime.exceptionThrown')
      pageLog.push(message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text);
    const waiter = pending.get(message.id);
    if (!waiter) continue;
    pending.delete(message.id);
    if (message.error) waiter.fail(new Error(`${waiter.method}: ${message.error.message}`));
    else waiter.done(message.result);
  }
});
const send = (method, params = {}, sessionId) => new Promise((done, fail) => {
  const id = nextId++;
  pending.set(id, { done, fail, method });
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
});

let session;
const page = (method, params) => send(method, params, session);
const evaluate = async (expression) => {
  const { result, exceptionDetails } = await page('Runtime.evaluate', { expression, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
};
const waitFor = async (expression, what, seconds = 60) => {
  for (const start = Date.now(); Date.now() - start < seconds * 1000; await sleep(100))
    if (await evaluate(`(() => { try { return !!(${expression}); } catch (e) { return false; } })()`)) return;
  throw new Error(`timed out waiting for ${what}`);
};
const state = async () => JSON.parse(await evaluate('UTF8ToString(Module._vorlin_state())'));
const waitFrames = async (frames) => {
  const until = (await state()).frame + frames;
  await waitFor(`JSON.parse(UTF8ToString(Module._vorlin_state())).frame >= ${until}`, `frame ${until}`);
};
const canvasBox = () => evaluate(`(() => { const c = Module.canvas, r = c.getBoundingClientRect();
  return { x: r.left, y: r.top, w: r.width, h: r.height, pixelW: c.width, pixelH: c.height }; })()`);
const load = async () => {
  await page('Page.navigate', { url });
  await waitFor('Module.firstFrameMs !== undefined', 'the first frame');
  return evaluate('Module.firstFrameMs');
};
const screenshot = async (file) => {
  const { data } = await page('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(data, 'base64');
  fs.writeFileSync(path.join(dir, file), bytes);
  return decodePng(bytes);
};
// The hero's centre in page pixels.
const heroOnPage = async () => {
  const s = await state(), box = await canvasBox();
  return { x: box.x + s.hero.x * box.w / view.w, y: box.y + (s.hero.y - s.view_top) * box.h / view.h };
};

try {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  ({ sessionId: session } = await send('Target.attachToTarget', { targetId, flatten: true }));
  await page('Page.enable');
  await page('Runtime.enable');

  // ---- a phone: 390 x 844 CSS pixels at 3 device pixels each, touch only ----
  await page('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  const firstFrameMs = await load();
  console.log(`time to the first frame: ${firstFrameMs.toFixed(0)} ms`);
  await waitFrames(90);  // the menu's black cover has faded and its buttons have sprung open

  const box = await canvasBox();
  check(Math.abs(box.w - 390) < 1 && Math.abs(box.h - 520) < 1,
        `the view fills the phone's width at the view's shape (${box.w} x ${box.h})`);
  check(box.pixelW === 1170 && box.pixelH === 1560,
        `the canvas has a pixel per device pixel (${box.pixelW} x ${box.pixelH})`);

  const shot = await screenshot('browser-phone.png');
  const px = (x, y) => shot.pixel(Math.round(x * 3), Math.round(y * 3));  // from CSS pixels
  const colours = new Set();
  for (let y = box.y + 4; y < box.y + box.h - 4; y += 7)
    for (let x = box.x + 4; x < box.x + box.w - 4; x += 7) colours.add(px(x, y).join());
  check(colours.size > 200, `the menu is drawn in many colours (${colours.size})`);
  // In the menu the hero is a play button: a white triangle in its middle.
  const hero = await heroOnPage();
  const sign = px(hero.x + 4, hero.y);
  check(sign.every((c) => c > 200), `the hero shows the play sign (${sign})`);
  const page_bg = px(2, box.y + box.h + 20);
  check(page_bg.join() === '20,18,28', `the page around the view is the page's colour (${page_bg})`);

  // ---- a tap on the hero starts a run ----
  check((await state()).GEN > 0.5, 'the menu is up before the tap');
  await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: hero.x, y: hero.y }] });
  await sleep(80);
  await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(30);
  const started = await state();
  check(started.GEN < 0.5 && started.MENU === -1, `the tap started a run (GEN ${started.GEN}, MENU ${started.MENU})`);
  // Headless Chromium lets sound start without a gesture, so this shows only that the game
  // has a sound device in the browser, playing.
  const audio = await evaluate('AL.currentCtx ? AL.currentCtx.audioCtx.state : "no device"');
  check(audio === 'running', `the game's sound is running (${audio})`);

  // ---- a reload keeps the save: L gives 1000 coins, R restarts, and leaving the room saves ----
  const key = (type, k, code) => page('Input.dispatchKeyEvent',
    { type, key: k, code: `Key${k.toUpperCase()}`, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code });
  await evaluate('Module.onPersisted = () => { Module.persisted = (Module.persisted || 0) + 1; }');
  for (const [k, code] of [['l', 76], ['r', 82]]) {
    await key('keyDown', k, code);
    await sleep(50);
    await key('keyUp', k, code);
    await waitFrames(5);
  }
  await waitFrames(60);  // the restart's fade leaves the room
  await waitFor('Module.persisted > 0', 'the save to reach IndexedDB');
  const coins = (await state()).COINS;
  check(coins === 1000, `the development key gave 1000 coins (${coins})`);
  await load();
  await waitFrames(10);
  const reloaded = await state();
  check(reloaded.COINS === 1000, `after a reload the save still holds 1000 coins (${reloaded.COINS})`);

  // ---- a desktop window: 1280 x 800, no touch ----
  await page('Emulation.setTouchEmulationEnabled', { enabled: false });
  await page('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
  await load();
  await waitFrames(90);
  const desk = await canvasBox();
  check(Math.abs(desk.h - 800) < 1 && Math.abs(desk.w - 600) < 1 && Math.abs(desk.x - 340) < 1,
        `the view fills the window's height, centred (${desk.w} x ${desk.h} at ${desk.x})`);
  await screenshot('browser-desktop.png');
  // A mouse click on the hero starts a run too, at the desktop's scale.
  const aim = await heroOnPage();
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
    await page('Input.dispatchMouseEvent', { type, x: aim.x, y: aim.y, button: 'left', clickCount: 1 });
    await sleep(80);
  }
  await waitFrames(30);
  check((await state()).GEN < 0.5, 'a click on the hero started a run');

  // ---- a browser without WebGL is told so, instead of a blank page ----
  await page('Page.addScriptToEvaluateOnNewDocument',
             { source: 'HTMLCanvasElement.prototype.getContext = () => null;' });
  await page('Page.navigate', { url });
  await waitFor('document.readyState === "complete"', 'the page without WebGL');
  const said = await evaluate('document.getElementById("message").textContent');
  check(/needs WebGL/.test(said) && !(await evaluate('typeof Module.calledRun === "boolean"')),
        `without WebGL the page says so and loads no game ("${said}")`);
  await screenshot('browser-no-webgl.png');
} catch (error) {
  check(false, error.message);
  console.log(chromiumLog.split('\n').slice(-20).join('\n'));
} finally {
  const exited = new Promise((done) => browser.once('exit', done));
  browser.kill();
  await exited;
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  console.log('the page said:\n  ' + pageLog.join('\n  '));
  console.log(`${failures.length} browser check(s) failed`);
  process.exit(1);
}
console.log('the web game passed its browser checks');
