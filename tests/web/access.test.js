// The web edition by keyboard alone and as a screen reader hears it, in
// Debian's Chromium, headless, with real key events (the test sends no
// pointer event at all):
//  - F10, Right to Help, Escape, then Tab back to "File" and Enter opens File;
//    after a menu command, a popup command or Escape the focus is where it
//    was before;
//  - the scene's objects are reached with Tab, Enter walks Bamso to one,
//    Shift+F10 or the context-menu key opens its menu there;
//  - level 1 from the letter to the first honey jar with the keyboard alone,
//    judged from the page's pixels and its news;
//  - the accessibility tree at start and after the letter: the letter's
//    button, the news region "News" with the new sentence, "Score 1", the
//    trophies list holding the letter; menus named by their captions; the
//    About window's addresses as links.
// The page's probe only says when to act, as in the mouse tests.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { serveFolder } = require('./lib/server');
const { launch } = require('./lib/browser');
const { GamePage, sleep, settledShot } = require('./lib/game');
const px = require('./lib/pixels');

const webDir = process.env.BAMSO_WEB_DIR || path.resolve(__dirname, '../../build/web');
const kViewport = { width: 800, height: 600 };
const kLetterName = 'To read out, click it right mouse button - menu appear';

// Level 1 as the headless win scenario plays it (the same table as the whole
// game's mouse test): the scene to walk to, the object, the item of its
// popup menu, and what the game is doing afterwards. A row without an
// object walks left until the stage comes.
const kLevel = [
  { story: 'the letter in the park', scene: 1, object: 'ImageList', item: 'Take', stage: 1 },
  { story: 'the house\'s door, locked', scene: 3, object: 'ImageDoor', item: 'Open', stage: 2 },
  { story: 'back in the park the key lies waiting', scene: 1, object: 'ImageKey', item: 'Take', stage: 3 },
  { story: 'the door, unlocked', scene: 3, object: 'ImageDoor', item: 'Open', stage: 4, indoors: 1 },
  { story: 'the corridor, quickly, before the mouse comes', scene: 2, object: 'ImageScroll', item: 'Use', stage: 5 },
  { story: 'the cheese in the kitchen', scene: 4, object: 'ImageSer', item: 'Use', stage: 6 },
  { story: 'out through the keyhole', scene: 3, object: 'ImageKeyhole', item: 'Open', indoors: 0 },
  { story: 'the ladder outside', scene: 0, object: 'ImageDrabina2', item: 'Take', stage: 7 },
  { story: 'the cheese again, from the farm', scene: 4, object: 'ImageSer', item: 'Use', stage: 8 },
  { story: 'in again', scene: 3, object: 'ImageDoor', item: 'Open', indoors: 1 },
  { story: 'through the corridor into the dark chamber', scene: 0, object: null, stage: 9, inScene: 2 },
  { story: 'out again through the keyhole', scene: 3, object: 'ImageKeyhole', item: 'Open', indoors: 0 },
  { story: 'the candle in the town', scene: 4, object: 'ImageCandle', item: 'Take', stage: 10 },
  { story: 'in once more', scene: 3, object: 'ImageDoor', item: 'Open', indoors: 1 },
  { story: 'with the candle the chamber shows the honey', scene: 1, object: 'ImageHoney', item: 'Use', jar: true },
];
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

async function withGame(body) {
  const server = await serveFolder(webDir, {});
  let game = null;
  try {
    game = await GamePage.open(browser, server.url, kViewport);
    await body(game);
    assert.deepEqual(game.errors, [], 'errors in the page');
  } catch (e) {
    if (game) {
      const file = path.join(process.env.BAMSO_WEB_ARTIFACTS || require('node:os').tmpdir(),
        'bamso-web-access-failure-' + Date.now() + '.png');
      try {
        await game.page.screenshot({ path: file });
        e.message += ' (page saved as ' + file + '; game ' + JSON.stringify(await game.probe()) +
          '; focus ' + JSON.stringify(await focused(game)) + ')';
      } catch (_) { /* the page may be gone */ }
    }
    throw e;
  } finally {
    if (game) await game.close();
    await server.close();
  }
}

