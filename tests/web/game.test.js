// The web edition in a real browser: Debian's Chromium, headless, loading the
// static folder from a server of the test's own, played with real pointer and
// key events, and judged by the page's pixels:
//  - Bamso walks to where the pointer clicks;
//  - the quest from the letter into the house: each sentence shows in the
//    news line, the trophies and the score change, a disabled popup item
//    does nothing; then the mouse catches Bamso: the park, no trophies;
//  - the About animation shows one picture after another;
//  - F1 opens the help at the topic of the window it is pressed in; the
//    help's contents, index and search lead to their pages by keyboard;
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
const { GamePage, sleep, settledShot } = require('./lib/game');
const px = require('./lib/pixels');
const { kLevel } = require('./lib/walkthrough');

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
    game = await GamePage.open(browser, server.url, { ...kViewport, spoiled: server.spoiled });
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

// ---- the help window

// The help page's frame on the page: its inside, without its border.
function helpFrame(game) {
  return game.page.evaluate(() => {
    const f = document.getElementById('bamso-help-page');
    const r = f.getBoundingClientRect();
    return { x: r.left + f.clientLeft, y: r.top + f.clientTop, width: f.clientWidth, height: f.clientHeight };
  });
}

// Waits until the help shows the page ("story.html", maybe with "#part").
async function helpShows(game, page) {
  await game.waitFor('the help at ' + page, () => game.page.evaluate((wanted) => {
    const w = document.getElementById('bamso-help');
    const f = document.getElementById('bamso-help-page');
    if (!w || w.hidden || !f || !f.contentDocument || f.contentDocument.readyState !== 'complete') return false;
    const l = f.contentWindow.location;
    return (l.pathname + l.hash).endsWith('/' + wanted);
  }, page), 20000);
  await sleep(300);
}

// How many pixels of the help's frame differ from the page as the browser
// shows it by itself in a tab of the frame's size.
async function helpDiffersFrom(game, page) {
  const frame = await helpFrame(game);
  const reference = await browser.newPage();
  await reference.setViewport({ width: frame.width, height: frame.height, deviceScaleFactor: 1 });
  await reference.goto(game.url + 'help/' + page, { waitUntil: 'load' });
  await sleep(200);
  const alone = px.decode(await reference.screenshot({ type: 'png' }));
  await reference.close();
  const inHelp = await game.screenshot(frame);
  return px.differingPixels(alone, inHelp, { x: 0, y: 0, width: frame.width, height: frame.height });
}

// ---- the quest

// The walkthrough's first steps, into the house, with what each shows: the
// news sentence, the trophy it fills (if any), and an item of the menu that
// is disabled there.
const kShows = [
  { trophy: 'ImageListScore', news: 'If you are hungry, look in the human`s house!' },
  { disabledFirst: 'PopupMenu1Use', news: 'It is closed, I must look for the key!' },
  { trophy: 'ImageKeyScore', news: 'With this key, it is ease to get to the human`s house' },
  { news: 'A horrible place!' },
];
const kIntoTheHouse = kShows.map((shows, i) => ({ ...kLevel[i], ...shows, stage: kLevel[i].leadsTo.Stage }));

