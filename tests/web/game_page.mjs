// The built web game served from 127.0.0.1 only, and what its tests read of it in a tab.
//   const server = await serveFolder('build-web/site');   // server.url, server.close()
//   server.hold('.wasm', promise);   // files ending so are sent once the promise settles
//   await waitFrames(tab, 90);
//   const s = await state(tab), box = await canvasBox(tab);
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

export async function serveFolder(dir) {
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
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => server.close(),
    hold: (ending, until) => (until ? held.set(ending, until) : held.delete(ending)),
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
