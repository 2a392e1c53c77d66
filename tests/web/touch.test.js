// The web edition on tablets and phones, in Debian's Chromium emulating the
// device (touch screen, mobile viewport) and touched through the DevTools
// protocol's touch events, never a mouse event:
//  - level 1 from the letter to the first honey jar by taps and long presses
//    on a tablet and on a phone held sideways;
//  - a long press beside the letter, or two fingers on it, opens its menu; a
//    mouse's right click beside it opens nothing; a resting finger shows the
//    hint under it;
//  - a swipe, a double tap and a pinch move neither the page nor Bamso;
//  - a message box's button is a fingertip high and taps away;
//  - on small screens, upright or sideways, the game shows whole and the
//    first tap in the park keeps Bamso there; turned, it fills the screen,
//    and the word that turning helps comes once;
//  - a mouse on a page smaller than the game is mapped through the scale;
// and, with a mouse on a desktop page, the menus' check marks and the tooltip
// at the page's right edge.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { serveFolder } = require('./lib/server');
const { launch } = require('./lib/browser');
const { GamePage, sleep, settledShot } = require('./lib/game');
const { TouchGame, kDevices } = require('./lib/touch');
const px = require('./lib/pixels');

const webDir = process.env.BAMSO_WEB_DIR || path.resolve(__dirname, '../../build/web');

let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'index.html')), 'no page in ' + webDir + ' (build it first)');
  browser = await launch({ width: 1024, height: 768 });
});

after(async () => {
  if (browser) await browser.close();
});

