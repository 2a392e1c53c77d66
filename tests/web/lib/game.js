// The game's page in the browser, played as a player plays it: real mouse
// and key events at places on the page. What the game is doing (its stage,
// whether Bamso still walks, where its elements lie) is read from the page's
// probe only to know when and where to act; what the player sees is judged
// from screenshots.
'use strict';

const pixels = require('./pixels');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The offsets of the click rule: the marker's left is the pointer's x less
// the window's left and 8.
const kMarkerOffset = 8;
// How far right of the hero's left his reference point lies.
const kHeroReference = 23;

// Every frame of the page tells of what its policy refused as an error on
// the console, where the page's errors are collected.
function reportViolations() {
  document.addEventListener('securitypolicyviolation', (e) => {
    console.error('securitypolicyviolation: ' + e.effectiveDirective + ' refused ' + (e.blockedURI || 'inline') +
      ' at ' + e.sourceFile + ':' + e.lineNumber);
  });
}

class GamePage {
  // spoiled(path): whether the test has taken the file away from the
  // server, so that the browser's complaint of it is expected.
  constructor(page, url, spoiled = () => false) {
    this.page = page;
    this.url = url;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('console', (message) => {
      if (message.type() !== 'error') return;
      const where = message.location().url || '';
      const file = where.startsWith(url) ? decodeURIComponent(new URL(where).pathname).replace(/^\/+/, '') : '';
      if (file && spoiled(file) && message.text().startsWith('Failed to load resource')) return;
      this.errors.push('console: ' + message.text() + (where ? ' (' + where + ')' : ''));
    });
  }

  // Watches a page for errors on its console and refusals of its policy,
  // before it loads.
  static async watch(page, url, spoiled) {
    await page.evaluateOnNewDocument(reportViolations);
    return new GamePage(page, url, spoiled);
  }

  // Loads the page and waits until the game window is shown (or a box of
  // the start-up asks to be dismissed first).
  static async open(browser, url, { width = 800, height = 600, spoiled } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    const game = await GamePage.watch(page, url, spoiled);
    await page.goto(url, { waitUntil: 'load' });
    await game.waitFor('the game to start', async () =>
      page.evaluate(() => typeof window.bamsoProbe === 'function' &&
        (window.bamsoProbe().modal || (window.bamsoProbe().scene > 0 && !!document.getElementById('Form1-canvas')))),
    60000);
    return game;
  }

  async close() {
    await this.page.close();
  }

  probe() {
    return this.page.evaluate(() => window.bamsoProbe());
  }

  // Polls `condition` until it holds; fails with `what` after `limit` ms.
  async waitFor(what, condition, limit = 30000, every = 50) {
    const start = Date.now();
    for (;;) {
      if (await condition()) return;
      if (Date.now() - start > limit) throw new Error('waited in vain for ' + what);
      await sleep(every);
    }
  }

  // Where an element lies on the page, in CSS pixels: {x, y, width, height,
  // visible}. `name` is "Form.Element", e.g. "Form1.ImageList".
  async box(name) {
    const [formName] = name.split('.');
    const found = await this.page.evaluate((n, f) => {
      const b = window.bamsoBounds(n);
      const client = document.getElementById(f + '-client');
      if (!b || !client) return null;
      const c = client.getBoundingClientRect();
      return { x: c.left + b[0], y: c.top + b[1], width: b[2], height: b[3], visible: !!b[4] };
    }, name, formName);
    if (!found) throw new Error('no element ' + name + ' on the page');
    return found;
  }

  async domBox(selector) {
    const found = await this.page.evaluate((s) => {
      const e = document.querySelector(s);
      if (!e) return null;
      const r = e.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    }, selector);
    if (!found) throw new Error('nothing on the page matches ' + selector);
    return found;
  }

  async screenshot(clip) {
    const options = { type: 'png' };
    if (clip) options.clip = clip;
    return pixels.decode(await this.page.screenshot(options));
  }

  // ---- walking