// ---- the keyboard

// What holds the focus: its id, its role, its text (a menu item's caption
// without its mark) and whether a focus mark is drawn around it.
function focused(game) {
  return game.page.evaluate(() => {
    const e = document.activeElement;
    if (!e) return null;
    const caption = e.querySelector(':scope > .caption-text');
    const style = getComputedStyle(e);
    return {
      id: e.id, role: e.getAttribute('role') || e.tagName.toLowerCase(),
      text: (caption ? caption.textContent : e.textContent).trim(),
      marked: (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0) || style.boxShadow !== 'none',
    };
  });
}

async function press(game, key, modifier) {
  if (modifier) await game.page.keyboard.down(modifier);
  await game.page.keyboard.press(key);
  if (modifier) await game.page.keyboard.up(modifier);
}

// Presses `key` until the focus satisfies `wanted` (at most `limit` times).
async function moveFocus(game, key, wanted, what, limit = 40, modifier) {
  for (let i = 0; i < limit; ++i) {
    const f = await focused(game);
    if (f && wanted(f)) return f;
    await press(game, key, modifier);
  }
  throw new Error('the focus never came to ' + what);
}

const tabTo = (game, id) => moveFocus(game, 'Tab', (f) => f.id === id, id);

// The menu bar's entry, then the item of its menu, all by keys.
async function fromMenuBar(game, entry, caption) {
  await press(game, 'F10');
  await game.waitFor('the menu bar', async () => (await focused(game)).role === 'menuitem', 5000);
  await moveFocus(game, 'ArrowRight', (f) => f.text === entry, 'the menu bar entry ' + entry, 6);
  await press(game, 'Enter');
  await game.waitFor('the ' + entry + ' menu', () => game.menuOpen(), 5000);
  await moveFocus(game, 'ArrowDown', (f) => f.text === caption, 'the item ' + caption, 12);
  await press(game, 'Enter');
}

// Shift+F10 on the focused object, then the item of its popup menu.
async function fromPopup(game, caption, key = 'shift+F10') {
  if (key === 'shift+F10') await press(game, 'F10', 'Shift');
  else await press(game, key);
  await game.waitFor('a popup menu', () => game.menuOpen(), 10000);
  await moveFocus(game, 'ArrowDown', (f) => f.text === caption, 'the item ' + caption, 6);
  const disabled = await game.page.evaluate(() => document.activeElement.getAttribute('aria-disabled') === 'true');
  await press(game, 'Enter');
  return disabled;
}

// The open popup menu: its name and where it lies.
function openPopup(game) {
  return game.page.evaluate(() => {
    const m = Array.from(document.querySelectorAll('.popup[role=menu]'))
      .find((e) => getComputedStyle(e).display !== 'none');
    if (!m) return null;
    const r = m.getBoundingClientRect();
    return { name: m.getAttribute('aria-label'), x: r.left, y: r.top };
  });
}

async function walkDone(game, from) {
  let setOff = false;
  const since = Date.now();
  await game.waitFor('Bamso to stop', async () => {
    const p = await game.probe();
    setOff = setOff || p.walking || p.heroLeft !== from.heroLeft || p.scene !== from.scene;
    return !p.walking && (setOff || Date.now() - since > 3000);
  }, 90000);
}

async function walkToScene(game, target) {
  let last = 0;
  await game.waitFor('scene ' + target, async () => {
    const p = await game.probe();
    if (p.scene === target) return true;
    if (last === 0 || (!p.walking && Date.now() - last > 300)) {
      await press(game, p.scene < target ? 'ArrowRight' : 'ArrowLeft');
      last = Date.now();
    }
    return false;
  }, 120000);
}

// ---- what a screen reader gets

function flatten(node, out = []) {
  if (!node) return out;
  out.push(node);
  for (const c of node.children || []) flatten(c, out);
  return out;
}

// All the text under a node of the accessibility tree.
function textOf(node) {
  return flatten(node).filter((n) => n.role === 'StaticText' || n.role === 'text')
    .map((n) => n.name).join(' ').replace(/\s+/g, ' ').trim();
}

