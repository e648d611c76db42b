// node tests/web/replay_test.mjs BOT_DIR NATIVE_GAME [RUNS]
// Runs played in headless Chromium, served from 127.0.0.1, by the game's simulation built for
// WebAssembly as the web game is (BOT_DIR, the web build's replay_bot folder): a climbing
// player plays RUNS rooms (50 by default) on seeds of their own, and each replay it hands back
// must verify in the native game (NATIVE_GAME --verify), with the score it names, and leave
// the room as the browser left it: the hero, every block, rope and pickup where they were.
// The replays are left in BOT_DIR/replays to look at.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium } from './chromium.mjs';
import { endChecks, makeChecks, serveFolder } from './game_page.mjs';

const dir = path.resolve(process.argv[2] ?? 'build-web/replay_bot');
const nativeGame = path.resolve(process.argv[3] ?? 'build/vorlin');
const runs = Number(process.argv[4] ?? 50);
const replays = path.join(dir, 'replays');
fs.rmSync(replays, { recursive: true, force: true });
fs.mkdirSync(replays);
const checks = makeChecks();
const { check } = checks;

// What a run's physics leaves in the state, which a replay played elsewhere must match.
const played = ['room', 'room_seed', 'SCORE', 'SCORE_PLACE', 'END', 'REASON', 'request_colour', 'view_top',
                'lines_number', 'hero', 'blocks', 'hooks', 'pickups', 'perks', 'particles'];
const differences = (browser, native) =>
  played.filter((field) => JSON.stringify(browser[field]) !== JSON.stringify(native[field]));

// --verify's line, and the state the replay's last frame left; it exits 3 on a replay that
// does not match, with its line all the same.
const verify = (file) => {
  const dump = file.replace(/\.vorlin-replay$/, '.json');
  let out;
  try {
    out = execFileSync(nativeGame, ['--verify', file, '--dump-state', dump], { encoding: 'utf8' });
  } catch (e) {
    if (e.status !== 3) throw e;
    out = e.stdout;
  }
  // A replay refused before it was played leaves no state.
  return { line: JSON.parse(out), state: fs.existsSync(dump) ? JSON.parse(fs.readFileSync(dump, 'utf8')) : {} };
};

const server = await serveFolder(dir);
const browser = launchChromium();
let error = null;
try {
  const tab = await browser.openTab();
  await tab.send('Page.navigate', { url: server.url + 'replay_bot.html' });
  await tab.waitFor('Module.ready', 'the replay bot');
  let verified = 0, same = 0, scored = 0;
  for (let seed = 1; seed <= runs; ++seed) {
    const answer = JSON.parse(await tab.evaluate(`UTF8ToString(Module._vorlin_bot_replay(${seed}))`));
    if (answer.error) {
      check(false, `seed ${seed}: the bot made no replay: ${answer.error}`);
      continue;
    }
    const file = path.join(replays, `seed-${seed}.vorlin-replay`);
    fs.writeFileSync(file, Buffer.from(answer.replay, 'hex'));
    const { line, state } = verify(file);
    const differ = differences(answer.state, state);
    if (line.valid) ++verified;
    if (line.valid && !differ.length) ++same;
    if (line.score > 0) ++scored;
    check(line.valid && line.build?.startsWith('wasm ') && !differ.length,
          `seed ${seed}: ${line.mode}, ${line.frames} frames, ${line.score} points: ` +
          (line.valid ? 'verified natively' : `not verified natively: ${line.error ?? JSON.stringify(line)}`) +
          (differ.length ? `; it ends otherwise in ${differ.join(', ')}` : ''));
  }
  console.log(`${verified} of ${runs} browser replays verified natively, ${same} ending in the same state; ` +
              `${scored} scored`);
  // A bot that no longer climbs (the game changed under it) would leave the check hollow.
  check(scored >= runs / 4, `the bot climbs (${scored} of ${runs} runs scored)`);
} catch (e) {
  error = e;
}
await endChecks({ browser, server, checks, error, what: 'replay', passed: 'every browser replay verified natively' });
