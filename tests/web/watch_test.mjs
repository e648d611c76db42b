// node tests/web/watch_test.mjs SITE_DIR NATIVE_GAME NATIVE_REPLAY
// Kept and shared runs watched in the web game, on a phone in headless Chromium served from
// 127.0.0.1, with runs the climbing player recorded in the native game (NATIVE_REPLAY):
// - a Time run's best kept in the browser's store: once a run of that mode ends, the game-over
//   screen's Download saves the kept file, which verifies natively (NATIVE_GAME --verify) byte
//   for byte, and its Watch plays it under the REPLAY mark to its score and back, leaving the
//   store byte for byte as it was;
// - a Classic run shared in the address (#replay=, base64url) plays to its score as the page
//   opens, and leaves the address without it; a cut or overlong link says why it cannot be
//   played, and the game plays on.
// Leaves watch-*.png beside SITE_DIR to look at.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, sleep } from './chromium.mjs';
import { asPhone, canvasBox, endChecks, makeChecks, screenshot, serveFolder, state, touch, waitFrames } from './game_page.mjs';

const dir = path.resolve(process.argv[2] ?? 'build-web/site');
const nativeGame = path.resolve(process.argv[3] ?? 'build/vorlin');
const nativeReplay = path.resolve(process.argv[4] ?? 'build/vorlin_native_replay');
const shots = path.dirname(dir);  // outside the site, which must hold nothing else
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlin-watch-'));
const gameOver = 0, timeMode = 1;  // MENU on the game-over screen; GAME_MODE of Time
const longestLink = 8000;          // characters after "#replay="
const checks = makeChecks();
const { check } = checks;

// The first of these seeds on which the native climbing player's run scores: even seeds climb
// Classic, odd ones Time.
const scoringRun = (seeds, name) => {
  for (const seed of seeds) {
    const file = path.join(work, `${name}.vorlin-replay`);
    const { score } = JSON.parse(execFileSync(nativeReplay, [String(seed), file], { encoding: 'utf8' }));
    if (score > 0) return { file, score, bytes: fs.readFileSync(file) };
  }
  throw new Error(`no ${name} run scored`);
};
const verify = (file) => {
  try {
    return JSON.parse(execFileSync(nativeGame, ['--verify', file], { encoding: 'utf8' }));
  } catch (e) {
    return e.stdout ? JSON.parse(e.stdout) : { valid: false, error: e.message };
  }
};

// Every file of the browser's store, by path, as hex.
const storedFiles = (tab) => tab.evaluate(`new Promise((done) => {
  const open = indexedDB.open('/save');
  open.onsuccess = () => {
    const files = open.result.transaction('FILE_DATA').objectStore('FILE_DATA'), kept = {};
    files.getAllKeys().onsuccess = (keys) => {
      files.getAll().onsuccess = (entries) => {
        keys.target.result.forEach((key, i) =>
          kept[key] = Array.from(entries.target.result[i].contents, (b) => b.toString(16).padStart(2, '0')).join(''));
        open.result.close();
        done(kept);
      };
    };
  };
})`);
const storeFiles = (tab, files) => tab.evaluate(`new Promise((done) => {
  const open = indexedDB.open('/save');
  open.onsuccess = () => {
    const writing = open.result.transaction('FILE_DATA', 'readwrite');
    for (const [name, hex] of Object.entries(${JSON.stringify(files)}))
      writing.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644,
        contents: new Uint8Array(hex.match(/../g).map((h) => parseInt(h, 16))) }, '/save/' + name);
    writing.oncomplete = () => { open.result.close(); done(true); };
  };
})`);
const hexOf = (text) => Buffer.from(text).toString('hex');

