// The web edition in headless Chromium, for bench/run: prints "key value"
// lines.
//  - first frame: from the start of navigation to the first frame that shows
//    the game window drawn, beside a blank page with one canvas of the same
//    size painted once, loaded alternately in the same run;
//  - idle in scene 1: animation frames requested, timer callbacks run and
//    rectangles repainted while Bamso stands, over a few seconds;
//  - a walk: the area of each rectangle repainted, beside the hero's old and
//    new place together (a step moves him 15 pixels).
//
// Usage: node bench/web_browser.js WEB_DIR [--quick]
'use strict';

const path = require('node:path');
const { serveFolder } = require('../tests/web/lib/server');
const { launch } = require('../tests/web/lib/browser');

const webDir = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'web'));
const quick = process.argv.includes('--quick');
const kViewport = { width: 800, height: 600 };
// The game window's client area on a page of that size (B's frame: 3 px
// borders, caption and menu bar above).
const kCanvas = { width: kViewport.width - 6, height: kViewport.height - 44 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Installed before any script of the page: the time of the first frame
// after the page says it has drawn (the game sets body[data-ready], the
// blank page too), and counters of frames, timers and painted area.
function instrument() {
  window.bamsoBench = { firstFrame: 0, counting: false, frames: 0, timers: 0, paintedArea: 0 };
  const bench = window.bamsoBench;
  const note = () => {
    if (bench.firstFrame || document.body?.dataset.ready !== 'true') return;
    requestAnimationFrame(() => { if (!bench.firstFrame) bench.firstFrame = performance.now(); });
  };
  new MutationObserver(note).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });

  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => {
    if (bench.counting) ++bench.frames;
    return raf(cb);
  };
  for (const name of ['setTimeout', 'setInterval']) {
    const original = window[name].bind(window);
    window[name] = (cb, ms, ...rest) => original(typeof cb === 'function' ? (...a) => {
      if (bench.counting) ++bench.timers;
      return cb(...a);
    } : cb, ms, ...rest);
  }
  // The window's repaint clips to each rectangle it repaints, at the outer
  // level of saved states; the painting inside clips again to elements.
  const proto = CanvasRenderingContext2D.prototype;
  const { rect, clip, save, restore } = proto;
  proto.save = function () {
    this.bamsoDepth = (this.bamsoDepth || 0) + 1;
    return save.call(this);
  };
  proto.restore = function () {
    this.bamsoDepth = Math.max(0, (this.bamsoDepth || 0) - 1);
    return restore.call(this);
  };
  proto.rect = function (x, y, w, h) {
    this.bamsoLastRect = [w, h];
    return rect.call(this, x, y, w, h);
  };
  proto.clip = function (...a) {
    if (bench.counting && this.canvas.id === 'Form1-canvas' && this.bamsoDepth === 1 && this.bamsoLastRect)
      bench.paintedArea += Math.abs(this.bamsoLastRect[0] * this.bamsoLastRect[1]);
    return clip.apply(this, a);
  };
}

// Its script a file of its own, as the page's policy wants.
function blankPage() {
  return Buffer.from(`<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title></head>
<body><canvas id="blank" width="${kCanvas.width}" height="${kCanvas.height}"></canvas>
<script src="blank.js"></script></body></html>`);
}

function blankScript() {
  return Buffer.from(`const c = document.getElementById('blank').getContext('2d');
c.fillStyle = '#c0c0c0';
c.fillRect(0, 0, ${kCanvas.width}, ${kCanvas.height});
document.body.dataset.ready = 'true';
`);
}

async function firstFrame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ ...kViewport, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.bamsoBench.firstFrame > 0, { timeout: 60000, polling: 20 });
  const ms = await page.evaluate(() => window.bamsoBench.firstFrame);
  await page.close();
  return ms;
}

async function main() {
  const server = await serveFolder(webDir, { replaced: { 'blank.html': blankPage(), 'blank.js': blankScript() } });
  const browser = await launch(kViewport);
  try {
    // Both warm once, then alternately.
    const runs = quick ? 5 : 11;
    await firstFrame(browser, server.url);
    await firstFrame(browser, server.url + 'blank.html');
    const game = [];
    const blank = [];
    for (let i = 0; i < runs; ++i) {
      game.push(await firstFrame(browser, server.url));
      blank.push(await firstFrame(browser, server.url + 'blank.html'));
    }
    console.log('first_frame_runs', runs);
    console.log('first_frame_game_ms', median(game).toFixed(1));
    console.log('first_frame_blank_ms', median(blank).toFixed(1));

    // Idle: Bamso standing in scene 1 once the start has settled.
    const page = await browser.newPage();
    await page.setViewport({ ...kViewport, deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.bamsoBench.firstFrame > 0, { timeout: 60000 });
    await sleep(1500);
    const idleMs = quick ? 3000 : 8000;
    const repaintsBefore = await page.evaluate(() => {
      window.bamsoBench.counting = true;
      return window.bamsoRepaints || 0;
    });
    await sleep(idleMs);
    const idle = await page.evaluate(() => {
      window.bamsoBench.counting = false;
      return { ...window.bamsoBench, repaints: window.bamsoRepaints || 0 };
    });
    console.log('idle_seconds', (idleMs / 1000).toFixed(1));
    console.log('idle_frames', idle.frames);
    console.log('idle_timers', idle.timers);
    console.log('idle_repaints', idle.repaints - repaintsBefore);

    // A walk across scene 1: the area repainted per step.
    const hero = await page.evaluate(() => window.bamsoBounds('Form1.ImageBamso'));
    const start = await page.evaluate(() => window.bamsoProbe());
    const form = await page.evaluate(() => {
      const r = document.getElementById('Form1-client').getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width };
    });
    const target = start.heroLeft > form.width / 2 ? 60 : form.width - 120;
    await page.evaluate(() => {
      window.bamsoBench.paintedArea = 0;
      window.bamsoBench.counting = true;
    });
    const before = await page.evaluate(() => ({ rects: window.bamsoRepaints || 0, pixels: window.bamsoRepaintedPixels }));
    // The click rule: the marker's left is the pointer's x less the window's left and 8.
    await page.mouse.click(target + 8, form.y + 12);
    await page.waitForFunction(() => window.bamsoProbe().walking, { timeout: 10000, polling: 10 });
    await page.waitForFunction(() => !window.bamsoProbe().walking, { timeout: 60000, polling: 50 });
    await sleep(300);
    const walk = await page.evaluate(() => {
      window.bamsoBench.counting = false;
      return { hooked: window.bamsoBench.paintedArea, pixels: window.bamsoRepaintedPixels,
        repaints: window.bamsoRepaints || 0, probe: window.bamsoProbe() };
    });
    const steps = Math.round(Math.abs(walk.probe.heroLeft - start.heroLeft) / 15);
    await page.close();
    console.log('walk_steps', steps);
    console.log('walk_repaints', walk.repaints - before.rects);
    // The page's own count of repainted pixels where it keeps one.
    const area = typeof before.pixels === 'number' ? walk.pixels - before.pixels : walk.hooked;
    console.log('walk_area', area.toFixed(0));
    console.log('walk_area_hooked', walk.hooked.toFixed(0));
    console.log('hero_width', hero[2]);
    console.log('hero_height', hero[3]);
    console.log('client_area', kCanvas.width * kCanvas.height);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