async function tree(game) {
  return flatten(await game.page.accessibility.snapshot({ interestingOnly: false }));
}

function changed(a, b, rect) {
  return px.differingPixels(a, b, rect) > 0;
}

// ---- level 1 by keyboard

async function outcome(game, row, stageBefore) {
  let caught = false;
  await game.waitFor(row.story, async () => {
    const p = await game.probe();
    if (p.stage < stageBefore && p.jars === 0) return (caught = true);
    if (row.jar) return p.jars === 1;
    return (row.stage === undefined || p.stage === row.stage) &&
      (row.indoors === undefined || p.indoors === row.indoors) &&
      (row.inScene === undefined || p.scene === row.inScene);
  }, 120000);
  if (caught) throw new Caught(row.story);
}

async function playRow(game, row, where, reached) {
  const isCaught = async () => {
    const p = await game.probe();
    return p.stage < reached && p.jars === 0;
  };
  if (await isCaught()) throw new Caught(row.story);
  if (row.object && row.scene) await walkToScene(game, row.scene);
  if (row.object) {
    // Tab to the object, Enter: Bamso walks there.
    await tabTo(game, 'Form1-object-' + row.object);
    const from = await game.probe();
    await press(game, 'Enter');
    await walkDone(game, from);
  }
  if (await isCaught()) throw new Caught(row.story);
  const before = await game.screenshot();
  if (row.object) {
    await tabTo(game, 'Form1-object-' + row.object);
    assert.equal(await fromPopup(game, row.item), false, row.item + ' should be enabled: ' + row.story);
    await outcome(game, row, reached);
  } else {
    let last = 0;
    await game.waitFor(row.story, async () => {
      const p = await game.probe();
      if (p.stage === row.stage || p.stage < reached) return true;
      if (last === 0 || (!p.walking && Date.now() - last > 300)) {
        await press(game, 'ArrowLeft');
        last = Date.now();
      }
      return false;
    }, 120000);
    await outcome(game, row, reached);
  }
  const afterShot = await settledShot(game, [where.score, where.scenery, where.news]);
  if (row.stage !== undefined)
    assert.ok(changed(before, afterShot, where.score), 'the score does not change: ' + row.story);
  if (row.indoors !== undefined || row.inScene !== undefined)
    assert.ok(changed(before, afterShot, where.scenery), 'the scenery does not change: ' + row.story);
  return (await game.probe()).stage;
}

