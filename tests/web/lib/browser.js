// Debian's Chromium, headless, driven through puppeteer-core.
'use strict';

const fs = require('node:fs');
const puppeteer = require('puppeteer-core');

function chromiumPath() {
  const candidates = [process.env.BAMSO_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  const found = candidates.find((p) => p && fs.existsSync(p));
  if (!found) throw new Error('no Chromium found (install the Debian package "chromium")');
  return found;
}

// A browser whose pages are `width` x `height` CSS pixels at the given
// device pixel ratio.
async function launch({ width = 800, height = 600, deviceScaleFactor = 1 } = {}) {
  const args = ['--headless=new', '--hide-scrollbars', '--mute-audio', '--no-first-run',
    '--no-default-browser-check', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
    // Sound waits for the player's first touch, as in a browser of everyday use.
    '--autoplay-policy=user-gesture-required',
    `--window-size=${width},${height}`];
  // Chromium refuses to run as root inside its sandbox.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    defaultViewport: { width, height, deviceScaleFactor },
  });
  return browser;
}

module.exports = { launch, chromiumPath };
