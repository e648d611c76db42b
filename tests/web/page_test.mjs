// node tests/web/page_test.mjs SITE_DIR
// The page around the web game, in headless Chromium served from 127.0.0.1: its manifest
// parses; after one visit it starts with the network cut, keeping the save and the one-tab
// rule, and a new build replaces the kept files whole; a download of the script, the
// WebAssembly or the data that fails (a cut connection, a 404, a hang) is named within 10 s
// with a button that tries again; and sound, held back until a gesture, starts on the first
// tap even when that tap plays nothing. Leaves page-*.png beside SITE_DIR to look at.
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, sleep } from './chromium.mjs';
import { asPhone, endChecks, makeChecks, screenshot, serveFolder, storeSave, touch } from './game_page.mjs';

const dir = path.resolve(process.argv[2] ?? 'build-web/site');
const shots = path.dirname(dir);  // outside the site, which must hold nothing else
const checks = makeChecks();
const { check } = checks;

// ---- a server on 127.0.0.1 only, which can stop and whose build can change ----
const network = { nextBuild: false };
const workerVersion = /var version = '([^']*)'/;
// A new build differs from this one in its worker's version, as every build's files do.
const server = await serveFolder(dir, (name, file) =>
  network.nextBuild && name === 'service_worker.js'
    ? fs.readFileSync(file, 'utf8').replace(workerVersion, "var version = '$1-next'") : null);
const url = server.url;
// The worker the build wrote: its version and the files it keeps.
const workerFile = path.join(dir, 'service_worker.js');
const worker = fs.existsSync(workerFile) ? fs.readFileSync(workerFile, 'utf8') : '';
const version = worker.match(workerVersion)?.[1];

// ---- the game in a tab ----
const state = async (tab) => JSON.parse(await tab.evaluate('UTF8ToString(Module._vorlin_state())'));
const load = async (tab) => {
  await tab.send('Page.navigate', { url });
  await tab.waitFor('Module.firstFrameMs !== undefined', 'the first frame');
};
const inMenu = async (tab) => {
  const first = (await state(tab)).frame;
  await tab.waitFor(`JSON.parse(UTF8ToString(Module._vorlin_state())).frame >= ${first + 30}`, 'frames drawn');
  return (await state(tab)).GEN > 0.5;
};
const cover = (tab) => tab.evaluate(`(() => {
  try {
    return { message: document.getElementById('message').textContent,
             detail: document.getElementById('detail').hidden ? '' : document.getElementById('detail').textContent,
             retry: !document.getElementById('retry').hidden };
  } catch (e) {
    return { retry: false };  // the page is still on its way
  } })()`);
const servedFiles = (worker.match(/var files = '([^']*)'/)?.[1].split(';') ?? []).sort();
// The caches the page's origin holds, and which of the build's files each has (read without
// opening a cache, which would make one that a worker has just deleted).
const keptFiles = (tab) => tab.evaluate(`(async () => {
  const kept = {};
  for (const cacheName of await caches.keys()) {
    kept[cacheName] = [];
    for (const file of ${JSON.stringify(servedFiles)})
      if (await caches.match(file, { cacheName })) kept[cacheName].push(file);
  }
  return kept;
})()`);

