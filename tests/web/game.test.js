// The web edition in a real browser: Debian's Chromium, headless, loading the
// static folder from a server of the test's own, played with real pointer and
// key events, and judged by the page's pixels:
//  - Bamso walks to where the pointer clicks;
//  - the quest from the letter into the house: each sentence shows in the
//    news line, the trophies and the score change, a disabled popup item
//    does nothing; then the mouse's catch puts everything back as at start;
//  - the About animation shows one picture after another;
//  - F1 opens the help at the topic of the window it is pressed in;
//  - a sound that cannot be had gives the error box and the game goes on;
//    without the check sound the game says so at start;
//  - the game's web link opens a new tab.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { serveFolder } = require('./lib/server');
const { launch } = require('./lib/browser');
const { GamePage, sleep } = require('./lib/game');
const px = require('./lib/pixels');

const webDir = process.env.BAMSO_WEB_DIR || path.resolve(__dirname, '../../build/web');
const kViewport = { width: 800, height: 600 };

let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'index.html')), 'no page in ' + webDir + ' (build it first)');
  browser = await launch(kViewport);
});

after(async () => {
  if (browser) await browser.close();
});

// Opens the game from a server of its own; `body(game, server)` plays.
async function withGame(options, body) {
  const server = await serveFolder(webDir, options);
  let game = null;
  try {
    game = await GamePage.open(browser, server.url, kViewport);
    await body(game, server);
    assert.deepEqual(game.errors, [], 'errors in the page');
  } catch (e) {
    if (game) {
      const file = path.join(process.env.BAMSO_WEB_ARTIFACTS || require('node:os').tmpdir(),
        'bamso-web-failure-' + Date.now() + '.png');
      try {
        await game.page.screenshot({ path: file });
        e.message += ' (page saved as ' + file + '; game ' + JSON.stringify(await game.probe()) + ')';
      } catch (_) { /* the page may be gone */ }
    }
    throw e;
  } finally {
    if (game) await game.close();
    await server.close();
  }
}

// ---- what the player sees, in page coordinates

// The news line: from the label's left to the first trophy.
async function newsLine(game) {
  const news = await game.box('Form1.LabelNews');
  const trophy = await game.box('Form1.ImageListScore');
  return { x: news.x, y: news.y, width: trophy.x - news.x - 2, height: news.height };
}

// The scenery above the bottom panel.
async function sceneArea(game) {
  const client = await game.domBox('#Form1-client');
  const panel = await game.box('Form1.Panel1');
  return { x: client.x, y: client.y, width: client.width, height: panel.y - client.y };
}

function changed(a, b, rect) {
  return px.differingPixels(a, b, rect) > 0;
}

// ---- the quest

// One step: walk to a scene (0: stay), stand by an object, choose from its
// menu, the stage it leads to, and the trophy it fills (if any).
const kIntoTheHouse = [
  { scene: 1, object: 'ImageList', item: 'Take', stage: 1, trophy: 'ImageListScore' },
  { scene: 3, object: 'ImageDoor', item: 'Open', stage: 2, disabledFirst: 'Take' },
  { scene: 1, object: 'ImageKey', item: 'Take', stage: 3, trophy: 'ImageKeyScore' },
  { scene: 3, object: 'ImageDoor', item: 'Open', stage: 4 },
];

async function playStep(game, step) {
  if (step.scene) await game.walkToScene(step.scene);
  await game.walkTo(step.object);
  const news = await newsLine(game);
  const score = await game.box('Form1.LabelScore');
  const trophy = step.trophy ? await game.box('Form1.' + step.trophy) : null;
  const before = await game.screenshot();

  await game.rightClick(step.object);
  if (step.disabledFirst) {
    // A disabled item cannot be chosen: clicking it changes nothing.
    assert.equal(await game.choose(step.disabledFirst), true, step.disabledFirst + ' should be disabled');
    await sleep(500);
    const after = await game.screenshot();
    assert.ok(!changed(before, after, news), 'a disabled item changed the news line');
    assert.ok(!changed(before, after, score), 'a disabled item changed the score');
    assert.equal((await game.probe()).stage, step.stage - 1, 'a disabled item moved the quest on');
    if (!(await game.menuOpen())) await game.rightClick(step.object);
  }
  assert.equal(await game.choose(step.item), false, step.item + ' should be enabled');
  await game.waitFor('stage ' + step.stage, async () => (await game.probe()).stage === step.stage);
  await sleep(200);
  const after = await game.screenshot();
  assert.ok(changed(before, after, news), 'the news line does not show the sentence of stage ' + step.stage);
  assert.ok(px.colourCount(after, news) > 2, 'the news line shows no text at stage ' + step.stage);
  assert.ok(changed(before, after, score), 'the score does not change at stage ' + step.stage);
  if (trophy) assert.ok(changed(before, after, trophy), 'the trophy ' + step.trophy + ' does not show');
}