  // A left click that puts the marker's left at `markerLeft` (the game
  // window's client coordinates), high in the outdoor strip.
  async clickMarker(markerLeft) {
    const form = await this.domBox('#Form1');
    const client = await this.domBox('#Form1-client');
    let x = form.x + markerLeft + kMarkerOffset;
    x = Math.max(client.x + 1, Math.min(client.x + client.width - 2, x));
    await this.page.mouse.click(x, client.y + 12);
  }

  async clientWidth() {
    return (await this.domBox('#Form1-client')).width;
  }

  // Waits until Bamso has set off (seen walking or moved from `from`) and
  // stopped again.
  async walkDone(from) {
    let setOff = false;
    const since = Date.now();
    await this.waitFor('Bamso to stop', async () => {
      const p = await this.probe();
      setOff = setOff || p.walking || p.heroLeft !== from.heroLeft || p.scene !== from.scene;
      return !p.walking && (setOff || Date.now() - since > 3000);
    }, 90000);
  }

  async walkToScene(target) {
    const width = await this.clientWidth();
    let lastClick = 0;
    await this.waitFor('scene ' + target, async () => {
      const p = await this.probe();
      if (p.scene === target) return true;
      if (lastClick === 0 || (!p.walking && Date.now() - lastClick > 300)) {
        await this.clickMarker(p.scene < target ? width - 6 : -3);
        lastClick = Date.now();
      }
      return false;
    }, 120000);
  }

  // Walks until Bamso stands just right of the object, clear of where a
  // right click on it lands.
  async walkTo(object) {
    const form = await this.domBox('#Form1-client');
    const o = await this.box('Form1.' + object);
    const from = await this.probe();
    await this.clickMarker(o.x - form.x + 4 + kHeroReference + 19 + 4);
    await this.walkDone(from);
  }

  async standStill() {
    const p = await this.probe();
    await this.clickMarker(p.heroLeft + kHeroReference + 5);
    await this.walkDone(p);
  }

  // ---- menus

  // The visible menu item with the caption (mnemonic marks left out).
  async menuItem(caption) {
    return this.page.evaluate((c) => {
      const plain = (t) => t.replace(/&/g, '').replace(/\s+/g, ' ').trim();
      for (const menu of document.querySelectorAll('[role=menu]')) {
        const r = menu.getBoundingClientRect();
        if (r.width === 0 || getComputedStyle(menu).visibility === 'hidden' || menu.hidden) continue;
        for (const item of menu.querySelectorAll('[role^=menuitem]')) {
          // The caption is one of the row's parts, beside its check mark.
          const parts = [item, ...item.children].map((e) => plain(e.textContent));
          if (!parts.includes(c)) continue;
          const b = item.getBoundingClientRect();
          return { x: b.left + b.width / 2, y: b.top + b.height / 2,
            disabled: item.getAttribute('aria-disabled') === 'true' };
        }
      }
      return null;
    }, caption);
  }

  async menuOpen() {
    return this.page.evaluate(() => Array.from(document.querySelectorAll('[role=menu]')).some((m) => {
      const r = m.getBoundingClientRect();
      return r.width > 0 && !m.hidden && getComputedStyle(m).visibility !== 'hidden';
    }));
  }

  // A right click on the object; resolves once its popup menu shows.
  async rightClick(object, offset = { x: 4, y: 4 }) {
    const o = await this.box(object.includes('.') ? object : 'Form1.' + object);
    await this.page.mouse.click(o.x + offset.x, o.y + offset.y, { button: 'right' });
    await this.waitFor('a popup menu', () => this.menuOpen(), 10000);
  }

  // Clicks the item of the menu that shows; returns whether it was disabled.
  async choose(caption) {
    let item = null;
    await this.waitFor('the item ' + caption, async () => (item = await this.menuItem(caption)) !== null, 10000);
    await this.page.mouse.click(item.x, item.y);
    return item.disabled;
  }

