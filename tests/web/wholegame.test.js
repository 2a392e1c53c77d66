// The whole game in a real browser, from the first letter to the
// "congratulations" box: three levels, every object reached by walking with
// the mouse and every action chosen from its popup menu, as a player wins it.
// What each action does is judged from the page's pixels (the score, the
// scenery, the honey jars, the box); the page's probe only tells when to act.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { serveFolder } = require('./lib/server');
const { launch } = require('./lib/browser');
const { GamePage, sleep, settledShot } = require('./lib/game');
const px = require('./lib/pixels');
const { kLevel, leadsThere, changes } = require('./lib/walkthrough');

const webDir = process.env.BAMSO_WEB_DIR || path.resolve(__dirname, '../../build/web');
const kViewport = { width: 800, height: 600 };

// What the news line says as each jar is eaten, and where the jar shows.
const kJars = [
  { trophy: 'ImageHoneyScore', news: 'I`ve got one, but I am still hungry' },
  { trophy: 'ImageHoneyScore2', news: 'I`ve got two honey jars, but I am still hungry' },
  { trophy: 'ImageHoneyScore3', news: 'I`m not hungry, I have won!' },
];

// How many times a level may be played again after the mouse caught Bamso.
const kReplays = 3;

class Caught extends Error {}

let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'index.html')), 'no page in ' + webDir + ' (build it first)');
  browser = await launch(kViewport);
});

after(async () => {
  if (browser) await browser.close();
});

function changed(a, b, rect) {
  return px.differingPixels(a, b, rect) > 0;
}

function domText(game, id) {
  return game.page.evaluate((i) => {
    const e = document.getElementById(i);
    return e ? e.textContent : null;
  }, id);
}

// Waits until the row's outcome is there; the mouse's catch (the stage back
// to nothing, the jars as they were) ends the level instead.
async function outcome(game, row, level, stageBefore) {
  let caught = false;
  await game.waitFor(row.story, async () => {
    const p = await game.probe();
    if (p.stage < stageBefore && p.jars === level - 1) return (caught = true);
    if (row.jar) return p.modal || p.jars !== level - 1;
    return leadsThere(row, p);
  }, 120000);
  if (caught) throw new Caught(row.story);
}

// Walks left, clicking again whenever Bamso stops, until the stage comes.
async function walkLeftUntil(game, row, level, stageBefore) {
  let lastClick = 0;
  await game.waitFor(row.story, async () => {
    const p = await game.probe();
    if (leadsThere(row, p) || p.stage < stageBefore) return true;
    if (lastClick === 0 || (!p.walking && Date.now() - lastClick > 300)) {
      await game.clickMarker(-3);
      lastClick = Date.now();
    }
    return false;
  }, 120000);
  await outcome(game, row, level, stageBefore);
}

// Plays one row and judges it from the pixels: a new stage shows in the
// score, going in or out of the house changes the scenery.
// `reached` is the stage the level has come to so far; the mouse's catch
// (on the way or while Bamso waits) takes it back to nothing.
async function playRow(game, row, level, where, reached = 0) {
  const stageBefore = reached;
  const isCaught = async () => {
    const p = await game.probe();
    return p.stage < stageBefore && p.jars === level - 1;
  };
  if (await isCaught()) throw new Caught(row.story);
  if (row.object && row.scene) await game.walkToScene(row.scene);
  if (row.object) await game.walkTo(row.object);
  if (await isCaught()) throw new Caught(row.story);
  const before = await game.screenshot();
  if (row.object) {
    await game.rightClick(row.object);
    assert.equal(await game.chooseNamed(row.item), false, row.item + ' should be enabled: ' + row.story);
    await outcome(game, row, level, stageBefore);
  } else {
    await walkLeftUntil(game, row, level, stageBefore);
  }
  const after = await settledShot(game, [where.score, where.scenery, where.news]);
  if (changes(row, 'Stage'))
    assert.ok(changed(before, after, where.score), 'the score does not change: ' + row.story);
  if (changes(row, 'Indoors', 'Scene'))
    assert.ok(changed(before, after, where.scenery), 'the scenery does not change: ' + row.story);
  return (await game.probe()).stage;
}