describe('the game in Chromium', () => {
  it('Bamso walks to the pointer', async () => {
    await withGame({}, async (game) => {
      await game.fromMenuBar('Option', 'Quick Bamso');
      const area = await sceneArea(game);
      const client = await game.domBox('#Form1-client');
      const width = client.width;
      // Two places in scene 1 and back: each walk changes the picture only
      // where he was and where the pointer sent him.
      const places = [Math.round(width * 0.25), Math.round(width * 0.65), Math.round(width * 0.4)];
      await game.clickMarker(places[0]);
      await game.walkDone(Date.now());
      let last = await game.screenshot();
      for (let i = 1; i < places.length; ++i) {
        await game.clickMarker(places[i]);
        await game.walkDone(Date.now());
        const now = await game.screenshot();
        const runs = px.changedColumnRuns(last, now, area).map((r) => ({ from: r.from - client.x, to: r.to - client.x }));
        const near = (r, at) => r.to >= at - 70 && r.from <= at + 70;
        assert.ok(runs.length > 0, 'nothing moved');
        assert.ok(runs.some((r) => near(r, places[i])), 'Bamso is not seen near ' + places[i] + ': ' + JSON.stringify(runs));
        assert.ok(runs.some((r) => near(r, places[i - 1])), 'Bamso is still seen near ' + places[i - 1]);
        for (const r of runs)
          assert.ok(near(r, places[i]) || near(r, places[i - 1]), 'a change far from Bamso: ' + JSON.stringify(r));
        last = now;
      }
    });
  });

  it('plays from the letter into the house, and the mouse catches Bamso', async () => {
    await withGame({}, async (game) => {
      await game.fromMenuBar('Option', 'Quick Bamso');
      const start = await game.screenshot();
      const trophies = [];
      for (const name of ['ImageListScore', 'ImageKeyScore']) trophies.push(await game.box('Form1.' + name));
      const score = await game.box('Form1.LabelScore');
      const scenery = await game.box('Form1.ImageUp');

      for (const step of kIntoTheHouse) await playStep(game, step);

      // The mouse runs along the corridor and catches Bamso standing there.
      await game.walkToScene(2);
      await game.standStill();
      const inCorridor = await game.screenshot();
      const news = await newsLine(game);
      await game.waitFor('the mouse to catch Bamso', async () => {
        const p = await game.probe();
        return p.stage === 0 && p.indoors === 0 && p.scene === 1;
      }, 120000);
      await sleep(300);
      const caught = await game.screenshot();
      assert.ok(changed(inCorridor, caught, news), 'the news line does not tell of the mouse');
      for (const t of trophies) assert.ok(!changed(start, caught, t), 'a trophy is left after the new start');
      assert.ok(!changed(start, caught, score), 'the score is not back to its start');
      // The park again: the scenery looks as at the start but for Bamso.
      const area = scenery.width * scenery.height;
      assert.ok(px.differingPixels(start, caught, scenery) < 0.25 * area, 'the park is not shown after the catch');
    });
  });

  it('shows the About animation frame after frame', async () => {
    await withGame({}, async (game) => {
      await game.fromMenuBar('Help', 'About');
      await game.waitFor('the About window', () => game.page.evaluate(() => {
        const w = document.getElementById('AboutBox');
        return !!w && w.getBoundingClientRect().width > 0 && getComputedStyle(w).display !== 'none';
      }));
      const target = await game.box('AboutBox.ImageTarget');
      const watch = async () => {
        const seen = [];
        let steadySince = Date.now();
        const start = Date.now();
        while (Date.now() - steadySince < 1500 && Date.now() - start < 20000) {
          const key = px.regionKey(await game.screenshot(target), { x: 0, y: 0, width: target.width, height: target.height });
          if (seen[seen.length - 1] !== key) {
            seen.push(key);
            steadySince = Date.now();
          }
        }
        return seen;
      };
      const opening = await watch();
      assert.ok(new Set(opening).size >= 10, 'only ' + new Set(opening).size + ' pictures seen on opening');
      // A click on the picture's panel plays it again.
      const version = await game.box('AboutBox.Version');
      await game.page.mouse.click(version.x + version.width / 2, version.y + version.height / 2);
      const replay = await watch();
      assert.ok(new Set(replay).size >= 10, 'only ' + new Set(replay).size + ' pictures seen on replay');
    });
  });

  it('opens the help at the topic of the window F1 is pressed in', async () => {
    await withGame({}, async (game) => {
      const cases = [
        { window: 'the game window', open: async () => {}, page: 'story.html' },
        { window: 'the About window', open: () => game.fromMenuBar('Help', 'About'), page: 'about.html' },
      ];
      for (const c of cases) {
        await c.open();
        await sleep(300);
        const before = await game.screenshot();
        await game.page.keyboard.press('F1');
        await game.waitFor('the help window', () => game.page.evaluate((page) => {
          const w = document.getElementById('bamso-help');
          const f = document.getElementById('bamso-help-page');
          return !!w && !w.hidden && !!f && f.contentDocument && f.contentDocument.readyState === 'complete' &&
            f.contentWindow.location.pathname.endsWith('/' + page);
        }, c.page), 20000);
        await sleep(300);
        const frame = await game.page.evaluate(() => {
          const f = document.getElementById('bamso-help-page');
          const r = f.getBoundingClientRect();
          return { x: r.left + f.clientLeft, y: r.top + f.clientTop, width: f.clientWidth, height: f.clientHeight };
        });
        const shown = await game.screenshot();
        assert.ok(changed(before, shown, frame), 'no help shows after F1 in ' + c.window);
        // The page as the browser shows it by itself, at the frame's size.
        const reference = await browser.newPage();
        await reference.setViewport({ width: frame.width, height: frame.height, deviceScaleFactor: 1 });
        await reference.goto(game.url + 'help/' + c.page, { waitUntil: 'load' });
        const alone = px.decode(await reference.screenshot({ type: 'png' }));
        await reference.close();
        const inHelp = await game.screenshot(frame);
        const whole = { x: 0, y: 0, width: frame.width, height: frame.height };
        const off = px.differingPixels(alone, inHelp, whole);
        assert.ok(off < 0.01 * frame.width * frame.height,
          'F1 in ' + c.window + ' does not show ' + c.page + ' (' + off + ' pixels differ)');
        // Escape closes it and gives the page back.
        await game.page.keyboard.press('Escape');
        await game.waitFor('the help to close', () =>
          game.page.evaluate(() => document.getElementById('bamso-help').hidden));
      }
    });
  });

  it('reports a sound that cannot be had in the error box, and goes on', async () => {
    await withGame({}, async (game, server) => {
      await game.fromMenuBar('Option', 'Quick Bamso');
      // The start-up found the sounds; now the chime is gone from the server.
      server.hide('SOUND/Star.wav');
      await game.walkTo('ImageList');
      const news = await newsLine(game);
      const score = await game.box('Form1.LabelScore');
      const before = await game.screenshot();
      await game.rightClick('ImageList');
      await game.choose('Take');
      const box = await game.waitForBox('the sound error');
      assert.match(box.text, /Star\.wav/);
      assert.equal(box.caption, 'Zovazo Bamso');
      const withBox = await game.screenshot();
      assert.ok(changed(before, withBox, box.rect), 'the error box does not show');
      await game.dismissBox(box);
      await sleep(300);
      const after = await game.screenshot();
      // What came before the sound stays; the score after it is not written.
      assert.ok(changed(before, after, news), 'the letter\'s sentence is not shown');
      assert.ok(!changed(before, after, score), 'the score was written after the failed sound');
      // With the chime back the next action goes through, score and all.
      server.unhide('SOUND/Star.wav');
      await playStep(game, kIntoTheHouse[1]);
      assert.equal(await game.messageBox(), null, 'a box after a sound that plays');
    });
  });

  it('says so at start when the sounds are missing, and plays on silently', async () => {
    await withGame({ missing: ['SOUND/Star.wav'] }, async (game) => {
      const box = await game.waitForBox('the missing sounds');
      assert.equal(box.text, 'SOUND directory with sound files must be in the same directory as Bamso.exe');
      assert.equal(box.caption, 'Game isn`t properly installed - Sound is OFF');
      await game.dismissBox(box);
      await game.waitFor('the game window', () => game.page.evaluate(() => !!document.getElementById('Form1-canvas')));
      await playStep(game, kIntoTheHouse[0]);
      assert.equal(await game.messageBox(), null, 'a box although sound is off');
    });
  });

  it('opens the web link in a new tab and keeps the page for the mail link', async () => {
    await withGame({}, async (game) => {
      await game.fromMenuBar('Help', 'About');
      const web = await game.box('AboutBox.Label2');
      const opened = new Promise((resolve) => {
        const seen = (target) => {
          if (target.url() === 'about:blank') return;
          browser.off('targetcreated', seen);
          browser.off('targetchanged', seen);
          resolve(target.url());
        };
        browser.on('targetcreated', seen);
        browser.on('targetchanged', seen);
      });
      await game.page.mouse.click(web.x + 5, web.y + web.height / 2);
      const url = await Promise.race([opened, sleep(10000).then(() => 'nothing')]);
      assert.equal(url, 'https://zovazo.example/');
      const mail = await game.box('AboutBox.Label5');
      const here = game.page.url();
      await game.page.mouse.click(mail.x + 5, mail.y + mail.height / 2);
      await sleep(500);
      assert.equal(game.page.url(), here);
      assert.ok((await game.probe()).scene > 0, 'the game is gone after the mail link');
    });
  });
});
