#!/usr/bin/env node
// Plays the game's automation scripts in the browser build, in headless Chromium, against the site
// served from this machine, the way a player's visits go: each run opens the page with
// ?script=PATH on the same browser profile, so the data folder (IndexedDB) and the offline cache
// carry from one run to the next; a run passes when its script ends with "crostic: exit 0".
//
//   node browser_scenarios.js --site DIR --tests DIR [--chromium BIN] [--size WxH]
//        [--plan scenarios|shots|figures] [--out DIR] [--settings FILE]
//        [--collector URL --game-key KEY --site-port PORT]
//
// A run marked `collector` plays with the build's settings (--settings) pointed at an analytics
// collector on another origin, so the browser asks it first (the CORS preflight) before each
// batch: by default one this driver runs itself, which answers the preflight as the studio's
// gateway does, turns the first batch away with 503 and keeps the rest; with --collector the
// events go to that gateway (with its --game-key) and the caller checks its store; --site-port
// then fixes the site's port, the origin the gateway allows.
//
// The browser is driven over the DevTools protocol on a pipe (no network port, no library).
'use strict';
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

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
  '.txt': 'text/plain; charset=utf-8', '.data': 'application/octet-stream', '.png': 'image/png',
};
// Files the driver makes for a run are served under /run/.
const made = new Map();
function startServer() {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = decodeURIComponent(url.pathname);
    if (made.has(file)) {
      res.writeHead(200, {'Content-Type': 'application/json', 'Cache-Control': 'no-cache'});
      res.end(made.get(file));
      return;
    }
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
  return new Promise((resolve) => server.listen(Number(options['site-port'] || 0), '127.0.0.1', () => resolve({
    port: server.address().port,
    stop: () => new Promise((done) => {
      server.close(done);
      for (const s of sockets) s.destroy();
    }),
  })));
}

// A stand-in for the studio's gateway on a port of its own (another origin than the site): it
// answers the browser's preflight for the site's origin only, refuses the first batch with 503
// (the page must come back), and keeps the events of every later batch that carries the key.
function startCollector(siteOrigin, key) {
  const collector = {preflights: 0, refused: 0, batches: 0, events: [], problems: []};
  const cors = {'Access-Control-Allow-Origin': siteOrigin, 'Vary': 'Origin'};
  const server = http.createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      if (req.url !== '/v1/events') {
        res.writeHead(404);
        res.end();
      } else if (req.method === 'OPTIONS') {
        const asked = (req.headers['access-control-request-headers'] || '').toLowerCase();
        if (req.headers.origin !== siteOrigin || !asked.includes('x-game-key')) {
          collector.problems.push(`a preflight from ${req.headers.origin} for "${asked}"`);
          res.writeHead(403);
        } else {
          ++collector.preflights;
          res.writeHead(204, Object.assign({'Access-Control-Allow-Methods': 'POST',
            'Access-Control-Allow-Headers': 'Content-Type, Content-Encoding, X-Game-Key',
            'Access-Control-Max-Age': '86400'}, cors));
        }
        res.end();
      } else if (req.method !== 'POST' || req.headers['x-game-key'] !== key ||
                 req.headers['content-encoding'] !== 'gzip') {
        collector.problems.push(`a ${req.method} with key ${req.headers['x-game-key']} and encoding ${req.headers['content-encoding']}`);
        res.writeHead(401, cors);
        res.end();
      } else if (collector.refused === 0) {
        ++collector.refused;
        res.writeHead(503, cors);
        res.end();
      } else {
        try {
          const lines = zlib.gunzipSync(Buffer.concat(chunks)).toString('utf8').split('\n').filter((l) => l);
          collector.events.push(...lines.map((l) => JSON.parse(l)));
          ++collector.batches;
          res.writeHead(200, cors);
        } catch (err) {
          collector.problems.push('a batch that is not gzip JSON lines: ' + err.message);
          res.writeHead(400, cors);
        }
        res.end();
      }
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    collector.url = `http://127.0.0.1:${server.address().port}/v1/events`;
    collector.key = key;
    collector.stop = () => new Promise((done) => server.close(done));
    resolve(collector);
  }));
}

// What a collector run leaves to check: the batches came through the preflight, after the
// refusal, and hold every visit's events (the earlier visits' waited in the outbox), each once.
function collectorProblems(collector, visits) {
  const problems = collector.problems.slice();
  if (collector.preflights === 0) problems.push('no preflight reached the collector');
  if (collector.refused === 0) problems.push('no batch was sent');
  if (collector.batches === 0) problems.push('no batch came again after the 503');
  const ids = new Set(collector.events.map((e) => e.event_id));
  if (ids.size !== collector.events.length) problems.push(`${collector.events.length - ids.size} events arrived twice`);
  const runs = new Set(collector.events.map((e) => e.run_id));
  if (runs.size !== visits) problems.push(`events of ${runs.size} visits arrived, expected ${visits}`);
  for (const name of ['onboarding_first_launch', 'progression']) {
    if (!collector.events.some((e) => e.name === name)) problems.push(`no "${name}" event arrived`);
  }
  return problems;
}

