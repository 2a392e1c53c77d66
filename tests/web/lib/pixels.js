// The page's pixels: screenshots decoded, and the few comparisons the tests
// judge by.
'use strict';

const { PNG } = require('pngjs');

function decode(buffer) {
  return PNG.sync.read(Buffer.from(buffer));
}

// A rectangle {x, y, width, height} of whole pixels, clipped to the image.
function clip(image, r) {
  const x = Math.max(0, Math.floor(r.x));
  const y = Math.max(0, Math.floor(r.y));
  const right = Math.min(image.width, Math.ceil(r.x + r.width));
  const bottom = Math.min(image.height, Math.ceil(r.y + r.height));
  return { x, y, width: Math.max(0, right - x), height: Math.max(0, bottom - y) };
}

function pixelAt(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

function samePixel(a, b, x, y) {
  const i = (y * a.width + x) * 4;
  return a.data[i] === b.data[i] && a.data[i + 1] === b.data[i + 1] && a.data[i + 2] === b.data[i + 2];
}

// How many pixels of the rectangle differ between two screenshots.
function differingPixels(a, b, rect) {
  const r = clip(a, rect);
  let count = 0;
  for (let y = r.y; y < r.y + r.height; ++y)
    for (let x = r.x; x < r.x + r.width; ++x)
      if (!samePixel(a, b, x, y)) ++count;
  return count;
}

// The columns of the rectangle (image x) in which any pixel differs, as runs
// [{from, to}] (inclusive); runs closer than `gap` columns are joined.
function changedColumnRuns(a, b, rect, gap = 4) {
  const r = clip(a, rect);
  const runs = [];
  for (let x = r.x; x < r.x + r.width; ++x) {
    let changed = false;
    for (let y = r.y; y < r.y + r.height && !changed; ++y) changed = !samePixel(a, b, x, y);
    if (!changed) continue;
    const last = runs[runs.length - 1];
    if (last && x - last.to <= gap) last.to = x;
    else runs.push({ from: x, to: x });
  }
  return runs;
}

// The rectangle's pixels as a string key, to tell pictures apart.
function regionKey(image, rect) {
  const r = clip(image, rect);
  const rows = [];
  for (let y = r.y; y < r.y + r.height; ++y) {
    const start = (y * image.width + r.x) * 4;
    rows.push(image.data.subarray(start, start + r.width * 4).toString('base64'));
  }
  return rows.join('|');
}

// How many distinct colours the rectangle holds (up to `limit`).
function colourCount(image, rect, limit = 1000) {
  const r = clip(image, rect);
  const seen = new Set();
  for (let y = r.y; y < r.y + r.height && seen.size < limit; ++y)
    for (let x = r.x; x < r.x + r.width && seen.size < limit; ++x) seen.add(pixelAt(image, x, y).join(','));
  return seen.size;
}

module.exports = { decode, clip, pixelAt, differingPixels, changedColumnRuns, regionKey, colourCount };
