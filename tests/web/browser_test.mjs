// node tests/web/browser_test.mjs SITE_DIR
// Checks that the folder to publish (build-web/site) holds exactly the game's files, at most
// 3.0 MB once gzipped, then plays the web game in headless Chromium, served from 127.0.0.1
// out of that folder: at a phone's size the menu
// is drawn, sharp and fitted to the page; a tap on the hero starts a run; a reload in the
// middle of a run plays on from the kept save; a second tab waits, and taking over stops the
// first; a tab sent to the background pauses its run and keeps the save; the development keys
// do nothing; without IndexedDB, or with storage refusing, the game still plays; and at a
// desktop's size the view fits the window. Leaves
// browser-phone.png, browser-other-tab.png, browser-taken-over.png and browser-desktop.png in
// the folder above SITE_DIR to look at, and prints the time to the first frame.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, sleep } from './chromium.mjs';
import {
  asPhone, canvasBox, endChecks, makeChecks, screenshot, serveFolder, state, storeSave, touch, waitFrames,
} from './game_page.mjs';

const dir = path.resolve(process.argv[2] ?? 'build-web/site');
const shots = path.dirname(dir);  // outside the site, which must hold nothing else
const view = { w: 384 };
const pauseScreen = 1;  // MENU while a run is paused
const checks = makeChecks();
const { check } = checks;

// ---- the folder to publish: the build's list of its files, and a download of a third ----
const listFile = path.join(shots, 'site-files.txt');
const listed = fs.existsSync(listFile) ? fs.readFileSync(listFile, 'utf8').split('\n').filter(Boolean).sort() : [];
const present = fs.readdirSync(dir).sort();
check(present.join() === listed.join(), `the site holds exactly its ${listed.length} files (${present.join(', ')})`);
const mostGzipped = 3.0e6;
const gzipped = present.filter((f) => fs.statSync(path.join(dir, f)).isFile())
  .reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(dir, f))).length, 0);
check(gzipped <= mostGzipped, `the site is ${(gzipped / 1e6).toFixed(2)} MB gzipped, at most ${mostGzipped / 1e6}`);

const server = await serveFolder(dir);
const url = server.url;

