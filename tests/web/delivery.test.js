// The web edition as a web app, in Debian's Chromium, every page under the
// strict Content-Security-Policy (lib/server.js sends it) and failing on any
// refusal of it or error on the console:
//  - the policy the server sends is the page's own, and tools/web/serve.py
//    sends it with the compressed forms of the files and their caching;
//  - on a slow connection the page shows the game's frame with a progress
//    bar at once, and the bar moves;
//  - a module that cannot be had is told in words with a Retry button, and
//    Retry starts the game once it is back;
//  - after a first visit the game plays offline: Bamso walks, the chime
//    plays, F1 shows the help; the app is installable; a new build is
//    offered on the next start and taken;
//  - the help window's tool bar works at its buttons' centres, and the
//    help fits a phone held upright.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const { spawn, execFileSync } = require('node:child_process');

const { serveFolder } = require('./lib/server');
const { launch } = require('./lib/browser');
const { GamePage, sleep } = require('./lib/game');
const px = require('./lib/pixels');

const root = path.resolve(__dirname, '../..');
const webDir = process.env.BAMSO_WEB_DIR || path.join(root, 'build/web');
const policy = fs.readFileSync(path.join(root, 'tools/web/content-security-policy.txt'), 'utf8').trim();
const kViewport = { width: 800, height: 600 };
const kNavy = [0, 0, 128];

let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'index.html')), 'no page in ' + webDir + ' (build it first)');
  browser = await launch(kViewport);
});

after(async () => {
  if (browser) await browser.close();
});

// A page from a server of its own (an origin of its own, with its own
// caches and service worker), watched for errors; `body(game, server)` plays.
async function withPage(options, body, folder = webDir) {
  const server = await serveFolder(folder, options);
  const page = await browser.newPage();
  await page.setViewport({ ...(options.viewport || kViewport), deviceScaleFactor: 1 });
  const game = await GamePage.watch(page, server.url, server.spoiled);
  try {
    await body(game, server);
    assert.deepEqual(game.errors, [], 'errors in the page');
  } catch (e) {
    const file = path.join(process.env.BAMSO_WEB_ARTIFACTS || os.tmpdir(), 'bamso-delivery-failure-' + Date.now() + '.png');
    try {
      await page.screenshot({ path: file });
      e.message += ' (page saved as ' + file + '; errors ' + JSON.stringify(game.errors) + ')';
    } catch (_) { /* the page may be gone */ }
    throw e;
  } finally {
    await page.close();
    await server.close();
  }
}

// False too while the page is being loaded again.
const started = (game) => game.page.evaluate(() => typeof window.bamsoProbe === 'function' &&
  window.bamsoProbe().scene > 0 && document.body.dataset.ready === 'true').catch(() => false);

async function waitForGame(game, limit = 60000) {
  await game.waitFor('the game to start', () => started(game), limit);
}

