// The web edition's delivery in headless Chromium, for bench/run: prints
// "key value" lines. Every load is a cold one (a fresh browser context: no
// HTTP cache, no service worker) unless told, through the project's own
// server (tools/web/serve.py: its compression, its policy), medians of the
// runs, the game's page and a blank page with one canvas loaded alternately:
//  - paint_*: the first contentful paint; the game's page shows its frame
//    and progress bar there, the blank page its canvas;
//  - ready_*: the first frame the game draws itself, ready for a click,
//    beside the blank page's first frame;
//  - slow_ready_ms: the game's first frame at 1.6 Mbit/s and 150 ms;
//  - chime_cold_ms, chime_warm_ms: at 1.6 Mbit/s, from the click on "Take"
//    (the letter) to the start of its chime, on a first visit and on a
//    second one in the same browser (the sound already kept).
//
// Usage: node bench/web_delivery.js WEB_DIR [--quick] [--serve SERVE_PY]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { launch } = require('../tests/web/lib/browser');
const { GamePage } = require('../tests/web/lib/game');

const args = process.argv.slice(2);
const webDir = path.resolve(args[0] || path.join(__dirname, '..', 'build', 'web'));
const quick = args.includes('--quick');
const serveAt = args.indexOf('--serve');
const servePy = serveAt >= 0 ? path.resolve(args[serveAt + 1]) : path.join(__dirname, '..', 'tools', 'web', 'serve.py');
const kViewport = { width: 800, height: 600 };
const kSlow = { download: 1.6e6 / 8, upload: 1.6e6 / 8, latency: 150 };
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The folder as served: the web folder's files, and a blank page beside them
// (its script a file, as the policy wants).
function servedFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bamso-bench-web-'));
  for (const name of fs.readdirSync(webDir)) fs.symlinkSync(path.join(webDir, name), path.join(dir, name));
  fs.writeFileSync(path.join(dir, 'blank.html'), '<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title>' +
    '<script src="blank.js" defer></script></head><body><canvas id="blank" width="794" height="556"></canvas></body></html>');
  fs.writeFileSync(path.join(dir, 'blank.js'), "const c = document.getElementById('blank').getContext('2d');\n" +
    "c.fillStyle = '#c0c0c0';\nc.fillRect(0, 0, 794, 556);\ndocument.body.dataset.ready = 'true';\n");
  return dir;
}

function serve(dir) {
  const server = spawn('python3', [servePy, dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) resolve({ url: m[0], close: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('serve.py ended with ' + code)));
  });
}

// Before any script of the page: the time of the first frame after the page
// says it is drawn (body[data-ready]), the chime's start and the clicks.
function instrument() {
  window.bamsoBench = { ready: 0, soundStart: 0, pointerDowns: [] };
  const bench = window.bamsoBench;
  new MutationObserver(() => {
    if (bench.ready || document.body?.dataset.ready !== 'true') return;
    requestAnimationFrame(() => { if (!bench.ready) bench.ready = performance.now(); });
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
  document.addEventListener('pointerdown', (e) => bench.pointerDowns.push(e.timeStamp), true);
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    if (!bench.soundStart) bench.soundStart = performance.now();
    return start.apply(this, a);
  };
}

async function openPage(context, url, conditions) {
  const page = await context.newPage();
  await page.setViewport({ ...kViewport, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(instrument);
  if (conditions) await page.emulateNetworkConditions(conditions);
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction(() => window.bamsoBench.ready > 0, { timeout: 120000, polling: 20 });
  return page;
}

// The first contentful paint and the first frame of a cold load.
async function coldLoad(browser, url, conditions) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, conditions);
    return await page.evaluate(() => ({
      paint: (performance.getEntriesByName('first-contentful-paint')[0] || { startTime: NaN }).startTime,
      ready: window.bamsoBench.ready,
    }));
  } finally {
    await context.close();
  }
}

// From the click on "Take" to the chime's start, on a page that has loaded.
async function chime(context, url) {
  const page = await openPage(context, url, kSlow);
  const game = new GamePage(page, url);
  await game.fromMenuBar('Option', 'Quick Bamso');
  await game.walkTo('ImageList');
  await game.rightClick('ImageList');
  await game.choose('Take');
  await page.waitForFunction(() => window.bamsoBench.soundStart > 0, { timeout: 60000, polling: 5 });
  const ms = await page.evaluate(() => {
    const b = window.bamsoBench;
    const click = b.pointerDowns.filter((t) => t <= b.soundStart).pop();
    return b.soundStart - click;
  });
  // The service worker, where there is one, has kept everything before the
  // next visit.
  await page.evaluate(() => navigator.serviceWorker.getRegistration()
    .then((r) => (r ? navigator.serviceWorker.ready : null)));
  await page.close();
  return ms;
}

async function main() {
  const dir = servedFolder();
  const server = await serve(dir);
  const browser = await launch(kViewport);
  try {
    const runs = quick ? 3 : 11;
    const game = { paint: [], ready: [] };
    const blank = { paint: [], ready: [] };
    await coldLoad(browser, server.url);
    await coldLoad(browser, server.url + 'blank.html');
    for (let i = 0; i < runs; ++i) {
      const g = await coldLoad(browser, server.url);
      const b = await coldLoad(browser, server.url + 'blank.html');
      for (const k of ['paint', 'ready']) {
        game[k].push(g[k]);
        blank[k].push(b[k]);
      }
    }
    console.log('runs', runs);
    for (const k of ['paint', 'ready']) {
      console.log(k + '_game_ms', median(game[k]).toFixed(1));
      console.log(k + '_blank_ms', median(blank[k]).toFixed(1));
    }
    const slow = [];
    for (let i = 0; i < runs; ++i) slow.push((await coldLoad(browser, server.url, kSlow)).ready);
    console.log('slow_ready_ms', median(slow).toFixed(1));

    const cold = [];
    const warm = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      try {
        cold.push(await chime(context, server.url));
        warm.push(await chime(context, server.url));
      } finally {
        await context.close();
      }
    }
    console.log('chime_cold_ms', median(cold).toFixed(1));
    console.log('chime_warm_ms', median(warm).toFixed(1));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