// A point of the current room's view, in page pixels, and one beside the menu anchor.
const onPage = async (tab, x, y) => {
  const s = await state(tab), box = await canvasBox(tab);
  return { x: box.x + x * box.w / 384, y: box.y + y * box.h / s.view_height };
};
const besideAnchor = async (tab, dx, dy) => {
  const s = await state(tab);
  return onPage(tab, 192 + dx, s.FMENU_Y - s.view_top + dy);
};
const marked = (s) => (s.instances.o_replay_mark ?? 0) > 0;
// Polls the watch from its start to its end: the highest score the watched run reached.
const watchToTheEnd = async (tab, seconds) => {
  let best = -1;
  const until = Date.now() + seconds * 1000;
  for (let s = await state(tab); marked(s) && Date.now() < until; s = await state(tab)) {
    best = Math.max(best, s.SCORE ?? -1);
    await sleep(30);
  }
  return { best, ended: !marked(await state(tab)) };
};
const drag = async (tab, from, to) => {
  await tab.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
  for (let step = 1; step <= 4; ++step) {
    await sleep(20);
    const at = { x: from.x + (to.x - from.x) * step / 4, y: from.y + (to.y - from.y) * step / 4 };
    await tab.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at] });
  }
  await tab.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
};
const loaded = (tab) => tab.waitFor('Module.firstFrameMs !== undefined', 'the first frame');
const notice = (tab) => tab.evaluate(`(() => { const n = document.getElementById('replay-notice');
  return n ? n.textContent : null; })()`);

