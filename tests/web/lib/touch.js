// The game's page on a touch screen: fingers put down, moved and lifted with
// the DevTools protocol's touch events (which Chromium turns into pointer
// events of type "touch"), and never a mouse event. The page may show the
// game scaled down into a small viewport, so places the probe gives in the
// game's pixels are turned into the page's CSS pixels here.
'use strict';

const { GamePage, sleep } = require('./game');
const pixels = require('./pixels');

// The page's devices: a tablet and phones, held either way.
const kDevices = {
  iPad: { width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  phoneLandscape: { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  phonePortrait: { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  smallPhone: { width: 320, height: 480, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
};

class TouchGame extends GamePage {
  // Loads the page on the device and waits until the game window shows.
  static async openOn(browser, url, device) {
    const page = await browser.newPage();
    await page.setViewport(device);
    const game = new TouchGame(page, url);
    game.cdp = await page.createCDPSession();
    await page.goto(url, { waitUntil: 'load' });
    await game.waitFor('the game to start', async () =>
      page.evaluate(() => typeof window.bamsoProbe === 'function' &&
        (window.bamsoProbe().modal || (window.bamsoProbe().scene > 0 && !!document.getElementById('Form1-canvas')))),
    60000);
    return game;
  }

  // In CSS pixels, whatever the device's pixel density, as the places are.
  async screenshot(clip) {
    const view = this.page.viewport();
    const r = clip || { x: 0, y: 0, width: view.width, height: view.height };
    return pixels.decode(await this.page.screenshot({ type: 'png', clip: { ...r, scale: 1 / view.deviceScaleFactor } }));
  }

  // How many CSS pixels one of the game's pixels is, and the client area's
  // corner on the page.
  async clientFrame() {
    return this.page.evaluate(() => {
      const c = document.getElementById('Form1-client');
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height, scale: r.width / c.offsetWidth };
    });
  }

  async box(name) {
    const [formName] = name.split('.');
    const found = await this.page.evaluate((n, f) => {
      const b = window.bamsoBounds(n);
      const client = document.getElementById(f + '-client');
      if (!b || !client) return null;
      const c = client.getBoundingClientRect();
      const s = c.width / client.offsetWidth;
      return { x: c.left + b[0] * s, y: c.top + b[1] * s, width: b[2] * s, height: b[3] * s, visible: !!b[4] };
    }, name, formName);
    if (!found) throw new Error('no element ' + name + ' on the page');
    return found;
  }

  // In the game's pixels, as the walking rules count them.
  async clientWidth() {
    return this.page.evaluate(() => document.getElementById('Form1-client').offsetWidth);
  }

  // ---- fingers

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [{ x, y }]);
    await this.touch('touchEnd', []);
  }

  // A finger held still at the point until `until` holds (or 600 ms at
  // least), then lifted.
  async longPress(x, y, until = null) {
    const start = Date.now();
    await this.touch('touchStart', [{ x, y }]);
    await this.waitFor('a long press to be answered', async () =>
      Date.now() - start >= 600 && (!until || await until()), 10000);
    await this.touch('touchEnd', []);
  }

  async twoFingerTap(x, y) {
    await this.touch('touchStart', [{ x, y, id: 0 }, { x: x + 30, y, id: 1 }]);
    await this.touch('touchEnd', []);
  }

  // A finger drawn from one point to another in steps.
  async swipe(from, to, steps = 8) {
    await this.touch('touchStart', [from]);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', [{ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps }]);
      await sleep(16);
    }
    await this.touch('touchEnd', []);
  }

  // Two fingers drawn apart about the point.
  async pinch(at, steps = 8) {
    const points = (d) => [{ x: at.x - d, y: at.y, id: 0 }, { x: at.x + d, y: at.y, id: 1 }];
    await this.touch('touchStart', points(20));
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', points(20 + 10 * i));
      await sleep(16);
    }
    await this.touch('touchEnd', []);
  }

  // ---- the player's moves, by finger

  // A tap that puts the marker's left at `markerLeft` (the game's pixels).
  async clickMarker(markerLeft) {
    const f = await this.clientFrame();
    const width = f.width / f.scale;
    const x = Math.max(1, Math.min(width - 2, markerLeft + 5));
    await this.tap(f.x + x * f.scale, f.y + 12 * f.scale);
  }

  // Walks until Bamso stands just right of the object, clear of where a
  // long press on it lands (as GamePage.walkTo, in the game's pixels).
  async walkTo(object) {
    const b = await this.page.evaluate((n) => window.bamsoBounds(n), 'Form1.' + object);
    const from = await this.probe();
    await this.clickMarker(b[0] + 4 + 23 + 19 + 4);
    await this.walkDone(from);
  }

  // A long press on the object; resolves once its popup menu shows.
  async rightClick(object, offset = { x: 4, y: 4 }) {
    const o = await this.box(object.includes('.') ? object : 'Form1.' + object);
    const s = (await this.clientFrame()).scale;
    await this.longPress(o.x + Math.min(offset.x * s, o.width / 2), o.y + Math.min(offset.y * s, o.height / 2),
      () => this.menuOpen());
  }

  async choose(caption) {
    let item = null;
    await this.waitFor('the item ' + caption, async () => (item = await this.menuItem(caption)) !== null, 10000);
    await this.tap(item.x, item.y);
    return item.disabled;
  }

  async fromMenuBar(entry, caption) {
    const at = await this.page.evaluate((e) => {
      for (const item of document.querySelectorAll('#Form1 [role=menubar] [role=menuitem]')) {
        if (!item.firstChild || item.firstChild.textContent.trim() !== e) continue;
        const b = item.getBoundingClientRect();
        return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
      }
      return null;
    }, entry);
    if (!at) throw new Error('no menu bar entry ' + entry);
    await this.tap(at.x, at.y);
    await this.waitFor('the ' + entry + ' menu', () => this.menuOpen(), 10000);
    return this.choose(caption);
  }

  async dismissBox(box) {
    await this.tap(box.ok.x, box.ok.y);
    await this.waitFor('the box to go', async () => (await this.messageBox()) === null, 10000);
  }
}

module.exports = { TouchGame, kDevices };