// Opens the game on the device (a TouchGame) or, without one, on a desktop
// page of the size played with the mouse (a GamePage); `body(game)` plays.
async function withGame(device, body, serverOptions = {}) {
  const server = await serveFolder(webDir, serverOptions);
  let game = null;
  try {
    if (device.hasTouch) {
      game = await TouchGame.openOn(browser, server.url, device);
    } else {
      game = await GamePage.open(browser, server.url, device);
    }
    // Every pointer event the page sees, by kind: a finger must not pass for
    // a mouse.
    await game.page.evaluate(() => {
      window.pointerKinds = {};
      for (const type of ['pointerdown', 'pointerup'])
        window.addEventListener(type, (e) => { window.pointerKinds[e.pointerType] = true; }, true);
    });
    await body(game);
    assert.deepEqual(game.errors, [], 'errors in the page');
  } catch (e) {
    if (game) {
      const file = path.join(process.env.BAMSO_WEB_ARTIFACTS || require('node:os').tmpdir(),
        'bamso-web-touch-failure-' + Date.now() + '.png');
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

function changed(a, b, rect) {
  return px.differingPixels(a, b, rect) > 0;
}

function domText(game, id) {
  return game.page.evaluate((i) => {
    const e = document.getElementById(i);
    return e ? e.textContent : null;
  }, id);
}

// The page as the browser shows it: its zoom and how far it is scrolled.
function viewportState(game) {
  return game.page.evaluate(() => ({
    scale: window.visualViewport.scale,
    offsetX: window.visualViewport.offsetLeft,
    offsetY: window.visualViewport.offsetTop,
    scrollX: window.scrollX,
    scrollY: window.scrollY,
  }));
}

const kUntouched = { scale: 1, offsetX: 0, offsetY: 0, scrollX: 0, scrollY: 0 };

// ---- level 1 by touch

// The level to the first jar, as the whole-game test plays it with the mouse:
// the scene to walk to (0: stay), the object, the item of its menu, and what
// the game is doing afterwards. A row without an object walks left until the
// stage comes.
const kLevel = [
  { story: 'the letter in the park', scene: 1, object: 'ImageList', item: 'Take', stage: 1,
    news: 'If you are hungry, look in the human`s house!' },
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
  { story: 'with the candle the chamber shows the honey', scene: 1, object: 'ImageHoney', item: 'Use', jar: true,
    news: 'I`ve got one, but I am still hungry' },
];
const kReplays = 3;

class Caught extends Error {}

async function playRow(game, row, where, reached) {
  const caught = async () => {
    const p = await game.probe();
    return p.stage < reached && p.jars === 0;
  };
  if (row.object && row.scene) await game.walkToScene(row.scene);
  if (row.object) await game.walkTo(row.object);
  if (await caught()) throw new Caught(row.story);
  const before = await game.screenshot();
  if (row.object) {
    await game.rightClick(row.object);
    assert.equal(await game.choose(row.item), false, row.item + ' should be enabled: ' + row.story);
  }
  let lastTap = 0;
  await game.waitFor(row.story, async () => {
    const p = await game.probe();
    if (await caught()) return true;
    if (row.jar) return p.modal || p.jars > 0;
    const done = (row.stage === undefined || p.stage === row.stage) &&
      (row.indoors === undefined || p.indoors === row.indoors) &&
      (row.inScene === undefined || p.scene === row.inScene);
    if (!done && !row.object && (lastTap === 0 || (!p.walking && Date.now() - lastTap > 300))) {
      await game.clickMarker(-3);
      lastTap = Date.now();
    }
    return done;
  }, 120000);
  if (await caught()) throw new Caught(row.story);
  const shot = await settledShot(game, [where.score, where.scenery, where.news]);
  if (row.stage !== undefined || row.jar)
    assert.ok(changed(before, shot, where.score), 'the score does not change: ' + row.story);
  if (row.indoors !== undefined || row.inScene !== undefined)
    assert.ok(changed(before, shot, where.scenery), 'the scenery does not change: ' + row.story);
  if (row.news) {
    assert.ok(changed(before, shot, where.news), 'the news line does not change: ' + row.story);
    assert.equal(await domText(game, 'Form1-LabelNews'), row.news);
  }
  return (await game.probe()).stage;
}

async function playLevelOne(game) {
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
      assert.equal(await domText(game, 'Form1-LabelNews'), 'What a nasty mouse !');
    }
  }
  const won = await settledShot(game, [where.news, jar]);
  assert.ok(changed(start, won, jar), 'the first honey jar does not show among the trophies');
}

describe('the game by touch', () => {
  for (const name of ['iPad', 'phoneLandscape']) {
    it('plays level 1 to the first honey jar by touch alone on ' + name, async () => {
      await withGame(kDevices[name], async (game) => {
        await game.fromMenuBar('Option', 'Quick Bamso');
        await playLevelOne(game);
        const kinds = await game.page.evaluate(() => window.pointerKinds);
        assert.deepEqual(Object.keys(kinds), ['touch'], 'the page saw pointers other than fingers');
        assert.deepEqual(await viewportState(game), kUntouched);
      });
    });
  }

  it('opens the letter\'s menu for a long press beside it or two fingers on it, not for a mouse beside it',
    async () => {
      await withGame(kDevices.phonePortrait, async (game) => {
        const scale = (await game.clientFrame()).scale;
        const letter = await game.box('Form1.ImageList');
        const middle = { x: letter.x + letter.width / 2, y: letter.y + letter.height / 2 };
        const cases = [
          { what: 'a long press 12 CSS px right of it', at: { x: letter.x + letter.width + 12, y: middle.y } },
          { what: 'a long press 12 CSS px above it', at: { x: middle.x, y: letter.y - 12 } },
          { what: 'two fingers on it', at: middle, fingers: 2 },
        ];
        for (const c of cases) {
          const before = await game.screenshot();
          if (c.fingers) await game.twoFingerTap(c.at.x, c.at.y);
          else await game.longPress(c.at.x, c.at.y, () => game.menuOpen());
          await game.waitFor('the letter\'s menu after ' + c.what, () => game.menuOpen(), 10000);
          // The menu stays open once the finger is lifted, and shows.
          await sleep(300);
          assert.ok(await game.menuOpen(), 'the menu closed as the finger lifted after ' + c.what);
          const take = await game.menuItem('Take');
          assert.ok(take && !take.disabled, 'no Take in the menu after ' + c.what);
          const menu = await game.domBox('.menu.popup');
          assert.ok(changed(before, await game.screenshot(), menu), 'the menu does not show after ' + c.what);
          // Items a fingertip high.
          assert.ok(menu.height >= 2 * 40, 'the menu\'s items are less than 40 CSS px high');
          // A tap beside the menu closes it, and walks.
          const from = await game.probe();
          await game.clickMarker(from.heroLeft + 28);
          await game.waitFor('the menu to close', async () => !(await game.menuOpen()), 10000);
          await game.walkDone(from);
        }
        // A finger resting on START shows its hint, as a resting mouse
        // does, and lifting it takes the hint away.
        const start = await game.box('Form1.ButtonStart');
        const hint = () => game.page.evaluate(() => {
          const t = document.getElementById('tooltip');
          return t && getComputedStyle(t).display !== 'none' ? t.textContent : null;
        });
        let shown = null;
        await game.longPress(start.x + start.width / 2, start.y + start.height / 2,
          async () => (shown = await hint()) !== null);
        assert.equal(shown, 'Begin');
        await game.waitFor('the hint to go', async () => (await hint()) === null, 10000);
        assert.ok(!(await game.menuOpen()), 'a menu opened for a finger on START');

        // A long press far from any object opens nothing.
        const client = await game.clientFrame();
        await game.longPress(client.x + 100 * scale, client.y + 20 * scale);
        await sleep(500);
        assert.ok(!(await game.menuOpen()), 'a menu opened for a long press far from any object');
        assert.equal((await game.probe()).stage, 0);
      });
      // A mouse clicks where it is: no reaching for the nearest object.
      await withGame({ width: 800, height: 600 }, async (game) => {
        const letter = await game.box('Form1.ImageList');
        await game.page.mouse.click(letter.x + letter.width + 12, letter.y + letter.height / 2, { button: 'right' });
        await sleep(1000);
        assert.ok(!(await game.menuOpen()), 'a mouse\'s right click beside the letter opened a menu');
      });
    });

  it('moves neither the page nor Bamso for a swipe, a double tap or a pinch', async () => {
    await withGame(kDevices.phonePortrait, async (game) => {
      const f = await game.clientFrame();
      const at = { x: f.x + f.width / 2, y: f.y + f.height / 4 };
      const still = async (what) => {
        const p = await game.probe();
        assert.deepEqual(await viewportState(game), kUntouched, what + ' moved or zoomed the page');
        return p;
      };
      const start = await still('nothing');
      await game.swipe(at, { x: at.x - 150, y: at.y + 200 });
      await game.swipe({ x: at.x, y: f.y + 5 }, { x: at.x, y: f.y + 300 });
      await game.pinch(at);
      await sleep(1500);
      const after = await still('a swipe or a pinch');
      assert.equal(after.heroLeft, start.heroLeft, 'a swipe or a pinch walked Bamso');
      assert.ok(!after.walking, 'a swipe or a pinch set Bamso walking');
      // A double tap is two taps: Bamso walks there, and nothing zooms.
      await game.tap(at.x, at.y);
      await sleep(80);
      await game.tap(at.x, at.y);
      await game.walkDone(after);
      await still('a double tap');
      assert.notEqual((await game.probe()).heroLeft, start.heroLeft, 'a double tap did not walk Bamso');
    });
  });


  it('makes a message box\'s OK a fingertip high, and taps it away', async () => {
    await withGame(kDevices.phoneLandscape, async (game) => {
      const box = await game.waitForBox('the missing sounds');
      const ok = await game.domBox('[role=alertdialog] .messagebox-ok');
      assert.ok(ok.height >= 40, 'the OK button is ' + ok.height + ' CSS px high');
      await game.dismissBox(box);
      assert.ok((await game.probe()).scene > 0, 'the game is gone after the box');
    }, { missing: ['SOUND/Star.wav'] });
  });
});

describe('the game on small screens', () => {
  const sizes = [
    { name: '320 x 480', device: kDevices.smallPhone },
    { name: '390 x 844', device: kDevices.phonePortrait },
    { name: '844 x 390', device: kDevices.phoneLandscape },
  ];
  for (const size of sizes) {
    it('shows the whole game at ' + size.name + ', and a tap in the park keeps Bamso there', async () => {
      await withGame(size.device, async (game) => {
        const view = { width: size.device.width, height: size.device.height };
        const inside = (r) => r.x >= 0 && r.y >= 0 && r.x + r.width <= view.width + 0.5 && r.y + r.height <= view.height + 0.5;
        // The letter, Bamso and the whole client area, with the park's exit
        // at its right edge and the START button.
        for (const name of ['Form1.ImageList', 'Form1.ImageBamso', 'Form1.ButtonStart']) {
          const b = await game.box(name);
          assert.ok(b.visible && inside(b), name + ' is not inside the viewport: ' + JSON.stringify(b));
        }
        const client = await game.clientFrame();
        assert.ok(inside(client), 'the game\'s client area is not inside the viewport: ' + JSON.stringify(client));
        const menubar = await game.domBox('#Form1 [role=menubar] [role=menuitem]');
        assert.ok(inside(menubar) && menubar.height >= 40 && menubar.width >= 40, 'the menu bar\'s File is not a fingertip\'s size: ' +
          JSON.stringify(menubar));
        // What shows there is the game: the letter's pixels differ from the
        // scenery beside it.
        const shot = await game.screenshot();
        const letter = await game.box('Form1.ImageList');
        assert.ok(px.colourCount(shot, letter) > 2, 'the letter does not show');
        // The middle of the park.
        const from = await game.probe();
        await game.tap(client.x + client.width / 2, client.y + client.height / 6);
        await game.walkDone(from);
        const p = await game.probe();
        assert.equal(p.scene, 1, 'the first tap took Bamso out of the park');
        assert.notEqual(p.heroLeft, from.heroLeft, 'the first tap did not walk Bamso');
        const upright = size.device.height > size.device.width;
        const note = await game.page.evaluate(() => {
          const n = document.getElementById('turn-note');
          return n && !n.hidden ? n.getBoundingClientRect().toJSON() : null;
        });
        assert.equal(!!note, upright, upright ? 'no word of turning the device' : 'a word of turning a turned device');
        if (note) assert.ok(inside(note) && note.y >= client.y + client.height, 'the note lies over the game');
      });
    });
  }
});

describe('turning the phone', () => {
  it('fills the screen held sideways, and says only once that turning helps', async () => {
    await withGame(kDevices.phonePortrait, async (game) => {
      const note = () => game.page.evaluate(() => !document.getElementById('turn-note').hidden);
      const filled = async (width) => {
        const f = await game.clientFrame();
        return f.x + f.width > width - 4;
      };
      assert.ok(await note(), 'no word of turning the phone held upright');
      const sideways = { ...kDevices.phonePortrait, width: 844, height: 390 };
      await game.page.setViewport(sideways);
      await game.waitFor('the game to fill the turned screen', () => filled(844), 10000);
      assert.ok(!(await note()), 'the word of turning stays after the turn');
      const letter = await game.box('Form1.ImageList');
      assert.ok(letter.x + letter.width <= 844 && letter.y + letter.height <= 390, 'the letter is off the turned screen');
      await game.page.setViewport(kDevices.phonePortrait);
      await game.waitFor('the game to fit the upright screen', async () => (await game.clientFrame()).width < 390, 10000);
      assert.ok(!(await note()), 'the word of turning said twice');
      assert.equal((await game.probe()).scene, 1);
    });
  });
});

describe('a mouse on a small page', () => {
  it('takes the letter with a right click on the scaled-down game', async () => {
    const server = await serveFolder(webDir, {});
    // The scale-aware places of a TouchGame, clicked with the mouse.
    const game = await TouchGame.openOn(browser, server.url, { width: 480, height: 360, deviceScaleFactor: 1 });
    try {
      assert.equal((await game.clientFrame()).scale, 0.75);
      const letter = await game.box('Form1.ImageList');
      await game.page.mouse.click(letter.x + letter.width / 2, letter.y + letter.height / 2, { button: 'right' });
      await game.waitFor('the letter\'s menu', () => game.menuOpen(), 10000);
      const take = await game.menuItem('Take');
      await game.page.mouse.click(take.x, take.y);
      await game.waitFor('the letter taken', async () => (await game.probe()).stage === 1);
      // A left click in the park sends Bamso to the pointer: the marker's
      // left is the pointer's x in the game's pixels less 8.
      const f = await game.clientFrame();
      const from = await game.probe();
      await game.page.mouse.click(f.x + 200 * f.scale, f.y + 12 * f.scale);
      await game.walkDone(from);
      const p = await game.probe();
      assert.ok(Math.abs(p.heroLeft + 23 - (200 + 3 - 8)) <= 20, 'Bamso stopped at ' + p.heroLeft + ', not by 195');
      assert.deepEqual(game.errors, [], 'errors in the page');
    } finally {
      await game.close();
      await server.close();
    }
  });
});

describe('menus and tooltips with a mouse', () => {
  it('shows the Option menu\'s check marks as the marks themselves', async () => {
    await withGame({ width: 800, height: 600, deviceScaleFactor: 1 }, async (game) => {
      await game.fromMenuBar('Option', 'Quick Bamso');
      const bar = await game.page.evaluate(() => {
        for (const item of document.querySelectorAll('#Form1 [role=menubar] [role=menuitem]'))
          if (item.firstChild.textContent.trim() === 'Option') {
            const b = item.getBoundingClientRect();
            return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
          }
        return null;
      });
      await game.page.mouse.click(bar.x, bar.y);
      await game.waitFor('the Option menu', () => game.menuOpen(), 10000);
      // Each checked item's mark, as the page renders it: its text and the
      // marks' ink in a screenshot of them.
      const marks = await game.page.evaluate(() => Array.from(document.querySelectorAll('[role=menu] [aria-checked=true]'))
        .filter((i) => i.getBoundingClientRect().width > 0)
        .map((i) => {
          const m = i.querySelector('.menu-mark');
          const r = document.createRange();
          r.selectNodeContents(m);
          const b = r.getBoundingClientRect();
          return { role: i.getAttribute('role'), text: m.textContent, rect: { x: b.left, y: b.top, width: b.width, height: b.height } };
        }));
      assert.ok(marks.length >= 2, 'fewer than two checked items in the Option menu');
      const shot = await settledShot(game, marks.map((m) => m.rect));
      for (const m of marks) {
        assert.equal(m.text, m.role === 'menuitemradio' ? '\u25CF' : '\u2713', 'a garbled mark: ' + JSON.stringify(m.text));
        assert.ok(m.rect.width > 3 && m.rect.width < 16, 'the mark is not one narrow sign: ' + JSON.stringify(m.rect));
        assert.ok(px.colourCount(shot, m.rect) > 1, 'the mark shows no ink: ' + JSON.stringify(m));
      }
      await game.page.keyboard.press('Escape');
    });
  });

  it('keeps the tooltip of the letter at the page\'s right edge inside the page', async () => {
    await withGame({ width: 1366, height: 768, deviceScaleFactor: 1 }, async (game) => {
      const letter = await game.box('Form1.ImageList');
      await game.page.mouse.move(letter.x + letter.width / 2, letter.y + letter.height / 2);
      let tip = null;
      await game.waitFor('the letter\'s tooltip', async () => (tip = await game.page.evaluate(() => {
        const t = document.getElementById('tooltip');
        return t && getComputedStyle(t).display !== 'none' ? t.getBoundingClientRect().toJSON() : null;
      })) !== null, 10000);
      assert.ok(tip.width > 100, 'the tooltip holds no hint: ' + JSON.stringify(tip));
      assert.ok(tip.x >= 0 && tip.x + tip.width <= 1366, 'the tooltip runs past the page: ' + JSON.stringify(tip));
      assert.ok(tip.y > letter.y + letter.height, 'the tooltip lies over the letter');
    });
  });
});