// One level from the letter to the honey; played again when the mouse
// catches Bamso on the way.
async function playLevel(game, level, where) {
  for (let attempt = 0; ; ++attempt) {
    try {
      let reached = 0;
      for (const row of kLevel) reached = await playRow(game, row, level, where, reached);
      return;
    } catch (e) {
      if (!(e instanceof Caught) || attempt >= kReplays) throw e;
      await settledShot(game, [where.news]);
      assert.equal(await domText(game, 'Form1-LabelNews'), 'What a nasty mouse !');
    }
  }
}

describe('the whole game in Chromium', () => {
  it('wins three honey jars with the mouse alone and ends at the congratulations box', async () => {
    const server = await serveFolder(webDir, {});
    let game = null;
    try {
      game = await GamePage.open(browser, server.url, kViewport);
      await game.fromMenuBar('Option', 'Quick Bamso');
      const news = await game.box('Form1.LabelNews');
      const firstTrophy = await game.box('Form1.ImageListScore');
      // The score grows to the right as it gets more digits.
      const score = await game.box('Form1.LabelScore');
      const client = await game.domBox('#Form1-client');
      const where = {
        score: { x: score.x, y: score.y, width: client.x + client.width - score.x, height: score.height },
        scenery: await game.box('Form1.ImageUp'),
        news: { x: news.x, y: news.y, width: firstTrophy.x - news.x - 2, height: news.height },
      };
      const jars = [];
      for (const j of kJars) jars.push(await game.box('Form1.' + j.trophy));
      const start = await settledShot(game, [where.score, ...jars]);

      for (let level = 1; level <= 3; ++level) {
        await playLevel(game, level, where);
        const jar = kJars[level - 1];
        const shot = await settledShot(game, [where.news, ...jars]);
        // The jar just eaten shows among the trophies, the next ones not yet.
        jars.forEach((rect, i) => assert.equal(changed(start, shot, rect), i < level,
          'jar ' + (i + 1) + (i < level ? ' does not show' : ' shows too early') + ' after level ' + level));
        assert.equal(await domText(game, 'Form1-LabelNews'), jar.news);
      }

      // The win: the box over the game, then a new game with no jars.
      const box = await game.waitForBox('the congratulations');
      assert.equal(box.caption, 'congratulations');
      assert.equal(box.text, 'Your`re won !!! Bamso isn`t hungry');
      assert.equal(box.icon, 'information');
      const withBox = await game.screenshot();
      assert.ok(changed(start, withBox, box.rect), 'the congratulations box does not show');
      await sleep(300);
      const beforeDismiss = await game.screenshot();
      await game.dismissBox(box);
      const won = await settledShot(game, [where.score, box.rect]);
      assert.ok(changed(beforeDismiss, won, box.rect), 'the box is still seen after OK');
      // The score is 0 again, drawn as at the very start.
      assert.equal(await domText(game, 'Form1-LabelScore'), '0');
      assert.ok(!changed(start, won, where.score), 'the score does not show 0 as at the start');
      // The jars are counted anew: the next letter scores 1 (no jar's 11).
      const scoreBefore = await game.screenshot();
      await playRow(game, kLevel[0], 1, where);
      assert.equal(await domText(game, 'Form1-LabelScore'), '1');
      assert.ok(changed(scoreBefore, await game.screenshot(), where.score));
      assert.deepEqual(game.errors, [], 'errors in the page');
    } catch (e) {
      if (game) {
        const file = path.join(process.env.BAMSO_WEB_ARTIFACTS || require('node:os').tmpdir(),
          'bamso-web-wholegame-failure-' + Date.now() + '.png');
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
  });
});
