#!/usr/bin/env node
// Plays the game's automation scripts in the browser build, in headless Chromium, against the site
// served from this machine, the way a player's visits go: each run opens the page with
// ?script=PATH on the same browser profile, so the data folder (IndexedDB) and the offline cache
// carry from one run to the next; a run passes when its script ends with "crostic: exit 0".
//
//   node browser_scenarios.js --site DIR --tests DIR [--chromium BIN] [--size WxH]
//        [--plan scenarios|shots|figures] [--out DIR]
//
// The browser is driven over the DevTools protocol on a pipe (no network port, no library).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const options = {chromium: 'chromium', size: '412x915', plan: 'scenarios', out: '.'};
for (let i = 2; i < process.argv.length; i += 2) {
  options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
if (!options.site || !options.tests) {
  console.error('usage: browser_scenarios.js --site DIR --tests DIR [--chromium BIN] [--size WxH] [--plan P] [--out DIR]');
  process.exit(2);
}
const [WIDTH, HEIGHT] = options.size.split('x').map(Number);
// Scripts step the game by fixed frames, so a slow machine takes longer, never plays otherwise.
const RUN_TIMEOUT_MS = 300000;

// The site at /, the repository's tests folder (the scripts) at /tests/.
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8', '.data': 'application/octet-stream',
};
function startServer() {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = decodeURIComponent(url.pathname);
    let root = options.site;
    if (file.startsWith('/tests/')) {
      root = options.tests;
      file = file.slice('/tests'.length);
    }
    if (file.endsWith('/')) file += 'index.html';
    const full = path.resolve(root, '.' + file);
    if (!full.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(full)] || 'application/octet-stream', 'Cache-Control': 'no-cache'});
    fs.createReadStream(full).pipe(res);
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    port: server.address().port,
    stop: () => new Promise((done) => {
      server.close(done);
      for (const s of sockets) s.destroy();
    }),
  })));
}