// The news line's text as the page tells it to screen readers.
function newsText(game) {
  return game.page.evaluate(() => {
    const e = document.getElementById('Form1-LabelNews');
    return e ? e.textContent : null;
  });
}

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
    assert.equal(await game.chooseNamed(step.disabledFirst), true, step.disabledFirst + ' should be disabled');
    await sleep(500);
    const after = await game.screenshot();
    assert.ok(!changed(before, after, news), 'a disabled item changed the news line');
    assert.ok(!changed(before, after, score), 'a disabled item changed the score');
    assert.equal((await game.probe()).stage, step.stage - 1, 'a disabled item moved the quest on');
    if (!(await game.menuOpen())) await game.rightClick(step.object);
  }
  assert.equal(await game.chooseNamed(step.item), false, step.item + ' should be enabled');
  await game.waitFor('stage ' + step.stage, async () => (await game.probe()).stage === step.stage);
  const after = await settledShot(game, [news, score, ...(trophy ? [trophy] : [])]);
  assert.ok(changed(before, after, news), 'the news line does not show the sentence of stage ' + step.stage);
  assert.equal(await newsText(game), step.news);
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
      let from = await game.probe();
      await game.clickMarker(places[0]);
      await game.walkDone(from);
      let last = await settledShot(game, [area]);
      for (let i = 1; i < places.length; ++i) {
        from = await game.probe();
        await game.clickMarker(places[i]);
        await game.walkDone(from);
        const now = await settledShot(game, [area]);
        const runs = px.changedColumnRuns(last, now, area).map((r) => ({ from: r.from - client.x, to: r.to - client.x }));
        const near = (r, at) => r.to >= at - 70 && r.from <= at + 70;
        assert.ok(runs.length > 0, 'nothing moved');
        assert.ok(runs.some((r) => near(r, places[i])), 'Bamso is not seen near ' + places[i] + ': ' + JSON.stringify(runs));
        assert.ok(runs.some((r) => near(r, places[i - 1])), 'Bamso did not leave ' + places[i - 1]);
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
      const caught = await settledShot(game, [news, score, scenery, ...trophies]);
      assert.ok(changed(inCorridor, caught, news), 'the news line does not tell of the mouse');
      assert.equal(await newsText(game), 'What a nasty mouse !');
      for (const t of trophies) assert.ok(!changed(start, caught, t), 'a trophy is left after the new start');
      // A new game leaves the score shown as it was until the next action.
      assert.ok(!changed(inCorridor, caught, score), 'the score changed with the catch');
      // The park again: the scenery looks as at the start but for Bamso.
      const area = scenery.width * scenery.height;
      assert.ok(px.differingPixels(start, caught, scenery) < 0.25 * area, 'the park is not shown after the catch');
    });
  });

  it('shows the About animation frame after frame', async () => {
    await withGame({}, async (game) => {
      await game.fromMenuBar('Help', 'About');
      await game.waitForWindow('AboutBox');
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
      // The strip has 45 frames a tick apart; however slowly the screenshots
      // come, a run shows many different pictures, where a still picture
      // shows one.
      const kAtLeast = 6;
      const opening = await watch();
      assert.ok(new Set(opening).size >= kAtLeast, 'only ' + new Set(opening).size + ' pictures seen on opening');
      // A click on the picture's panel plays it again.
      const version = await game.box('AboutBox.Version');
      await game.page.mouse.click(version.x + version.width / 2, version.y + version.height / 2);
      const replay = await watch();
      assert.ok(new Set(replay).size >= kAtLeast, 'only ' + new Set(replay).size + ' pictures seen on replay');
    });
  });

  it('opens the help at the topic of the window F1 is pressed in', async () => {
    await withGame({}, async (game) => {
      const cases = [
        { window: 'the game window', open: async () => {}, page: 'story.html' },
        { window: 'the About window', page: 'about.html', open: async () => {
          await game.fromMenuBar('Help', 'About');
          await game.waitForWindow('AboutBox');
        } },
      ];
      for (const c of cases) {
        await c.open();
        await sleep(300);
        const before = await game.screenshot();
        await game.page.keyboard.press('F1');
        await helpShows(game, c.page);
        const frame = await helpFrame(game);
        const shown = await game.screenshot();
        assert.ok(changed(before, shown, frame), 'no help shows after F1 in ' + c.window);
        const off = await helpDiffersFrom(game, c.page);
        assert.ok(off < 0.01 * frame.width * frame.height,
          'F1 in ' + c.window + ' does not show ' + c.page + ' (' + off + ' pixels differ)');
        // Escape closes it and gives the page back.
        await game.page.keyboard.press('Escape');
        await game.waitFor('the help to close', () =>
          game.page.evaluate(() => document.getElementById('bamso-help').hidden));
      }
    });
  });

  it('finds help pages through the contents, the index and the search, by keyboard', async () => {
    await withGame({}, async (game) => {
      const keys = async (...names) => {
        for (const k of names) await game.page.keyboard.press(k);
      };
      // Help > Help: the contents beside the first page.
      await game.fromMenuBar('Help', 'Help');
      await helpShows(game, 'index.html');
      // What a screen reader is told: a dialog with its tabs, and in the tab
      // that shows, a tree, or a search box with a list.
      const told = async (...wanted) => {
        const roles = [];
        const walk = (n) => { roles.push(n.role + ':' + (n.name || '')); (n.children || []).forEach(walk); };
        walk(await game.page.accessibility.snapshot({ interestingOnly: false }));
        for (const w of wanted) assert.ok(roles.includes(w), 'no ' + w + ' for a screen reader');
      };
      await told('dialog:Zovazo Bamso Help', 'tab:Contents', 'tab:Index', 'tab:Search', 'tree:Contents');
      const pages = [
        // The tree: the help's first page is chosen; down to the story, open
        // it, then its first part.
        { how: () => keys('ArrowDown', 'Enter'), page: 'story.html' },
        { how: () => keys('ArrowRight', 'ArrowDown', 'Enter'), page: 'story.html#letter' },
        // The index: a word's first letters, then Enter.
        { how: async () => {
          await game.page.click('#bamso-help-index-tab');
          await told('searchbox:Type a word:', 'listbox:Index');
          await game.page.focus('#bamso-help-index input');
          await game.page.keyboard.type('mou');
          await keys('Enter');
        }, page: 'howtoplay.html#mouse' },
      ];
      for (const p of pages) {
        await p.how();
        await helpShows(game, p.page);
        const frame = await helpFrame(game);
        const off = await helpDiffersFrom(game, p.page);
        assert.ok(off < 0.01 * frame.width * frame.height, p.page + ' does not show (' + off + ' pixels differ)');
      }
      // The search: words found together in a part of a page.
      await game.page.click('#bamso-help-search-tab');
      await told('searchbox:Look for:');
      await game.page.focus('#bamso-help-search input');
      await game.page.keyboard.type('ladder cheese');
      await keys('Enter');
      let found = [];
      await game.waitFor('search results', async () => (found = await game.page.evaluate(() =>
        Array.from(document.querySelectorAll('#bamso-help-results a')).map((a) => a.dataset.ref))).length > 0);
      await game.page.focus('#bamso-help-results a');
      await keys('Enter');
      await helpShows(game, found[0]);
      const page = await game.page.evaluate(() => {
        const d = document.getElementById('bamso-help-page').contentDocument;
        return d.body.textContent.toLowerCase();
      });
      assert.ok(page.includes('ladder') && page.includes('cheese'), found[0] + ' has not both words');
      await keys('Escape');
    });
  });

  // How a sound can fail to come after the start-up found it, and what the
  // error box says of it.
  const kSoundFailures = [
    { what: 'gone from the server', spoil: { failedDownloads: ['SOUND/Star.wav'] }, says: /Star\.wav: No such file/ },
    { what: 'never answered', spoil: { stalledDownloads: ['SOUND/Star.wav'] },
      says: /Star\.wav: cannot be fetched \(no answer from the server/ },
  ];
  for (const failure of kSoundFailures) {
    it('reports a sound ' + failure.what + ' in the error box, and goes on', async () => {
      // The file was there at the start, and is gone or stuck by the time it
      // is played (it is fetched early in the background, and again when
      // played).
      await withGame(failure.spoil, async (game, server) => {
        await game.fromMenuBar('Option', 'Quick Bamso');
        await game.walkTo('ImageList');
        const news = await newsLine(game);
        const score = await game.box('Form1.LabelScore');
        const before = await game.screenshot();
        await game.rightClick('ImageList');
        await game.choose('Take');
        const box = await game.waitForBox('the sound error');
        assert.match(box.text, failure.says);
        assert.equal(box.caption, 'Zovazo Bamso');
        assert.equal(box.icon, 'error');
        const withBox = await game.screenshot();
        assert.ok(changed(before, withBox, box.rect), 'the error box does not show');
        await game.dismissBox(box);
        const trophy = await game.box('Form1.ImageListScore');
        const after = await settledShot(game, [news, score, trophy]);
        // The failure is told once the action is done: the sentence, the
        // trophy and the score all show.
        assert.ok(changed(before, after, news), 'the letter\'s sentence is not shown');
        assert.ok(changed(before, after, trophy), 'the letter\'s trophy is not shown');
        assert.ok(changed(before, after, score), 'the score is not written');
        if (failure === kSoundFailures[0]) {
          // With the chime back the next action goes through, score and all.
          server.unhide('SOUND/Star.wav');
          await playStep(game, kIntoTheHouse[1]);
          assert.equal(await game.messageBox(), null, 'a box after a sound that plays');
        }
      });
    });
  }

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
      await game.waitForWindow('AboutBox');
      const web = await game.box('AboutBox.Label2');
      const opened = new Promise((resolve) => {
        const seen = (target) => {
          // The page's service worker is a target too.
          if (target.type() !== 'page' || target.url() === 'about:blank') return;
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
