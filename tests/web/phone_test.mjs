// node tests/web/phone_test.mjs SITE_DIR
// The web game on a phone, in headless Chromium served from 127.0.0.1: upright at 390 x 844
// and 412 x 915 the view fills the whole page at the screen's density; a run survives a turn
// to the side (paused behind a notice that asks for the phone upright, and still paused when
// upright again) and a change of the page's height (refitted, the new height taken at the next
// room); no touch on the page may pan or zoom it. Leaves phone-*.png beside SITE_DIR to look at.
import path from 'node:path';
import { launchChromium, sleep } from './chromium.mjs';
import { asPhone, canvasBox, endChecks, makeChecks, screenshot, serveFolder, state, touch, waitFrames } from './game_page.mjs';

const dir = path.resolve(process.argv[2] ?? 'build-web/site');
const shots = path.dirname(dir);  // outside the site, which must hold nothing else
const pauseScreen = 1, noScreen = -1;  // MENU while a run is paused, and with no screen open
const checks = makeChecks();
const { check } = checks;

const server = await serveFolder(dir);
const url = server.url;

const phone = async (tab, width, height) => {
  await asPhone(tab, width, height);
  await sleep(300);  // the game refits at its next display frame
};
// A point of the current room, in page pixels: the canvas shows the room's view whole.
const onPage = async (tab, x, y) => {
  const s = await state(tab), box = await canvasBox(tab);
  return { x: box.x + x * box.w / 384, y: box.y + (y - s.view_top) * box.h / s.view_height };
};
const notice = (tab) => tab.evaluate(`(() => { const n = document.getElementById('upright-notice');
  if (!n || n.hidden) return null;
  const r = n.getBoundingClientRect();
  return { text: n.textContent, covers: r.left <= 0 && r.top <= 0 && r.right >= innerWidth && r.bottom >= innerHeight }; })()`);
// Whether a touch at each point of the page can pan or zoom it: it cannot where the element
// under it, or one around it, takes no touch gestures.
const gesturesAt = (tab, points) => tab.evaluate(`${JSON.stringify(points)}.filter(([x, y]) => {
  for (let e = document.elementFromPoint(x, y); e; e = e.parentElement)
    if (getComputedStyle(e).touchAction === 'none') return false;
  return true; })`);