const timeRun = scoringRun([1, 3, 5, 7, 9, 11], 'time');
const classicRun = scoringRun([4, 10, 16, 2, 6, 8], 'classic');
const server = await serveFolder(dir);
const url = server.url;
const browser = launchChromium();
let error = null;
try {
  // ---- a kept Time best: download it, then watch it from the game-over screen ----
  const tab = await browser.openTab(await browser.newContext());
  await asPhone(tab);
  await tab.send('Page.navigate', { url });
  await loaded(tab);
  // This page must not write its own save over the one put in its place as it goes.
  await tab.evaluate('Module.stopStoring(), true');
  await storeFiles(tab, {
    'SAV.sav': hexOf(`[MAIN]\nSAV={"TUTORIAL":-1,"TOP_SCORE_TIME":${timeRun.score}}\n`),
    'best-time.vorlin-replay': timeRun.bytes.toString('hex'),
  });
  await tab.send('Page.navigate', { url });
  await loaded(tab);
  await waitFrames(tab, 120);
  await touch(tab, await besideAnchor(tab, 98, 160));  // the mode switch's right end
  await tab.waitFor(`JSON.parse(UTF8ToString(Module._vorlin_state())).GAME_MODE === ${timeMode}`, 'Time mode', 10);
  await waitFrames(tab, 60);
  let s = await state(tab);
  await touch(tab, await onPage(tab, s.hero.x, s.hero.y - s.view_top));
  await waitFrames(tab, 60);
  // Time runs from the first rope: one drawn up from the hero, and the clock runs out.
  s = await state(tab);
  await drag(tab, await onPage(tab, s.hero.x, s.hero.y - s.view_top),
             await onPage(tab, s.hero.x - 20, s.hero.y - s.view_top - 130));
  await tab.waitFor(`(() => { const s = JSON.parse(UTF8ToString(Module._vorlin_state()));
    return s.MENU === ${gameOver} && s.instances.o_button_watch === 1 && s.FMENU_SCALE >= 1; })()`,
                    'the game-over screen of a Time run', 90);
  await waitFrames(tab, 30);
  s = await state(tab);
  check(s.instances.o_button_download === 1, 'the game-over screen offers the best run for download');
  await screenshot(tab, shots, 'watch-game-over.png');
  // Hidden, the page writes what the game holds: the player's own run is in the store.
  const writeAll = async () => {
    await tab.evaluate('Module._vorlin_interrupt(), Module.persistFiles(), true');
    await sleep(500);
  };
  await writeAll();
  const before = await storedFiles(tab);
  check(before['/save/best-time.vorlin-replay'] === timeRun.bytes.toString('hex'), 'the store keeps the best run');

  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  await tab.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await touch(tab, await besideAnchor(tab, 96, -34));
  const downloaded = path.join(downloads, 'best-time.vorlin-replay');
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await sleep(100);
  const bytes = fs.existsSync(downloaded) ? fs.readFileSync(downloaded) : Buffer.alloc(0);
  check(bytes.equals(timeRun.bytes), `Download saves the kept file byte for byte (${bytes.length} bytes)`);
  const line = verify(downloaded);
  check(line.valid && line.mode === 'time' && line.score === timeRun.score,
        `the downloaded run verifies natively (${JSON.stringify(line)})`);
  s = await state(tab);
  check(s.MENU === gameOver && !marked(s), 'the download leaves the game-over screen as it was');

  await touch(tab, await besideAnchor(tab, 96, -96));
  await waitFrames(tab, 30);
  s = await state(tab);
  check(marked(s), 'Watch plays the best run under the REPLAY mark');
  await screenshot(tab, shots, 'watch-replay.png');
  const watched = await watchToTheEnd(tab, 60);
  check(watched.ended && watched.best === timeRun.score,
        `the watched run reaches its score, ${timeRun.score} (${watched.best}), and ends`);
  await waitFrames(tab, 30);
  s = await state(tab);
  check(s.MENU === gameOver && s.instances.o_button_watch === 1, 'after the watch the game-over screen is back');
  check(JSON.stringify(await storedFiles(tab)) === JSON.stringify(before), 'the store is byte for byte as before the watch');
  // And hidden again, nothing of the watch is in what the game holds either.
  await writeAll();
  const after = await storedFiles(tab);
  const changed = Object.keys({ ...before, ...after }).filter((k) => before[k] !== after[k]);
  check(changed.length === 0, `written again, the store is as before the watch (changed: ${changed.join(', ')})`);
  await tab.close();

  // ---- a Classic run shared in the address ----
  const link = classicRun.bytes.toString('base64url');
  console.log(`a ${classicRun.bytes.length}-byte replay is a ${link.length}-character link`);
  const shared = await browser.openTab(await browser.newContext());
  await asPhone(shared);
  await shared.send('Page.navigate', { url: `${url}#replay=${link}` });
  await loaded(shared);
  await shared.waitFor(`JSON.parse(UTF8ToString(Module._vorlin_state())).instances.o_replay_mark === 1`,
                       'the shared run', 20);
  check(await shared.evaluate('location.hash') === '', 'the address no longer holds the replay');
  const sharedWatch = await watchToTheEnd(shared, 60);
  check(sharedWatch.ended && sharedWatch.best === classicRun.score,
        `the shared run plays to its score, ${classicRun.score} (${sharedWatch.best})`);
  await waitFrames(shared, 30);
  s = await state(shared);
  check(s.GEN === 1 && !marked(s), `then the game is at its menu (${s.room})`);
  await shared.close();

  // ---- links that cannot be played ----
  const bad = [['cut short', link.slice(0, link.length - 8), /cannot be played/],
               ['too long', 'A'.repeat(longestLink + 1), /more than a shared replay's 8000/]];
  for (const [what, value, said] of bad) {
    const page = await browser.openTab(await browser.newContext());
    await asPhone(page);
    await page.send('Page.navigate', { url: `${url}#replay=${value}` });
    await loaded(page);
    await waitFrames(page, 120);
    const text = await notice(page);
    check(text !== null && said.test(text), `a link ${what} says so (${text})`);
    if (what === 'cut short') await screenshot(page, shots, 'watch-bad-link.png');
    s = await state(page);
    check(s.GEN === 1 && !marked(s), `after a link ${what} the game plays on at its menu`);
    await page.close();
  }
} catch (caught) {
  error = caught;
}
fs.rmSync(work, { recursive: true, force: true });
await endChecks({ browser, server, checks, error, what: 'watch', passed: 'the web game passed its watch checks' });
