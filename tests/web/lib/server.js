// A static file server for the page, on 127.0.0.1 and a port the system
// picks. A test may hide files from it (to see the game cope with a sound
// that is not there) or serve other bytes in a file's place.
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

// The page's policy, as tools/web/serve.py sends it: every test runs under it.
// The help's pages show in a frame of the page, and may be framed by it.
const kPolicy = fs.readFileSync(path.join(__dirname, '..', '..', '..', 'tools', 'web',
  'content-security-policy.txt'), 'utf8').trim();
const kHelpPolicy = kPolicy.replace("frame-ancestors 'none'", "frame-ancestors 'self'");

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
  '.wav': 'audio/wav',
  '.webmanifest': 'application/manifest+json',
  '.qhp': 'application/xml',
  '.txt': 'text/plain; charset=utf-8',
};

// root: the folder to serve. options.missing: paths (relative to the root,
// forward slashes) answered with 404; options.replaced: {path: Buffer}.
// Every request is counted in `requests` (path -> count); hide() and unhide()
// take a file away and give it back while the page runs, stall() leaves its
// requests unanswered.
//
// options.failedDownloads: paths whose downloads (GET) are answered with 404
// while a question whether they exist (HEAD) finds them; options.
// stalledDownloads: the same, left unanswered. These are files that were
// there when the game started and are gone or stuck when it plays them.
function serveFolder(root, options = {}) {
  const missing = new Set(options.missing || []);
  const failedDownloads = new Set(options.failedDownloads || []);
  const stalledDownloads = new Set(options.stalledDownloads || []);
  const stalled = new Set();
  const held = new Set();
  const replaced = options.replaced || {};
  const requests = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (rel === '' || rel.endsWith('/')) rel += 'index.html';
    requests.set(rel, (requests.get(rel) || 0) + 1);
    res.setHeader('Content-Security-Policy', rel.startsWith('help/') ? kHelpPolicy : kPolicy);
    const download = req.method === 'GET';
    if (stalled.has(rel) || (download && stalledDownloads.has(rel))) {
      // Never answered: the request hangs until the server closes.
      held.add(res);
      return;
    }
    const file = path.resolve(root, rel);
    if (!file.startsWith(path.resolve(root) + path.sep) || missing.has(rel) ||
        (download && failedDownloads.has(rel))) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('Not Found');
      return;
    }
    const type = kTypes[path.extname(rel).toLowerCase()] || 'application/octet-stream';
    if (Object.prototype.hasOwnProperty.call(replaced, rel)) {
      res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      res.end(replaced[rel]);
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('Not Found');
        return;
      }
      res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        requests,
        // From now on the file is answered with 404, or served again.
        hide: (rel) => missing.add(rel),
        unhide: (rel) => {
          missing.delete(rel);
          failedDownloads.delete(rel);
        },
        // From now on requests for the file get no answer at all.
        stall: (rel) => stalled.add(rel),
        // Whether the test took the file away or stuck it: the page's
        // complaint of it is expected.
        spoiled: (rel) => missing.has(rel) || stalled.has(rel) || failedDownloads.has(rel) ||
          stalledDownloads.has(rel),
        close: () => new Promise((done) => {
          for (const res of held) res.destroy();
          server.close(() => done());
          server.closeAllConnections?.();
        }),
      });
    });
  });
}

module.exports = { serveFolder };
