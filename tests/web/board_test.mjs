// node tests/web/board_test.mjs SITE_DIR
// The world board with both games on it. scripts/board.sh starts a board on 127.0.0.1 (a free
// port, its SQLite file in a temporary folder, the page's origin allowed); the desktop game
// plays the bot's Classic climb to a new best headless and posts it; the web game in headless
// Chromium, its settings.ini naming the board as a site would, sends the run that waited in
// its outbox (once: the outbox is empty after) and reads the boards on the card's World page; with the
// board gone the page says it can't reach it while the game plays on. Leaves browser-world.png
// and browser-world-unreachable.png beside SITE_DIR to look at.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, sleep } from './chromium.mjs';
import { canvasBox, endChecks, makeChecks, screenshot, serveFolder, state, waitFrames } from './game_page.mjs';

const dir = path.resolve(process.argv[2] ?? 'build-web/site');
const shots = path.dirname(dir);
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const game = path.join(root, 'build/vorlin');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlin-board-clients-'));
const checks = makeChecks();
const { check } = checks;
const view = { w: 384 };
const pastTutorial = '[MAIN]\nSAV={"TUTORIAL":-1}\n';

// The site's settings.ini names the board: its [board] section, the file's last, is written
// again at the same length inside the game's data package, as a site configures it.
let boardUrl = '';
const withBoard = (name, file) => {
  if (name !== 'vorlin.data') return null;
  const data = fs.readFileSync(file);
  const at = data.indexOf('[board]\n');
  const end = data.indexOf('\n', data.indexOf('url =', at)) + 1;
  const section = `[board]\nurl = ${boardUrl}\n;`;
  data.write(section.padEnd(end - at - 1, ' ') + '\n', at);
  return data;
};
const server = await serveFolder(dir, withBoard);
const origin = server.url.replace(/\/$/, '');

// ---- the board, through scripts/board.sh ----
const board = spawn(path.join(root, 'scripts/board.sh'), ['--port', '0', '--cors-origin', origin],
                    { env: { ...process.env, BOARD_DATA: path.join(work, 'board') }, stdio: ['ignore', 'pipe', 'pipe'] });
let boardSaid = '';
board.stdout.on('data', (d) => { boardSaid += d; });
board.stderr.on('data', (d) => { boardSaid += d; });
for (let i = 0; i < 3000 && !/listening on http:\/\/127\.0\.0\.1:\d+/.test(boardSaid); ++i) await sleep(100);
const port = Number((boardSaid.match(/listening on http:\/\/127\.0\.0\.1:(\d+)/) ?? [])[1]);
boardUrl = `http://127.0.0.1:${port}`;
const boardPage = async (name, player = '') =>
  (await fetch(`${boardUrl}/v1/boards/${name}${player ? `?around=${player}` : ''}`)).json();