  // The item of the popup menu that shows, named as the game names it
  // ("PopupMenu1Use", an item of `form`): its middle and whether it is
  // disabled, once it shows.
  async namedItem(name, form = 'Form1') {
    let item = null;
    await this.waitFor('the item ' + name, async () => (item = await this.page.evaluate((id) => {
      // A menu just closed may linger a moment with the same rows, unseen.
      for (const e of document.querySelectorAll('[id="' + id + '"]')) {
        const b = e.getBoundingClientRect();
        if (b.width === 0 || b.height === 0) continue;
        return { x: b.left + b.width / 2, y: b.top + b.height / 2,
          disabled: e.getAttribute('aria-disabled') === 'true' };
      }
      return null;
    }, form + '-' + name)) !== null, 10000);
    return item;
  }

  // Clicks that item; returns whether it was disabled.
  async chooseNamed(name, form = 'Form1') {
    const item = await this.namedItem(name, form);
    await this.page.mouse.click(item.x, item.y);
    return item.disabled;
  }

  // An entry of the game window's menu bar, then an item of its menu.
  async fromMenuBar(entry, caption) {
    const at = await this.page.evaluate((e) => {
      for (const item of document.querySelectorAll('#Form1 [role=menubar] [role=menuitem]')) {
        // The entry's caption comes first; its menu lies inside it.
        if (!item.firstChild || item.firstChild.textContent.trim() !== e) continue;
        const b = item.getBoundingClientRect();
        return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
      }
      return null;
    }, entry);
    if (!at) throw new Error('no menu bar entry ' + entry);
    await this.page.mouse.click(at.x, at.y);
    await this.waitFor('the ' + entry + ' menu', () => this.menuOpen(), 10000);
    return this.choose(caption);
  }

  // Waits until one of the game's windows shows on the page ("AboutBox").
  async waitForWindow(name) {
    await this.waitFor('the window ' + name, () => this.page.evaluate((n) => {
      const w = document.getElementById(n);
      const client = document.getElementById(n + '-client');
      return !!w && !!client && w.getBoundingClientRect().width > 0 && getComputedStyle(w).display !== 'none';
    }, name));
  }

  // ---- boxes

  // The message box that shows: its text and where its OK button is.
  async messageBox() {
    return this.page.evaluate(() => {
      for (const box of document.querySelectorAll('[role=alertdialog]')) {
        const r = box.getBoundingClientRect();
        if (r.width === 0 || box.hidden) continue;
        const describedBy = box.getAttribute('aria-describedby');
        const labelledBy = box.getAttribute('aria-labelledby');
        const text = describedBy && document.getElementById(describedBy);
        const caption = labelledBy && document.getElementById(labelledBy);
        const ok = Array.from(box.querySelectorAll('button')).find((b) => b.textContent.trim() === 'OK');
        const o = ok ? ok.getBoundingClientRect() : null;
        return {
          text: text ? text.textContent : box.textContent,
          caption: caption ? caption.textContent : '',
          icon: box.getAttribute('data-icon'),
          rect: { x: r.left, y: r.top, width: r.width, height: r.height },
          ok: o ? { x: o.left + o.width / 2, y: o.top + o.height / 2 } : null,
        };
      }
      return null;
    });
  }

  async waitForBox(what) {
    let box = null;
    await this.waitFor('a box: ' + what, async () => (box = await this.messageBox()) !== null, 60000);
    return box;
  }

  async dismissBox(box) {
    await this.page.mouse.click(box.ok.x, box.ok.y);
    await this.waitFor('the box to go', async () => (await this.messageBox()) === null, 10000);
  }
}

// A screenshot once the rectangles have stopped changing: the page paints
// when the game has done its work, which on a busy machine may lag.
async function settledShot(game, rects, limit = 10000) {
  const start = Date.now();
  let last = await game.screenshot();
  for (;;) {
    await sleep(100);
    const now = await game.screenshot();
    if (rects.every((r) => pixels.differingPixels(last, now, r) === 0) || Date.now() - start > limit) return now;
    last = now;
  }
}

module.exports = { GamePage, sleep, settledShot, reportViolations };