// The home-screen icons as a browser reads them: every PNG the manifest and the page name loads
// at the size it claims, a maskable one fills its square to the corners, an "any" one does not.
const ICON_CHECK = `(async () => {
  const manifest = await (await fetch('manifest.webmanifest')).json();
  const apple = document.querySelector('link[rel="apple-touch-icon"]');
  const icons = manifest.icons.filter((i) => i.type === 'image/png')
    .concat([{src: apple.getAttribute('href'), sizes: apple.getAttribute('sizes'), purpose: 'maskable'}]);
  const problems = [];
  for (const want of [['any', '192x192'], ['any', '512x512'], ['maskable', '192x192'], ['maskable', '512x512']]) {
    if (!manifest.icons.some((i) => i.purpose === want[0] && i.sizes === want[1])) problems.push('no ' + want.join(' ') + ' icon');
  }
  for (const icon of icons) {
    const image = new Image();
    image.src = icon.src;
    try {
      await image.decode();
    } catch (e) {
      problems.push(icon.src + ' does not load');
      continue;
    }
    const size = image.naturalWidth + 'x' + image.naturalHeight;
    if (size !== icon.sizes) problems.push(icon.src + ' is ' + size + ', not ' + icon.sizes);
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const corner = context.getImageData(0, 0, 1, 1).data[3];
    const middle = context.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data[3];
    if (middle !== 255) problems.push(icon.src + ' is not opaque in the middle');
    if ((icon.purpose === 'maskable') !== (corner === 255)) problems.push(icon.src + ' (' + icon.purpose + ') has corner alpha ' + corner);
  }
  return problems;
})()`;

// The build's settings with the analytics sent to `url` under `key`.
function collectorSettings(url, key) {
  const settings = JSON.parse(fs.readFileSync(options.settings, 'utf8'));
  settings.analyticsEndpoint = url;
  settings.analyticsGameKey = key;
  return JSON.stringify(settings, null, 2);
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
  run(origin, script, back = undefined, settings = undefined) {
    this.lines = [];
    this.runs = (this.runs || 0) + 1;
    let query = `?script=${encodeURIComponent(script)}&run=${this.runs}`;
    if (settings) query += `&settings=${encodeURIComponent(settings)}`;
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
    {name: 'the home-screen icons', check: ICON_CHECK},
    {name: "the browser's back navigation is the back key", script: 'tests/web/scenarios/back_navigation.txt',
      back: {line: 'LevelSelectManager: Awake', nth: 2, frames: 60}},
    {name: 'level 1 won with its reward', script: 'tests/web/scenarios/win_first_level.txt'},
    {name: 'a wide page plays on the landscape canvas', script: 'tests/web/scenarios/wide_page.txt', size: '1920x1080'},
    {name: 'a reload keeps the coins and the open levels', script: 'tests/web/scenarios/progress_kept.txt'},
    {name: 'the events of every visit reach the collector', script: 'tests/web/scenarios/analytics_delivered.txt',
      collector: true},
    {name: 'the quote book shares level 1 as a picture', script: 'tests/web/scenarios/share_picture.txt'},
    {name: 'with the server stopped the game still starts', script: 'tests/web/scenarios/progress_kept.txt', offline: true},
  ],
  // The events of a first visit (kept on the device) and of a second with the collector set.
  gateway: [
    {name: 'tutorial skipped from the first road', script: 'tests/scenarios/first_road.txt'},
    {name: 'the events of both visits reach the gateway', script: 'tests/web/scenarios/analytics_delivered.txt',
      collector: true},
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
  let collector = null;
  if (options.collector) {
    collector = {url: options.collector, key: options['game-key'], external: true};
  } else if (plan.some((step) => step.collector)) {
    collector = await startCollector(origin, crypto.randomBytes(16).toString('hex'));
  }
  if (collector) made.set('/run/settings.json', collectorSettings(collector.url, collector.key));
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
      if (step.check) {
        const problems = await page.evaluate(step.check);
        if (problems.length === 0) {
          ++passed;
          console.log(`web: ok     ${step.name}`);
        } else {
          ++failed;
          console.log(`web: FAILED ${step.name}: ${problems.join('; ')}`);
        }
        continue;
      }
      const [w, h] = (step.size || options.size).split('x').map(Number);
      await page.send('Emulation.setDeviceMetricsOverride', {width: w, height: h, deviceScaleFactor: 1, mobile: false});
      const started = Date.now();
      const code = await page.run(origin, step.script, step.back, step.collector ? 'run/settings.json' : undefined);
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      const problems = step.collector && !collector.external ? collectorProblems(collector, page.runs) : [];
      if (code === 0 && problems.length === 0) {
        ++passed;
        console.log(`web: ok     ${step.name} (${seconds} s)`);
      } else {
        ++failed;
        console.log(`web: FAILED ${step.name} (${code === null ? 'no end within ' + RUN_TIMEOUT_MS / 1000 + ' s' : 'exit ' + code})`);
        for (const p of problems) console.log('  collector: ' + p);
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
    if (collector && collector.stop) await collector.stop();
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