// ---- the desktop game: the bot's Classic climb to a new best, posted as the game quits ----
const demoSave = path.join(root, 'tests/demos/classic_climb/save');
const assets = path.join(work, 'assets'), desktopSaves = path.join(work, 'desktop-saves');
const climbInput = path.join(work, 'climb.txt');
const made = spawnSync(path.join(root, 'build/vorlin-scoring-climb'), [demoSave, work, climbInput],
                       { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', ALSOFT_DRIVERS: 'null' } });
const [seed, frames] = made.stdout.trim().split(' ');
check(made.status === 0, `the bot climbed to a score (seed ${seed}, ${frames} frames) ${made.stderr.trim()}`);
fs.cpSync(path.join(root, 'build/assets'), assets, { recursive: true });
fs.writeFileSync(path.join(assets, 'settings.ini'), `[board]\nurl = ${boardUrl}\n`);
fs.cpSync(demoSave, desktopSaves, { recursive: true });
const climb = spawnSync(game, ['--headless', '--no-draw', '--seed', seed, '--frames', frames, '--input', climbInput,
                               '--save-dir', desktopSaves, '--assets', assets], { encoding: 'utf8' });
check(climb.status === 0, `the desktop game played the climb ${climb.stderr.trim()}`);
const desktopPlayer = fs.readFileSync(path.join(desktopSaves, 'board-player.txt'), 'utf8').trim();
const desktopBest = JSON.parse(fs.readFileSync(path.join(desktopSaves, 'SAV.sav'), 'utf8').split('SAV=')[1]).TOP_SCORE;
const classic = await boardPage('classic', desktopPlayer);
check(classic.you?.score === desktopBest && desktopBest > 0,
      `the desktop's best Classic run is ranked with its score (${JSON.stringify(classic.you)}, best ${desktopBest})`);

// ---- a run the web game could not send last time: the same climb played on a little longer ----
const webSaves = path.join(work, 'web-run-saves'), webRun = path.join(work, 'web.vorlin-replay');
fs.cpSync(demoSave, webSaves, { recursive: true });
const recorded = spawnSync(game, ['--headless', '--no-draw', '--seed', seed, '--frames', String(Number(frames) + 30),
                                  '--input', climbInput, '--save-dir', webSaves, '--record-replay', webRun],
                           { encoding: 'utf8' });
check(recorded.status === 0, `a run to wait in the browser recorded ${recorded.stderr.trim()}`);
const outboxFile = '/save/outbox-classic-0-0123456789abcdef.vorlin-replay';
const leaveInOutbox = (tab) => tab.evaluate(`new Promise((done) => {
  const open = indexedDB.open('/save');
  open.onsuccess = () => {
    const writing = open.result.transaction('FILE_DATA', 'readwrite'), store = writing.objectStore('FILE_DATA');
    store.put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(${JSON.stringify(pastTutorial)}) },
              '/save/SAV.sav');
    store.put({ timestamp: new Date(), mode: 0o100644,
                contents: Uint8Array.from(atob('${fs.readFileSync(webRun).toString('base64')}'), (c) => c.charCodeAt(0)) },
              '${outboxFile}');
    writing.oncomplete = () => { open.result.close(); done(true); };
  };
})`);
const storedNames = (tab) => tab.evaluate(`new Promise((done) => {
  const open = indexedDB.open('/save');
  open.onsuccess = () => {
    const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => { open.result.close(); done(keys.result); };
  };
})`);

// A click at a point of the view (its top at 0), through the canvas as the page shows it.
const click = async (tab, vx, vy) => {
  const s = await state(tab), box = await canvasBox(tab);
  const x = box.x + vx * box.w / view.w, y = box.y + vy * box.h / s.view_height;
  // Moved there first, as a mouse is: a press is taken where the pointer last moved to.
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
    await tab.send('Input.dispatchMouseEvent', { type, x, y, button: type === 'mouseMoved' ? 'none' : 'left', clickCount: 1 });
    await sleep(60);
  }
  await waitFrames(tab, 40);  // apart enough that the next click is no double click
};
const worldIs = (page, name) =>
  `(() => { const w = JSON.parse(UTF8ToString(Module._vorlin_state())).world_board;
            return w && w.page === '${page}' && w.board === '${name}'; })()`;

const browser = launchChromium();
let error = null;
try {
  const tab = await browser.openTab();
  await tab.send('Emulation.setDeviceMetricsOverride', { width: 600, height: 800, deviceScaleFactor: 1, mobile: false });
  await tab.send('Page.navigate', { url: server.url });
  await tab.waitFor('Module.firstFrameMs !== undefined', 'the first frame');
  await leaveInOutbox(tab);
  await tab.send('Page.navigate', { url: server.url });
  await tab.waitFor('Module.firstFrameMs !== undefined', 'the first frame after the reload');

  let onBoard = {};
  for (let i = 0; i < 100 && !(onBoard.of >= 2); ++i, await sleep(100)) onBoard = await boardPage('classic');
  check(onBoard.of === 2, `the run that waited in the browser's outbox is on the board beside the desktop's (${JSON.stringify(onBoard)})`);
  await waitFrames(tab, 30);
  check(!(await storedNames(tab)).includes(outboxFile), 'and it has left the outbox, not to be sent again');

  // ---- the World page on the card ----
  await waitFrames(tab, 90);  // the menu's buttons have sprung open
  const s = await state(tab);
  const boardButton = { x: view.w / 2 + 96, y: s.FMENU_Y + 96 - s.view_top };
  const has = async (kind) => ((await state(tab)).instances[kind] ?? 0) > 0;
  await click(tab, boardButton.x, boardButton.y);
  check(await has('o_button_leader'), 'the board button springs out its pair');
  await waitFrames(tab, 60);  // sprung out all the way
  await click(tab, boardButton.x + 48, boardButton.y + 29);  // the lower one: the leaderboards
  check(await has('o_board_screen'), 'the lower one opens the board card');
  const cardY = s.view_height / 2;
  await click(tab, view.w / 2 + 70, cardY - 134);  // the WORLD tab
  await tab.waitFor(`(() => { const w = JSON.parse(UTF8ToString(Module._vorlin_state())).world_board;
                              return w && w.board === 'daily' && w.page !== 'loading'; })()`, 'the daily board');
  check((await state(tab)).world_board.page === 'shown', 'the World page opens on the day\'s board');
  await click(tab, view.w / 2, cardY - 100);  // CLASSIC
  await tab.waitFor(worldIs('shown', 'classic'), 'the Classic board');
  const shownClassic = (await state(tab)).world_board;
  check(shownClassic.top.length === 2 && shownClassic.top.every((e) => e.score === desktopBest) &&
        shownClassic.you?.score === desktopBest,
        `it shows both games' runs, read from the board, the browser's own among them (${JSON.stringify(shownClassic)})`);
  await screenshot(tab, shots, 'browser-world.png');
  await click(tab, view.w / 2 + 100, cardY - 100);  // TIME
  await tab.waitFor(worldIs('shown', 'time'), 'the Time board');
  const shownTime = (await state(tab)).world_board;
  check(shownTime.top.length === 0 && shownTime.you === null, `and an empty Time board (${JSON.stringify(shownTime)})`);

  // ---- the board gone ----
  board.kill('SIGTERM');
  await new Promise((done) => board.once('exit', done));
  await click(tab, view.w / 2, cardY - 100);  // CLASSIC again
  await tab.waitFor(worldIs('unreachable', 'classic'), 'the page to give up on the board', 30);
  check(true, 'with the board gone the page says it can\'t reach it');
  await screenshot(tab, shots, 'browser-world-unreachable.png');
  const before = (await state(tab)).frame;
  await waitFrames(tab, 30);
  check((await state(tab)).frame >= before + 30, 'and the game goes on');
} catch (e) {
  error = e;
}
if (board.exitCode === null) board.kill('SIGTERM');
fs.rmSync(work, { recursive: true, force: true });
if (error) console.log(boardSaid.split('\n').slice(-10).join('\n'));
await endChecks({ browser, server, checks, error, what: 'world board', passed: 'the world board took both games\' runs' });