// ---- the game in a tab ----
const shown = async (tab) => {
  await tab.waitFor('Module.firstFrameMs !== undefined', 'the first frame');
  return tab.evaluate('Module.firstFrameMs');
};
const load = async (tab) => {
  await tab.send('Page.navigate', { url });
  return shown(tab);
};
// The hero's centre in page pixels.
const heroOnPage = async (tab) => {
  const s = await state(tab), box = await canvasBox(tab);
  return { x: box.x + s.hero.x * box.w / view.w, y: box.y + (s.hero.y - s.view_top) * box.h / s.view_height };
};
const startRun = async (tab) => {
  await touch(tab, await heroOnPage(tab));
  await waitFrames(tab, 30);
  const s = await state(tab);
  return s.GEN < 0.5 && s.MENU === -1;
};
const key = async (tab, k) => {
  const code = k.toUpperCase().charCodeAt(0);
  const name = k === ' ' ? 'Space' : `Key${k.toUpperCase()}`;
  for (const type of ['keyDown', 'keyUp']) {
    await tab.send('Input.dispatchKeyEvent',
                   { type, key: k, code: name, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code });
    await sleep(50);
  }
};
const backKey = async (tab) => {
  for (const type of ['keyDown', 'keyUp']) {
    await tab.send('Input.dispatchKeyEvent',
                   { type, key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8, nativeVirtualKeyCode: 8 });
    await sleep(50);
  }
};
// The coins of the save the browser keeps, read from IndexedDB itself.
const storedCoins = (tab) => tab.evaluate(`new Promise((done) => {
  const open = indexedDB.open('/save');
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/SAV.sav');
    get.onsuccess = () => {
      open.result.close();
      const m = get.result && new TextDecoder().decode(get.result.contents).match(/"COINS":(\\d+)/);
      done(m ? Number(m[1]) : null);
    };
  };
})`);
const waitStoredCoins = async (tab, coins, what) => {
  for (const start = Date.now(); Date.now() - start < 10000; await sleep(100))
    if (await storedCoins(tab) === coins) return true;
  check(false, `${what}: IndexedDB holds ${await storedCoins(tab)} coins, not ${coins}`);
  return false;
};
const playHereOnPage = (tab) => tab.evaluate(`(() => {
  const r = document.getElementById('play-here').getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
const coverText = (tab) => tab.evaluate(
  'getComputedStyle(cover).display === "none" ? "" : document.getElementById("message").textContent');

const browser = launchChromium();
let error = null;
try {
  const tab = await browser.openTab();

  // ---- a phone ----
  await asPhone(tab);
  const firstFrameMs = await load(tab);
  console.log(`time to the first frame: ${firstFrameMs.toFixed(0)} ms`);
  // The page fetches the game's files itself, for its bar, and Emscripten takes them from it.
  // Counted by the page's own timeline, which the service worker's fetches are not part of.
  const fetched = await tab.evaluate(`['vorlin.js', 'vorlin.wasm', 'vorlin.data'].map((f) =>
    performance.getEntriesByType('resource').filter((e) => new URL(e.name).pathname === '/' + f).length)`);
  const barWidth = await tab.evaluate('document.querySelector("#bar div").style.width');
  check(fetched.every((n) => n === 1) && barWidth === '100%',
        `each of the game's files is downloaded once (${fetched}), and the bar counted them all (${barWidth})`);
  {  // in a browser of its own, where the game is not open yet
    let release;
    server.hold('.wasm', new Promise((done) => { release = done; }));
    const held = await browser.openTab(await browser.newContext());
    await asPhone(held);
    await held.send('Page.navigate', { url });
    await sleep(2000);  // the page, its script and the assets are in; the WebAssembly is not
    const waiting = await held.evaluate('document.querySelector("#bar div").style.width');
    release();
    server.hold('.wasm', null);
    await shown(held);
    check(parseFloat(waiting || '0') < 90, `while the WebAssembly is still coming the bar is short of full (${waiting})`);
    await held.close();
  }
  await waitFrames(tab, 90);  // the menu's black cover has faded and its buttons have sprung open

  const box = await canvasBox(tab);
  check(Math.abs(box.w - 390) < 1 && Math.abs(box.h - 844) < 1,
        `the view fills the phone's page (${box.w} x ${box.h})`);
  check(box.pixelW === 1170 && box.pixelH === 2532,
        `the canvas has a pixel per device pixel (${box.pixelW} x ${box.pixelH})`);

  // The hero may still sway on its ropes: a shot counts once it stood still around it.
  let shot, hero;
  for (let tries = 0; tries < 10; ++tries) {
    const before = await heroOnPage(tab);
    shot = await screenshot(tab, shots, 'browser-phone.png');
    hero = await heroOnPage(tab);
    if (Math.hypot(hero.x - before.x, hero.y - before.y) < 0.5) break;
  }
  const px = (x, y) => shot.pixel(Math.round(x * 3), Math.round(y * 3));  // from CSS pixels
  const colours = new Set();
  for (let y = box.y + 4; y < box.y + box.h - 4; y += 7)
    for (let x = box.x + 4; x < box.x + box.w - 4; x += 7) colours.add(px(x, y).join());
  check(colours.size > 200, `the menu is drawn in many colours (${colours.size})`);
  // In the menu the hero is a play button: a white triangle in its middle.
  const sign = px(hero.x + 4, hero.y);
  check(sign.every((c) => c > 200), `the hero shows the play sign (${sign})`);

  // ---- a tap on the hero starts a run ----
  check((await state(tab)).GEN > 0.5, 'the menu is up before the tap');
  check(await startRun(tab), 'the tap started a run');
  // Sound waits for a gesture, which the tap was.
  const audio = await tab.evaluate('AL.currentCtx ? AL.currentCtx.audioCtx.state : "no device"');
  check(audio === 'running', `the game's sound is running (${audio})`);

  // ---- the development keys do nothing in the browser ----
  await waitFrames(tab, 10);
  const before = await state(tab);
  for (const k of ['l', 'r', ' ']) await key(tab, k);
  await waitFrames(tab, 30);
  const after = await state(tab);
  check(after.GEN < 0.5 && after.room === before.room && after.hero.DEBUG_MOD === -1 && !after.dev_run &&
        await storedCoins(tab) === 0,
        `L, R and Space leave the run and the save alone (${after.room}, DEBUG_MOD ${after.hero.DEBUG_MOD})`);

  // ---- a reload in the middle of a run plays on from the kept save ----
  await storeSave(tab, 1000);
  await load(tab);
  await waitFrames(tab, 90);
  check(await startRun(tab), 'a run starts from the kept save');
  await load(tab);
  await waitFrames(tab, 10);
  const reloaded = await state(tab);
  check(reloaded.COINS === 1000, `after a reload in the run the save holds its 1000 coins (${reloaded.COINS})`);

  // ---- a second tab waits, says why, and may take the game over ----
  await waitFrames(tab, 60);
  check(await startRun(tab), 'a run starts in the first tab');
  const other = await browser.openTab();  // the first tab goes to the background
  await asPhone(other);
  await other.send('Page.navigate', { url });
  await other.waitFor('!document.getElementById("play-here").hidden', 'the offer to play in the second tab');
  const refusal = await coverText(other);
  check(/open in another tab/.test(refusal) && !(await other.evaluate('typeof Module.calledRun === "boolean"')),
        `the second tab says the game is open in another tab, and loads no game ("${refusal}")`);
  check(await storedCoins(other) === 1000, 'the first tab, sent to the background, kept the coins of its run');
  await screenshot(other, shots, 'browser-other-tab.png');
  await touch(other, await playHereOnPage(other));
  await shown(other);
  await waitFrames(other, 10);
  check((await state(other)).COINS === 1000, 'the tab that took over plays from the save the first one kept');
  const standDown = await coverText(tab);
  check(/playing in another tab/.test(standDown), `the first tab says the game plays in another tab ("${standDown}")`);

  // ---- the tab taken over stands still and writes nothing, whatever it is given ----
  await waitFrames(other, 90);
  check(await startRun(other), 'a run starts in the tab that took over');
  await tab.bringToFront();  // the second tab goes to the background, mid-run
  await screenshot(tab, shots, 'browser-taken-over.png');
  const paused = await state(other);
  check(paused.MENU === pauseScreen, `the run in the tab sent to the background is paused (MENU ${paused.MENU})`);
  await waitStoredCoins(other, 1000, 'the tab sent to the background kept the coins of its run');
  const frame = await tab.evaluate('JSON.parse(UTF8ToString(Module._vorlin_state())).frame');
  await backKey(tab);
  await touch(tab, { x: 195, y: 400 });
  await sleep(500);
  check(await tab.evaluate('JSON.parse(UTF8ToString(Module._vorlin_state())).frame') === frame,
        'the tab taken over stands still');

  // ---- playing there again takes the game back, from the save ----
  await tab.evaluate('window.leftBehind = true');
  await touch(tab, await playHereOnPage(tab));
  await tab.waitFor('!window.leftBehind && Module.firstFrameMs !== undefined', 'the first tab playing again');
  await waitFrames(tab, 10);
  check((await state(tab)).COINS === 1000 && /playing in another tab/.test(await coverText(other)),
        'the first tab plays again from the save, and the second stands down');
  await other.close();
  await sleep(500);
  check(await storedCoins(tab) === 1000, 'the tab taken over wrote nothing, up to its close');
  await tab.close();

  // ---- without storage, or with storage refusing, the game plays from memory and says so ----
  for (const [what, source] of [
    ['no IndexedDB', 'Object.defineProperty(window, "indexedDB", { get: () => undefined });'],
    ['IndexedDB denied', 'Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("denied", "SecurityError"); } });'],
    ['a write over the quota', 'IDBObjectStore.prototype.put = function () { throw new DOMException("full", "QuotaExceededError"); };'],
    ['a write abandoned', 'IDBTransaction.prototype.commit = function () { this.abort(); };'],
  ]) {
    const bare = await browser.openTab(await browser.newContext());
    await bare.send('Page.addScriptToEvaluateOnNewDocument', { source });
    await asPhone(bare);
    await load(bare);
    await waitFrames(bare, 90);
    await screenshot(bare, shots, `browser-storage-${what.replaceAll(' ', '-')}.png`);  // the menu's notice
    const ran = await startRun(bare);
    await backKey(bare);  // the pause screen, then home: the room left writes the save
    await waitFrames(bare, 10);
    await backKey(bare);
    await waitFrames(bare, 90);
    const again = await startRun(bare);  // and the game plays on from the save in memory
    const s = await state(bare);
    const failure = await bare.evaluate('Module.storageFailure');
    check(ran && again && s.GEN < 0.5 && failure,
          `with ${what} the game plays on from memory (${s.room}) and tells of it ("${failure}")`);
    await bare.close();
  }

  // ---- a store that cannot be read back is never written over ----
  const kept = await browser.openTab(await browser.newContext());
  await asPhone(kept);
  await load(kept);
  await waitFrames(kept, 90);
  await storeSave(kept, 1000);
  await load(kept);
  await waitFrames(kept, 90);
  await startRun(kept);
  await waitStoredCoins(kept, 1000, 'a save with 1000 coins is stored');
  await kept.send('Page.addScriptToEvaluateOnNewDocument',
                  { source: 'IDBObjectStore.prototype.getAll = function () { throw new DOMException("broken", "UnknownError"); };' });
  await load(kept);
  await waitFrames(kept, 90);
  const unread = await state(kept);
  check(await startRun(kept), `with the save unreadable the game plays from a new one (coins ${unread.COINS})`);
  await backKey(kept);  // the pause screen, then home: the room left would write the save
  await waitFrames(kept, 10);
  await backKey(kept);
  await waitFrames(kept, 60);
  check(await storedCoins(kept) === 1000 && await kept.evaluate('Module.storageFailure') === 'UnknownError',
        'the save that could not be read back is still stored, untouched, and the failure is told');
  await kept.close();

  // ---- a desktop window: 1280 x 800, no touch ----
  const desk = await browser.openTab();
  await desk.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
  await load(desk);
  await waitFrames(desk, 90);
  const deskBox = await canvasBox(desk);
  check(Math.abs(deskBox.h - 800) < 1 && Math.abs(deskBox.w - 600) < 1 && Math.abs(deskBox.x - 340) < 1,
        `the view fills the window's height, centred (${deskBox.w} x ${deskBox.h} at ${deskBox.x})`);
  check(!(await desk.evaluate('Module.storageFailure')), 'with IndexedDB there, storage fails nowhere');
  const page_bg = (await screenshot(desk, shots, 'browser-desktop.png')).pixel(2, 400);
  check(page_bg.join() === '48,16,48', `the page around the view is the shaft's colour, as the desktop's bands are (${page_bg})`);
  // A mouse click on the hero starts a run too, at the desktop's scale.
  const aim = await heroOnPage(desk);
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
    await desk.send('Input.dispatchMouseEvent', { type, x: aim.x, y: aim.y, button: 'left', clickCount: 1 });
    await sleep(80);
  }
  await waitFrames(desk, 30);
  check((await state(desk)).GEN < 0.5, 'a click on the hero started a run');

  // ---- a browser without WebGL is told so, instead of a blank page ----
  await desk.send('Page.addScriptToEvaluateOnNewDocument',
                  { source: 'HTMLCanvasElement.prototype.getContext = () => null;' });
  await desk.send('Page.navigate', { url });
  await desk.waitFor('document.readyState === "complete"', 'the page without WebGL');
  const said = await desk.evaluate('document.getElementById("message").textContent');
  check(/needs WebGL/.test(said) && !(await desk.evaluate('typeof Module.calledRun === "boolean"')),
        `without WebGL the page says so and loads no game ("${said}")`);
  await screenshot(desk, shots, 'browser-no-webgl.png');
} catch (caught) {
  error = caught;
}
await endChecks({ browser, server, checks, error, what: 'browser', passed: 'the web game passed its browser checks' });