const browser = launchChromium();
let error = null;
try {
  // ---- upright, the view fills the phone's whole page at its density ----
  for (const [w, h] of [[390, 844], [412, 915]]) {
    const tab = await browser.openTab(await browser.newContext());
    await phone(tab, w, h);
    await tab.send('Page.navigate', { url });
    await tab.waitFor('Module.firstFrameMs !== undefined', 'the first frame');
    await waitFrames(tab, 90);
    const box = await canvasBox(tab), s = await state(tab);
    check(box.x === 0 && box.y === 0 && box.w === w && box.h === h,
          `at ${w} x ${h} the view covers the whole page (${box.w} x ${box.h} at ${box.x}, ${box.y})`);
    check(box.pixelW === 3 * w && box.pixelH === 3 * h,
          `at ${w} x ${h} the canvas has a pixel per device pixel (${box.pixelW} x ${box.pixelH})`);
    check(Math.abs(s.view_height - 384 * h / w) < 1e-6, `at ${w} x ${h} the view is 384 x ${s.view_height}`);
    await screenshot(tab, shots, `phone-menu-${w}x${h}.png`);
    await tab.close();
  }

  // ---- a run, turned to the side and back ----
  const tab = await browser.openTab(await browser.newContext());
  await phone(tab, 390, 844);
  await tab.send('Page.navigate', { url });
  await tab.waitFor('Module.firstFrameMs !== undefined', 'the first frame');
  await waitFrames(tab, 90);
  let s = await state(tab);
  await touch(tab, await onPage(tab, s.hero.x, s.hero.y));  // the first lesson starts in place
  await waitFrames(tab, 60);
  const before = await state(tab);
  check(before.GEN < 0.5 && before.MENU === noScreen, `a tap on the hero started a run (GEN ${before.GEN})`);

  await phone(tab, 844, 390);
  const sideways = await notice(tab);
  check(sideways && /upright/.test(sideways.text) && sideways.covers,
        `sideways, a notice over the whole page asks for the phone upright (${JSON.stringify(sideways)})`);
  s = await state(tab);
  check(s.MENU === pauseScreen, `sideways, the run is paused (MENU ${s.MENU})`);
  await touch(tab, { x: 422, y: 195 });
  await sleep(300);
  const still = await state(tab);
  check(still.frame === s.frame && still.MENU === pauseScreen, 'sideways, the game stands still, whatever is touched');
  check((await gesturesAt(tab, [[5, 5], [422, 195], [839, 385]])).length === 0, 'the notice takes no touch gestures');
  await screenshot(tab, shots, 'phone-sideways.png');

  await phone(tab, 390, 844);
  await waitFrames(tab, 60);
  s = await state(tab);
  check(!(await notice(tab)) && s.MENU === pauseScreen && s.room === before.room && s.GEN < 0.5,
        `upright again, the run is there, still paused (${s.room}, MENU ${s.MENU})`);
  const box = await canvasBox(tab);
  check(box.w === 390 && box.h === 844, `upright again, the view fills the page (${box.w} x ${box.h})`);
  await screenshot(tab, shots, 'phone-paused.png');
  const resume = await tab.evaluate(`(() => {
    const s = JSON.parse(UTF8ToString(Module._vorlin_state()));
    return s.instances.o_button_play ? true : false; })()`);
  check(resume, 'the pause screen offers to resume');
  // The resume button stands 32 above the menu's anchor, in the view's middle.
  await touch(tab, await onPage(tab, 192, s.view_top + s.view_height / 2 - 32));
  await waitFrames(tab, 30);
  s = await state(tab);
  check(s.MENU === noScreen && s.room === before.room && s.GEN < 0.5, `a tap on resume plays the run on (MENU ${s.MENU})`);

  // ---- a taller page mid-run: refitted at once, its own view from the next room ----
  await phone(tab, 412, 915);
  await waitFrames(tab, 10);
  s = await state(tab);
  const refit = await canvasBox(tab);
  check(s.room === before.room && s.GEN < 0.5 && Math.abs(s.view_height - 384 * 844 / 390) < 1e-6 &&
        Math.abs(refit.w / refit.h - 384 / s.view_height) < 0.01 && refit.w <= 412 && refit.h <= 915 &&
        (Math.abs(refit.w - 412) < 1 || Math.abs(refit.h - 915) < 1),
        `the run goes on in its own view, fitted to the new page (${refit.w} x ${refit.h}, view ${s.view_height})`);
  // The back key twice, a pause and then home: the menu is a room built afresh.
  for (let press = 0; press < 2; ++press) {
    await tab.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    await waitFrames(tab, 40);
  }
  await tab.waitFor(`Math.abs(JSON.parse(UTF8ToString(Module._vorlin_state())).view_height - ${384 * 915 / 412}) < 1e-6`,
                    'the next room in the new view', 10);
  await sleep(300);
  const filled = await canvasBox(tab);
  check(filled.w === 412 && filled.h === 915, `the next room fills the new page (${filled.w} x ${filled.h})`);
  await tab.close();

  // ---- no pinch or double-tap zoom anywhere, bands included ----
  const desk = await browser.openTab(await browser.newContext());
  await desk.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
  await desk.send('Page.navigate', { url });
  await desk.waitFor('Module.firstFrameMs !== undefined', 'the first frame');
  const deskBox = await canvasBox(desk);
  check(Math.abs(deskBox.w - 600) < 1 && Math.abs(deskBox.h - 800) < 1,
        `a desktop window keeps the 3:4 view (${deskBox.w} x ${deskBox.h})`);
  const free = await gesturesAt(desk, [[5, 5], [640, 400], [1275, 795], [100, 700]]);
  check(free.length === 0, `no point of the page takes touch gestures (free at ${JSON.stringify(free)})`);
  await desk.close();
} catch (caught) {
  error = caught;
}
await endChecks({ browser, server, checks, error, what: 'phone', passed: 'the web game passed its phone checks' });
