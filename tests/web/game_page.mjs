// The built web game served from 127.0.0.1 only, and what its tests read of it in a tab.
//   const server = await serveFolder('build-web/site');   // server.url, server.close()
//   server.hold('.wasm', promise);   // files ending so are sent once the promise settles
//   server.cut(); await server.restore();   // the network gone: every connection refused
//   await storeSave(tab, 1000);   // a save in the browser's store, as an earlier game left it
//   await endChecks({ browser, server, checks, error, what: 'page', passed: '...' });
//   await waitFrames(tab, 90);
//   const s = await state(tab), box = await canvasBox(tab);
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { sleep } from './chromium.mjs';
import { decodePng } from './png.mjs';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

// EDIT(name, file) may give other bytes to send for a file, or nothing for the file's own.
export async function serveFolder(dir, edit = () => null) {
  const held = new Map();  // file ending -> promise the answer waits for
  const server = http.createServer(async (req, res) => {
    for (const [ending, until] of held) if (req.url.endsWith(ending)) await until;
    const name = path.join(dir, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    const file = name.endsWith(path.sep) ? path.join(name, 'index.html') : name;
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    const edited = edit(path.basename(file), file);
    if (edited !== null) res.end(edited);
    else fs.createReadStream(file).pipe(res);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const port = server.address().port;
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => server.close(),
    hold: (ending, until) => (until ? held.set(ending, until) : held.delete(ending)),
    cut: () => {
      server.close();
      server.closeAllConnections();
    },
    restore: () => new Promise((done) => server.listen(port, '127.0.0.1', done)),
  };
}

// The game's state as the desktop's --dump-state writes it.
export const state = async (tab) => JSON.parse(await tab.evaluate('UTF8ToString(Module._vorlin_state())'));

export const waitFrames = async (tab, frames) => {
  const until = (await state(tab)).frame + frames;
  await tab.waitFor(`JSON.parse(UTF8ToString(Module._vorlin_state())).frame >= ${until}`, `frame ${until}`);
};

// The canvas on the page, in CSS pixels, and its own pixels.
export const canvasBox = (tab) => tab.evaluate(`(() => { const c = Module.canvas, r = c.getBoundingClientRect();
  return { x: r.left, y: r.top, w: r.width, h: r.height, pixelW: c.width, pixelH: c.height }; })()`);

// Puts a save with these coins in the tab's store, as an earlier game would have left it; the
// game reads it at its next load. The store exists once the game has loaded there.
export const storeSave = (tab, coins) => tab.evaluate(`new Promise((done) => {
  const open = indexedDB.open('/save');
  open.onsuccess = () => {
    const writing = open.result.transaction('FILE_DATA', 'readwrite');
    const contents = new TextEncoder().encode('[MAIN]\\nSAV={"TUTORIAL":-1,"COINS":${coins}}\\n');
    writing.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents }, '/save/SAV.sav');
    writing.oncomplete = () => { open.result.close(); done(true); };
  };
})`);

// The checks of one test, each said as it is made.
export function makeChecks() {
  const failures = [];
  const check = (ok, what) => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures.push(what);
  };
  return { failures, check };
}

// Closes the browser and the server, and tells how the checks went: after an ERROR that cut
// them short, or a failed check, with what the pages said, and the process ends with 1.
export async function endChecks({ browser, server, checks, error, what, passed }) {
  if (error) {
    checks.check(false, error.message);
    console.log(browser.log().split('\n').slice(-20).join('\n'));
  }
  await browser.close();
  server.close();
  if (checks.failures.length) {
    console.log('the pages said:\n  ' + browser.pageLog().join('\n  '));
    console.log(`${checks.failures.length} ${what} check(s) failed`);
    process.exit(1);
  }
  console.log(passed);
}

// A phone's page of these CSS pixels at 3 device pixels each, touch only.
export const asPhone = async (tab, width = 390, height = 844) => {
  await tab.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 3, mobile: true });
  await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
};

// A finger's tap at a point of the page.
export const touch = async (tab, { x, y }) => {
  await tab.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await sleep(80);
  await tab.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
};

// The page as it looks, written to FOLDER/FILE to look at, and given back decoded.
export const screenshot = async (tab, folder, file) => {
  const { data } = await tab.send('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(data, 'base64');
  fs.writeFileSync(path.join(folder, file), bytes);
  return decodePng(bytes);
};