const browser = launchChromium();
let error = null;
try {
  // ---- the manifest ----
  // The browser's own profile: a context of its own is private, and a private page cannot be
  // installed.
  const tab = await browser.openTab();
  await asPhone(tab);
  await load(tab);
  const manifest = await tab.send('Page.getAppManifest');
  const parsed = manifest.data ? JSON.parse(manifest.data) : {};
  check(manifest.url.endsWith('/manifest.webmanifest') && manifest.errors.length === 0 &&
        parsed.name === 'Vorlin' && parsed.orientation === 'portrait',
        `the manifest parses without errors (${JSON.stringify(manifest.errors)})`);
  const icons = (parsed.icons ?? []).map((icon) => icon.sizes).join(' ');
  check(/192x192/.test(icons) && /512x512/.test(icons), `the manifest has the icons browsers ask for (${icons})`);
  const { installabilityErrors } = await tab.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
        `the game can be installed (${installabilityErrors.map((e) => e.errorId).join(', ')})`);

  // ---- after one visit the game's files are kept, under the build's version ----
  let kept = {};
  for (const start = Date.now(); Date.now() - start < 20000; await sleep(200)) {
    kept = await keptFiles(tab);
    if ((kept[`vorlin-${version}`] ?? []).length === servedFiles.length) break;
  }
  check(version && JSON.stringify(kept) === JSON.stringify({ [`vorlin-${version}`]: servedFiles }),
        `the first visit keeps every file of the build, under its version (${JSON.stringify(kept)})`);

  // ---- a new build replaces the kept files whole ----
  network.nextBuild = true;
  await load(tab);
  // The browser looks for a new worker on its own now and then; here, at once.
  await tab.evaluate('navigator.serviceWorker.getRegistration().then((kept) => kept?.update())');
  for (const start = Date.now(); Date.now() - start < 20000; await sleep(200)) {
    kept = await keptFiles(tab);
    if (!kept[`vorlin-${version}`] && (kept[`vorlin-${version}-next`] ?? []).length === servedFiles.length) break;
  }
  check(version && JSON.stringify(kept) === JSON.stringify({ [`vorlin-${version}-next`]: servedFiles }),
        `a new build keeps its files anew and drops the old ones (${Object.keys(kept)})`);
  network.nextBuild = false;

  // ---- with the network cut, the game starts from the kept files ----
  // A save with 1000 coins, as an earlier game left it, which the reload without a network
  // must read.
  await storeSave(tab, 1000);
  server.cut();  // the network gone: every connection is refused
  const started = await load(tab).then(() => inMenu(tab), () => false);
  check(started, 'with the network cut, a reload draws the menu');
  if (started) {
    const offline = await state(tab);
    check(offline.COINS === 1000 && !(await tab.evaluate('Module.storageFailure')),
          `offline, the save is read and kept as before (coins ${offline.COINS})`);
    await screenshot(tab, shots, 'page-offline.png');
    const other = await browser.openTab();
    await other.send('Page.navigate', { url });
    await other.waitFor('!document.getElementById("play-here").hidden', 'the offer to play in the second tab');
    check(/open in another tab/.test((await cover(other)).message), 'offline, a second tab still waits for the first');
    await other.close();
  }
  await server.restore();
  await tab.close();

  // ---- a download that fails is named, with a way to try again ----
  for (const file of ['vorlin.js', 'vorlin.wasm', 'vorlin.data']) {
    for (const [how, answer] of [
      ['cut', (send, requestId) => send('Fetch.failRequest', { requestId, errorReason: 'ConnectionReset' })],
      ['404', (send, requestId) => send('Fetch.fulfillRequest', { requestId, responseCode: 404, responseHeaders: [], body: '' })],
      ['hang', () => {}],
    ]) {
      const page = await browser.openTab(await browser.newContext());
      await asPhone(page);
      let failedAt = null;
      page.on('Fetch.requestPaused', ({ requestId }) => {
        failedAt = Date.now();
        answer(page.send, requestId);
      });
      await page.send('Fetch.enable', { patterns: [{ urlPattern: `*/${file}` }] });
      await page.send('Page.navigate', { url });
      let said = { retry: false };
      for (const start = Date.now(); Date.now() - start < 20000 && !said.retry; await sleep(100))
        said = await cover(page);
      const seconds = failedAt && (Date.now() - failedAt) / 1000;
      check(said.retry && said.message.includes(file) && seconds < 10,
            `${how} on ${file}: the page says so after ${seconds?.toFixed(1)} s ("${said.message}" "${said.detail}")`);
      await screenshot(page, shots, `page-failed-${file.replace('.', '-')}-${how}.png`);
      await page.send('Fetch.disable');
      if (said.retry) {
        const box = await page.evaluate(`(() => { const r = document.getElementById('retry').getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()`);
        await touch(page, box);
        await page.waitFor('Module.firstFrameMs !== undefined', 'the game after trying again', 20);
        check(await inMenu(page), `${how} on ${file}: trying again starts the game`);
      }
      await page.close();
    }
  }

  // ---- sound waits for a gesture, and the first tap gives it ----
  const quiet = await browser.openTab(await browser.newContext());
  await asPhone(quiet);
  await load(quiet);
  await inMenu(quiet);
  const sound = () => quiet.evaluate('AL.currentCtx ? AL.currentCtx.audioCtx.state : "no device"');
  const before = await sound();
  // The view's top, above the title, where nothing answers a tap; a tap on the view gets no
  // mouse events after it, which would count as a gesture of their own.
  const view = await quiet.evaluate('(() => { const r = Module.canvas.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; })()');
  await touch(quiet, { x: view.x + view.w / 2, y: view.y + view.h * 0.05 });
  await sleep(300);
  const after = await sound();
  check(before === 'suspended' && after === 'running',
        `the sound is held until a tap that plays nothing, then runs (${before}, then ${after})`);
  await quiet.close();
} catch (caught) {
  error = caught;
}
await endChecks({ browser, server, checks, error, what: 'page', passed: 'the page passed its checks' });