describe('the web edition by keyboard', () => {
  it('F10, Right, Escape and Tab back to File: Enter opens File; the focus comes back after menus', async () => {
    await withGame(async (game) => {
      const start = await tabTo(game, 'Form1-ButtonStart');
      assert.ok(start.marked, 'START shows no focus mark');

      // F10, Right to Help, Escape: the focus is back on START, with its mark.
      await press(game, 'F10');
      await moveFocus(game, 'ArrowRight', (f) => f.text === 'Help', 'Help', 4);
      await press(game, 'Escape');
      assert.equal((await focused(game)).id, 'Form1-ButtonStart', 'Escape leaves the focus elsewhere');
      assert.equal(await game.menuOpen(), false);
      // Back to File by Shift+Tab: Enter opens File, not the last one looked at.
      await moveFocus(game, 'Tab', (f) => f.id === 'Form1-MenuFile', 'File', 10, 'Shift');
      await press(game, 'Enter');
      await game.waitFor('a menu', () => game.menuOpen(), 5000);
      const open = await game.page.evaluate(() => {
        const m = Array.from(document.querySelectorAll('.menubar [role=menu]'))
          .find((e) => getComputedStyle(e).display !== 'none');
        return m ? document.getElementById(m.getAttribute('aria-labelledby')).textContent : null;
      });
      assert.equal(open, 'File', 'Enter on File opens another menu');
      // Escape twice: out of the menu, out of the bar, back to where Tab came from.
      await press(game, 'Escape');
      assert.equal((await focused(game)).id, 'Form1-MenuFile');
      await press(game, 'Escape');
      assert.equal((await focused(game)).id, 'Form1-object-ImageList');
      await tabTo(game, 'Form1-ButtonStart');

      // A menu command (the hints off and on again): the focus is back on START.
      for (const checked of ['false', 'true']) {
        await fromMenuBar(game, 'Option', 'Hints');
        await game.waitFor('the hints switched', () => game.page.evaluate((c) =>
          document.getElementById('Form1-MenuOpcjeHint').getAttribute('aria-checked') === c, checked), 5000);
        assert.equal(await game.menuOpen(), false);
        assert.equal((await focused(game)).id, 'Form1-ButtonStart', 'after the menu command (hints ' + checked + ')');
      }

      // The letter by Tab: a focus mark around it, its popup by the context-menu
      // key opens at the letter and is named after it; Escape brings the focus back.
      const letter = await tabTo(game, 'Form1-object-ImageList');
      assert.ok(letter.marked, 'the letter shows no focus mark');
      const box = await game.box('Form1.ImageList');
      for (const key of ['shift+F10', 'ContextMenu']) {
        if (key === 'shift+F10') await press(game, 'F10', 'Shift');
        else await press(game, key);
        await game.waitFor('the letter\'s menu (' + key + ')', () => game.menuOpen(), 10000);
        const popup = await openPopup(game);
        assert.equal(popup.name, kLetterName);
        assert.ok(Math.abs(popup.x - (box.x + box.width / 2)) <= box.width &&
          Math.abs(popup.y - (box.y + box.height / 2)) <= box.height,
        'the menu opens away from the letter: ' + JSON.stringify({ popup, box }));
        await press(game, 'Escape');
        await game.waitFor('the menu to close', async () => !(await game.menuOpen()), 5000);
        assert.equal((await focused(game)).id, 'Form1-object-ImageList', 'after Escape in the popup (' + key + ')');
      }
      // Enter on the letter: Bamso walks to it.
      const from = await game.probe();
      await press(game, 'Enter');
      await walkDone(game, from);
      const letterAt = (await game.box('Form1.ImageList')).x - (await game.domBox('#Form1-client')).x;
      const p = await game.probe();
      assert.ok(Math.abs(p.heroLeft + 23 - letterAt) < 30, 'Bamso stops at ' + p.heroLeft + ', the letter is at ' + letterAt);
      // The popup's command: the focus is not lost to the page.
      assert.equal(await fromPopup(game, 'Take'), false);
      await game.waitFor('the letter read', async () => (await game.probe()).stage === 1, 10000);
      await game.waitFor('the letter\'s button to go', () => game.page.evaluate(() =>
        !document.getElementById('Form1-object-ImageList')), 10000);
      const after = await focused(game);
      assert.notEqual(after.id, '', 'the focus fell to the page');
      assert.equal(after.id, 'Form1-scene');
      // Space on START still presses it: a new game, the letter back.
      await tabTo(game, 'Form1-ButtonStart');
      await press(game, 'Space');
      await game.waitFor('a new game', async () => (await game.probe()).stage === 0, 10000);
    });
  });

  it('plays level 1 from the letter to the first honey jar with the keyboard alone', async () => {
    await withGame(async (game) => {
      await fromMenuBar(game, 'Option', 'Quick Bamso');
      const news = await game.box('Form1.LabelNews');
      const firstTrophy = await game.box('Form1.ImageListScore');
      const score = await game.box('Form1.LabelScore');
      const client = await game.domBox('#Form1-client');
      const where = {
        score: { x: score.x, y: score.y, width: client.x + client.width - score.x, height: score.height },
        scenery: await game.box('Form1.ImageUp'),
        news: { x: news.x, y: news.y, width: firstTrophy.x - news.x - 2, height: news.height },
      };
      const jar = await game.box('Form1.ImageHoneyScore');
      const start = await settledShot(game, [where.score, jar]);
      for (let attempt = 0; ; ++attempt) {
        try {
          let reached = 0;
          for (const row of kLevel) reached = await playRow(game, row, where, reached);
          break;
        } catch (e) {
          if (!(e instanceof Caught) || attempt >= kReplays) throw e;
        }
      }
      const shot = await settledShot(game, [where.news, jar]);
      assert.ok(changed(start, shot, jar), 'the first jar does not show among the trophies');
      assert.equal(await game.page.evaluate(() => document.getElementById('Form1-LabelNews').textContent),
        'I`ve got one, but I am still hungry');
    });
  });
});

