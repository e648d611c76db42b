// Headless Chromium, spoken to over the DevTools protocol on a pipe, and its tabs.
//   const browser = launchChromium();
//   const tab = await browser.openTab();
//   await tab.evaluate('document.title');
//   await browser.close();
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlin-chromium-'));
  const flags = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // Sound waits for a gesture, as on a phone: this policy holds headless, unlike the others.
    '--autoplay-policy=document-user-activation-required',
  ];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const child = spawn('chromium', [...flags, 'about:blank'],
                      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let log = '';
  child.stderr.on('data', (d) => { log += d; });

  let nextId = 1, buffered = '';
  const pending = new Map();
  const pageLogs = new Map();  // session -> what its page printed
  const listeners = new Map();  // session -> [{ method, handler }] for the events it asked for
  child.stdio[4].on('data', (chunk) => {
    buffered += chunk;
    let end;
    while ((end = buffered.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffered.slice(0, end));
      buffered = buffered.slice(end + 1);
      const said = pageLogs.get(message.sessionId);
      if (said && message.method === 'Runtime.consoleAPICalled')
        said.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
      else if (said && message.method === 'Runtime.exceptionThrown')
        said.push(message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text);
      for (const { method, handler } of listeners.get(message.sessionId) ?? [])
        if (method === message.method) handler(message.params);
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
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });

  return {
    log: () => log,
    pageLog: () => [...pageLogs.values()].flat(),
    // A browser context of its own has a storage and Web Locks of its own.
    newContext: async () => (await send('Target.createBrowserContext')).browserContextId,
    async openTab(browserContextId) {
      const { targetId } = await send('Target.createTarget', { url: 'about:blank', browserContextId });
      const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
      pageLogs.set(sessionId, []);
      listeners.set(sessionId, []);
      const tab = tabOf((method, params) => send(method, params, sessionId));
      tab.on = (method, handler) => listeners.get(sessionId).push({ method, handler });
      tab.close = () => send('Target.closeTarget', { targetId });
      tab.bringToFront = () => tab.send('Page.bringToFront');
      await tab.send('Page.enable');
      await tab.send('Runtime.enable');
      return tab;
    },
    async close() {
      const exited = new Promise((done) => child.once('exit', done));
      send('Browser.close').catch(() => {});
      const timer = setTimeout(() => child.kill(), 5000);
      await exited;
      clearTimeout(timer);
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    },
  };
}

function tabOf(send) {
  const evaluate = async (expression) => {
    const { result, exceptionDetails } =
        await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  };
  const waitFor = async (expression, what, seconds = 60) => {
    for (const start = Date.now(); Date.now() - start < seconds * 1000; await sleep(100))
      if (await evaluate(`(() => { try { return !!(${expression}); } catch (e) { return false; } })()`)) return;
    throw new Error(`timed out waiting for ${what}`);
  };
  return { send, evaluate, waitFor };
}