// Chromium with the DevTools protocol on file descriptors 3 (commands) and 4 (answers, events).
class Browser {
  constructor() {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crostic-chromium-'));
    const flags = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', '--no-default-browser-check', '--remote-debugging-pipe',
      '--user-data-dir=' + this.profile, '--autoplay-policy=no-user-gesture-required', `--window-size=${WIDTH},${HEIGHT}`, 'about:blank'];
    // The sandbox cannot start as root; anyone else keeps it.
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    this.child = childProcess.spawn(options.chromium, flags, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    this.stderr = '';
    this.child.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const {resolve, reject} = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(message.error.message));
          else resolve(message.result);
        } else if (message.method) {
          for (const l of this.listeners) l(message);
        }
      }
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject}));
  }
  async openPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', {width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false});
    return page;
  }
  // Closes the browser the polite way (its helpers finish writing the profile), then removes
  // the profile; a helper still writing leaves only a temporary folder behind.
  close() {
    return new Promise((resolve) => {
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      this.child.on('exit', () => {
        clearTimeout(timer);
        try {
          fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
        } catch (err) {
          console.log(`web: the browser profile ${this.profile} stays (${err.code})`);
        }
        resolve();
      });
      this.send('Browser.close').catch(() => this.child.kill());
    });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.lines = [];
    this.waiters = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled') {
        this.line(m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
      } else if (m.method === 'Runtime.exceptionThrown') {
        const d = m.params.exceptionDetails;
        this.line('exception: ' + (d.exception && d.exception.description ? d.exception.description : d.text));
      }
    });
  }
  send(method, params) { return this.browser.send(method, params, this.sessionId); }
  line(text) {
    this.lines.push(text);
    for (const w of this.waiters.slice()) w(text);
  }
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`${expression}: ${d.exception && d.exception.description ? d.exception.description : d.text}`);
    }
    return r.result.value;
  }
  // Opens the page on a script and waits for the game to report its end (or a timeout).
  // `back` (optional) goes back in the page's history once the game has run `frames` frames
  // after the nth console line that contains its text (frames, not time: the game steps by
  // frames under a script, however slow the machine).
  run(origin, script, back = undefined) {
    this.lines = [];
    this.runs = (this.runs || 0) + 1;
    const query = `?script=${encodeURIComponent(script)}&run=${this.runs}`;
    return new Promise((resolve) => {
      const timer = setTimeout(() => finish(null), RUN_TIMEOUT_MS);
      const finish = (code) => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== watch);
        resolve(code);
      };
      let seen = 0;
      const watch = (text) => {
        if (back && text.includes(back.line) && ++seen === back.nth) {
          this.backAfterFrames(back.frames);
        }
        const m = /^crostic: exit (\d+) (.*)$/.exec(text);
        if (m && m[2] === query) finish(Number(m[1]));
        else if (text.startsWith('exception: ')) finish(-1);
      };
      this.waiters.push(watch);
      this.send('Page.navigate', {url: origin + '/' + query}).catch(() => finish(-1));
    });
  }
  async backAfterFrames(frames) {
    const count = 'Module.crosticFrameSummary(1e9).frames';
    try {
      const start = await this.evaluate(count);
      while ((await this.evaluate(count)) < start + frames) {
        await new Promise((r) => setTimeout(r, 50));
      }
      await this.evaluate('history.back()');
    } catch (err) {
      this.line('exception: going back failed: ' + err.message);
    }
  }
  // Waits until the data folder's last write-back to IndexedDB is over.
  async settle() {
    for (let i = 0; i < 100; ++i) {
      if (await this.evaluate('Module.crosticWritesPending ? !Module.crosticWritesPending() : true')) return;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error('the data folder was still being written after 10 s');
  }
  async screenshot(file) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    fs.mkdirSync(path.dirname(file), {recursive: true});
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

// The plans: the runs of one visit after another on one profile. `offline` stops the server
// before that run; `shot` saves the page as it was left when the script ended; `size` opens that
// run's page at another size (WxH) than the plan's.
const PLANS = {
  scenarios: [
    {name: 'tutorial skipped from the first road', script: 'tests/scenarios/first_road.txt'},
    {name: "the browser's back navigation is the back key", script: 'tests/web/scenarios/back_navigation.txt',
      back: {line: 'LevelSelectManager: Awake', nth: 2, frames: 60}},
    {name: 'level 1 won with its reward', script: 'tests/web/scenarios/win_first_level.txt'},
    {name: 'a wide page plays on the landscape canvas', script: 'tests/web/scenarios/wide_page.txt', size: '1920x1080'},
    {name: 'a reload keeps the coins and the open levels', script: 'tests/web/scenarios/progress_kept.txt'},
    {name: 'with the server stopped the game still starts', script: 'tests/web/scenarios/progress_kept.txt', offline: true},
  ],
  shots: [
    {name: 'tutorial skipped', script: 'tests/scenarios/first_road.txt'},
    {name: 'menu', script: 'tests/web/scenarios/shot_menu.txt', shot: 'menu'},
    {name: 'level half solved', script: 'tests/web/scenarios/shot_half_solved.txt', shot: 'half-solved'},
    {name: 'win panel', script: 'tests/web/scenarios/shot_win_panel.txt', shot: 'win-panel'},
  ],
  figures: [
    {name: 'first start', script: 'tests/web/scenarios/shot_menu.txt', times: true},
    {name: 'second start (menu idle)', script: 'tests/web/scenarios/shot_menu.txt', times: true, frames: 60},
    {name: 'longest level played', script: 'tests/web/scenarios/longest_level.txt', frames: 170},
  ],
};

async function main() {
  const plan = PLANS[options.plan];
  if (!plan) throw new Error('no plan ' + options.plan);
  const server = await startServer();
  const origin = `http://127.0.0.1:${server.port}`;
  const browser = new Browser();
  let passed = 0;
  let failed = 0;
  let online = true;
  try {
    const page = await browser.openPage();
    for (const step of plan) {
      if (step.offline && online) {
        // The offline cache must be in charge before the network goes away.
        const inCharge = await page.evaluate(`Promise.race([
          navigator.serviceWorker ? navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller) : false,
          new Promise((r) => setTimeout(() => r(false), 30000))])`);
        if (!inCharge) throw new Error('no service worker controls the page: nothing would start offline');
        await server.stop();
        online = false;
      }
      const [w, h] = (step.size || options.size).split('x').map(Number);
      await page.send('Emulation.setDeviceMetricsOverride', {width: w, height: h, deviceScaleFactor: 1, mobile: false});
      const started = Date.now();
      const code = await page.run(origin, step.script, step.back);
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      if (code === 0) {
        ++passed;
        console.log(`web: ok     ${step.name} (${seconds} s)`);
      } else {
        ++failed;
        console.log(`web: FAILED ${step.name} (${code === null ? 'no end within ' + RUN_TIMEOUT_MS / 1000 + ' s' : 'exit ' + code})`);
        for (const l of page.lines.slice(-40)) console.log('  | ' + l);
      }
      if (step.times) {
        const t = await page.evaluate('JSON.stringify(crosticTimes)');
        console.log(`web: figure ${step.name}: ${t}`);
      }
      if (step.frames) {
        const f = await page.evaluate(`JSON.stringify(Module.crosticFrameSummary(${step.frames}))`);
        console.log(`web: figure ${step.name}: frame ms ${f}`);
      }
      if (step.shot) {
        const file = path.join(options.out, `${step.shot}-${WIDTH}x${HEIGHT}.png`);
        await page.screenshot(file);
        console.log(`web: screenshot ${file}`);
      }
      if (online) await page.settle();
    }
  } catch (err) {
    ++failed;
    console.log('web: FAILED ' + err.message);
    console.log(browser.stderr);
  } finally {
    await browser.close();
    if (online) await server.stop();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

process.on('unhandledRejection', (err) => {
  console.log('web: FAILED ' + (err && err.message ? err.message : err));
  console.log('0 passed, 1 failed');
  process.exit(1);
});
main();