// How many pixels of the rectangle are navy, the colour of the caption and
// of the progress bar's blocks.
function navyPixels(image, rect) {
  const r = px.clip(image, rect);
  let count = 0;
  for (let y = r.y; y < r.y + r.height; ++y)
    for (let x = r.x; x < r.x + r.width; ++x)
      if (px.pixelAt(image, x, y).every((c, i) => c === kNavy[i])) ++count;
  return count;
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

describe('the web edition as a web app', () => {
  it('carries its policy in the page, and the project\'s server sends it with compressed files', async () => {
    const page = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
    const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(page);
    assert.ok(meta, 'no policy in index.html');
    // A meta element cannot carry frame-ancestors; the rest is the same.
    assert.equal(meta[1], policy.replace(/; frame-ancestors [^;]*/, ''));
    assert.doesNotMatch(page, /<script>|<style|style="/, 'inline script or style in index.html');

    const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    try {
      const url = await new Promise((resolve, reject) => {
        server.stdout.on('data', (d) => {
          const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
          if (m) resolve(m[0]);
        });
        server.on('exit', (code) => reject(new Error('serve.py ended with ' + code)));
      });
      const wasm = fs.readFileSync(path.join(webDir, 'bamso.wasm'));
      const cases = [
        { accept: 'gzip, deflate, br', encoding: 'br', unpack: (b) => require('node:zlib').brotliDecompressSync(b) },
        { accept: 'gzip', encoding: 'gzip', unpack: (b) => require('node:zlib').gunzipSync(b) },
        { accept: '', encoding: undefined, unpack: (b) => b },
      ];
      for (const c of cases) {
        const answer = await get(url + 'bamso.wasm', { 'Accept-Encoding': c.accept });
        assert.equal(answer.status, 200);
        assert.equal(answer.headers['content-type'], 'application/wasm');
        assert.equal(answer.headers['content-encoding'], c.encoding, 'for Accept-Encoding: ' + c.accept);
        assert.equal(answer.headers['content-security-policy'], policy);
        assert.ok(c.unpack(answer.body).equals(wasm), 'the module sent as ' + c.encoding + ' is not the module');
        assert.equal(answer.headers['cache-control'], 'no-cache');
        const again = await get(url + 'bamso.wasm', { 'Accept-Encoding': c.accept, 'If-None-Match': answer.headers.etag });
        assert.equal(again.status, 304, 'the same file asked again');
      }
      // Asked for under its content's hash, as the service worker asks, a
      // file may be kept for good.
      const listed = /"(bamso\.wasm\?v=[0-9a-f]+)"/.exec(fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8'));
      assert.ok(listed, 'sw.js does not keep the module');
      assert.match((await get(url + listed[1])).headers['cache-control'], /immutable/);
      assert.equal((await get(url + 'bamso.wasm?v=0000')).headers['cache-control'], 'no-cache');
      assert.equal((await get(url)).headers['content-type'], 'text/html; charset=utf-8');
    } finally {
      server.kill();
    }
  });

  it('shows the frame and a moving progress bar at once on a slow connection', async () => {
    await withPage({}, async (game, server) => {
      await game.page.emulateNetworkConditions({ download: 400e3 / 8, upload: 400e3 / 8, latency: 400 });
      const since = Date.now();
      const loaded = game.page.goto(server.url, { waitUntil: 'load', timeout: 180000 });
      // The caption of the frame, then the bar, from the page's pixels.
      let shot = null;
      await game.waitFor('the frame', async () => {
        shot = await game.screenshot();
        return navyPixels(shot, { x: 3, y: 3, width: 794, height: 18 }) > 0.9 * 794 * 18;
      }, 30000, 100);
      const frameAfter = Date.now() - since;
      const bar = await game.domBox('#loading-bar');
      assert.ok(bar.width > 100, 'no progress bar');
      const inside = { x: bar.x + 3, y: bar.y + 3, width: bar.width - 6, height: bar.height - 6 };
      assert.equal(navyPixels(shot, inside), 0, 'the bar is full before anything came');
      assert.equal(await started(game), false);
      await game.waitFor('the bar to move', async () => navyPixels(await game.screenshot(), inside) > 0, 60000, 200);
      const movedAfter = Date.now() - since;
      console.log('# frame shown after %d ms, bar moved after %d ms (400 kbit/s, 400 ms)', frameAfter, movedAfter);
      assert.equal(await started(game), false, 'the game started before the bar moved');
      await loaded;
      await waitForGame(game, 180000);
      assert.equal(await game.page.$('#loading'), null, 'the loading window stays over the game');
    });
  });

  it('tells of a module that cannot be had, and Retry starts the game once it is back', async () => {
    await withPage({ missing: ['bamso.wasm'] }, async (game, server) => {
      await game.page.goto(server.url, { waitUntil: 'load' });
      await game.waitFor('the failure', () => game.page.evaluate(() => {
        const retry = document.getElementById('loading-retry');
        return !!retry && !retry.hidden && retry.getBoundingClientRect().width > 0;
      }));
      const words = await game.page.$eval('#loading-text', (e) => e.textContent);
      assert.match(words, /could not be loaded/);
      assert.match(words, /bamso\.wasm: the server answered 404/);
      // The words show on the page, where the bar was.
      const text = await game.domBox('#loading-text');
      assert.ok(text.height > 30, 'the words do not show');
      const shot = await game.screenshot();
      assert.ok(px.colourCount(shot, text) > 1, 'the words are not drawn');
      server.unhide('bamso.wasm');
      const retry = await game.domBox('#loading-retry');
      await game.page.mouse.click(retry.x + retry.width / 2, retry.y + retry.height / 2);
      await waitForGame(game);
      assert.equal(await game.page.$('#loading'), null);
    });
  });

  it('plays offline after a first visit, sounds and help included, and is installable', async () => {
    await withPage({}, async (game, server) => {
      // Every sound that starts is counted.
      await game.page.evaluateOnNewDocument(() => {
        window.bamsoSoundsStarted = 0;
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...a) {
          window.bamsoSoundsStarted += 1;
          return start.apply(this, a);
        };
      });
      await game.page.goto(server.url, { waitUntil: 'load' });
      await waitForGame(game);
      await game.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      const cdp = await game.page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'Chromium finds the app not installable');
      await cdp.detach();

      await game.page.setOfflineMode(true);
      const before = server.requests.get('bamso.wasm');
      await game.page.reload({ waitUntil: 'load' });
      await waitForGame(game);
      assert.equal(server.requests.get('bamso.wasm'), before, 'the module came from the network offline');
      assert.ok(await game.page.evaluate(() => !!navigator.serviceWorker.controller), 'no worker serves the page');
      // Bamso walks on a click.
      const from = await game.probe();
      const width = await game.clientWidth();
      await game.clickMarker(from.heroLeft > width / 2 ? 60 : width - 120);
      await game.walkDone(from);
      assert.notEqual((await game.probe()).heroLeft, from.heroLeft, 'Bamso did not walk');
      // The letter taken: its chime plays, without a box.
      await game.walkTo('ImageList');
      await game.rightClick('ImageList');
      await game.choose('Take');
      await game.waitFor('the chime', () => game.page.evaluate(() => window.bamsoSoundsStarted > 0), 30000);
      assert.equal(await game.messageBox(), null, 'a box offline');
      // F1: the help and its page.
      await game.page.keyboard.press('F1');
      await game.waitFor('the help page', () => game.page.evaluate(() => {
        const f = document.getElementById('bamso-help-page');
        return !!f && !document.getElementById('bamso-help').hidden && !!f.contentDocument &&
          f.contentDocument.readyState === 'complete' && f.contentDocument.body.textContent.trim().length > 100;
      }), 20000);
      await game.page.setOfflineMode(false);
    });
  });

  it('offers a new build on the next start, and takes it', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bamso-web-'));
    try {
      fs.cpSync(webDir, folder, { recursive: true });
      await withPage({}, async (game, server) => {
        await game.page.goto(server.url, { waitUntil: 'load' });
        await waitForGame(game);
        await game.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        // A rebuild in which a help page changed.
        fs.appendFileSync(path.join(folder, 'help/about.html'), '\n<!-- a newer build -->\n');
        const icons = path.join(folder, 'icons');
        execFileSync('python3', [path.join(root, 'tools/web/finish.py'), root, folder, icons]);
        const newer = () => game.page.evaluate(() => fetch('help/about.html').then((a) => a.text())
          .then((t) => t.includes('a newer build')));
        await game.page.reload({ waitUntil: 'load' });
        await waitForGame(game);
        assert.equal(await newer(), false, 'the new build was taken before it was offered');
        await game.waitFor('the offer of the new build', () => game.page.evaluate(() => {
          const offer = document.getElementById('update-offer');
          return !!offer && offer.getBoundingClientRect().height > 0;
        }), 30000);
        const take = await game.page.evaluateHandle(() => document.querySelector('#update-offer button'));
        const box = await take.boundingBox();
        // The page starts again with the new build: a new document.
        await game.page.evaluate(() => { window.bamsoOldBuild = true; });
        await game.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        const fresh = () => game.page.evaluate(() => !window.bamsoOldBuild).catch(() => false);
        await game.waitFor('the new build', async () => (await fresh()) && (await started(game)) &&
          (await newer().catch(() => false)), 30000);
        const caches = await game.page.evaluate(() => caches.keys());
        assert.equal(caches.filter((c) => c.startsWith('bamso-')).length, 1, 'older caches kept: ' + caches);
      }, folder);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  it('has the help window\'s tool bar under its caption, working at its buttons\' centres', async () => {
    await withPage({}, async (game, server) => {
      await game.page.goto(server.url, { waitUntil: 'load' });
      await waitForGame(game);
      const shows = (page) => game.waitFor('the help at ' + page, () => game.page.evaluate((wanted) => {
        const f = document.getElementById('bamso-help-page');
        return !!f && !!f.contentDocument && f.contentDocument.readyState === 'complete' &&
          f.contentWindow.location.pathname.endsWith('/' + wanted);
      }, page), 20000);
      await game.page.keyboard.press('F1');
      await shows('story.html');
      const centre = async (name) => {
        const at = await game.page.evaluate((n) => {
          const b = Array.from(document.querySelectorAll('#bamso-help [role=toolbar] button'))
            .find((e) => e.textContent === n);
          const r = b.getBoundingClientRect();
          const x = r.left + r.width / 2;
          const y = r.top + r.height / 2;
          return { x, y, hit: document.elementFromPoint(x, y) === b };
        }, name);
        assert.ok(at.hit, 'the centre of ' + name + ' is not the button');
        return at;
      };
      for (const [button, page] of [['Contents', 'index.html'], ['Back', 'story.html'], ['Forward', 'index.html']]) {
        const at = await centre(button);
        await game.page.mouse.click(at.x, at.y);
        await shows(page);
      }
    });
  });

  it('fits the help window to a phone held upright', async () => {
    const phone = { width: 390, height: 844 };
    await withPage({ viewport: phone }, async (game, server) => {
      await game.page.goto(server.url, { waitUntil: 'load' });
      await waitForGame(game);
      await game.page.keyboard.press('F1');
      await game.waitFor('the help', () => game.page.evaluate(() => {
        const f = document.getElementById('bamso-help-page');
        return !!f && !document.getElementById('bamso-help').hidden && !!f.contentDocument &&
          f.contentDocument.readyState === 'complete';
      }), 20000);
      const help = await game.domBox('#bamso-help');
      const side = await game.domBox('#bamso-help .help-side');
      const frame = await game.domBox('#bamso-help-page');
      assert.ok(help.x >= 0 && help.y >= 0 && help.x + help.width <= phone.width && help.y + help.height <= phone.height,
        'the help window leaves the screen: ' + JSON.stringify(help));
      assert.ok(side.y + side.height <= frame.y, 'the contents are not above the page');
      assert.ok(frame.width >= phone.width - 20, 'the page is ' + frame.width + ' px wide on a phone');
      assert.ok(frame.height >= 0.4 * phone.height, 'the page is ' + frame.height + ' px high on a phone');
    });
  });
});