describe('the web edition for screen readers', () => {
  it('names the scene\'s objects, the news, the score, the trophies, the menus and the links', async () => {
    await withGame(async (game) => {
      let nodes = await tree(game);
      const named = (role, name) => nodes.find((n) => n.role === role && n.name === name);
      assert.ok(named('button', kLetterName), 'no button for the letter');
      const news = named('status', 'News');
      assert.ok(news, 'no news region named "News"');
      assert.match(textOf(news), /Park, chamber below/, 'the place is not told in the news');
      assert.equal(textOf(named('status', 'Score')), 'Score 0');
      // The canvas is no part of the tree; the objects' buttons are.
      assert.ok(!nodes.some((n) => n.role === 'button' && n.name === 'Key'), 'a hidden object is in the tree');

      // The letter's popup is named after it; the letter taken by keyboard.
      await tabTo(game, 'Form1-object-ImageList');
      await press(game, 'F10', 'Shift');
      await game.waitFor('the letter\'s menu', () => game.menuOpen(), 10000);
      nodes = await tree(game);
      assert.ok(named('menu', kLetterName), 'the popup menu has not the letter\'s name');
      await moveFocus(game, 'ArrowDown', (f) => f.text === 'Take', 'Take', 4);
      await press(game, 'Enter');
      await game.waitFor('the letter read', async () => (await game.probe()).stage === 1, 10000);
      await game.waitFor('the trophies to hold the letter', async () => {
        nodes = await tree(game);
        const list = named('list', 'Trophies');
        return list && flatten(list).some((n) => n.role === 'listitem' && textOf(n) === 'Letter');
      }, 10000);
      assert.match(textOf(named('status', 'News')), /If you are hungry, look in the human`s house!/);
      assert.equal(textOf(named('status', 'Score')), 'Score 1');
      assert.ok(!named('button', kLetterName), 'the letter taken is still in the tree');

      // Each menu of the bar, open: named by its caption alone.
      for (const entry of ['File', 'Option', 'Help']) {
        await press(game, 'F10');
        await moveFocus(game, 'ArrowRight', (f) => f.text === entry, entry, 4);
        await press(game, 'Enter');
        await game.waitFor('the ' + entry + ' menu', () => game.menuOpen(), 5000);
        nodes = await tree(game);
        for (const n of nodes.filter((x) => x.role === 'menu' || x.role === 'menubar' ||
          (x.role === 'menuitem' && ['File', 'Option', 'Help'].includes(x.name.replace(/&/g, ''))))) {
          assert.ok(n.name.length <= 'Option'.length, 'the name swells: ' + n.role + ' "' + n.name + '"');
        }
        assert.ok(named('menu', entry), 'the open menu is not named ' + entry);
        await press(game, 'Escape');
        await press(game, 'Escape');
      }

      // The About window's addresses are links, and Enter on one opens it.
      await fromMenuBar(game, 'Help', 'About');
      await game.waitForWindow('AboutBox');
      nodes = await tree(game);
      assert.ok(named('link', 'author@zovazo.example'), 'the mail address is no link');
      assert.ok(named('link', 'https://zovazo.example/'), 'the web address is no link');
      const hrefs = await game.page.evaluate(() => ['AboutBox-Label5', 'AboutBox-Label2']
        .map((id) => document.getElementById(id).getAttribute('href')));
      assert.deepEqual(hrefs, ['mailto:author@zovazo.example', 'https://zovazo.example/']);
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
      await tabTo(game, 'AboutBox-Label2');
      await press(game, 'Enter');
      const url = await Promise.race([opened, sleep(10000).then(() => 'nothing')]);
      assert.equal(url, 'https://zovazo.example/');
      for (const p of await browser.pages()) if (p !== game.page && p.url().startsWith('https://')) await p.close();
    });
  });
});
