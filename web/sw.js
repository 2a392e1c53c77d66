// The service worker: keeps every file of the game's folder, so that the
// game starts and plays offline, sounds and help included. The build writes
// the list of files with a hash of each one's content into this script;
// a new build therefore makes a new worker, which fetches the files into a
// cache of its own and waits until the page hands the game over to it. The
// caches of older builds go once it takes over.
'use strict';

const kBuild = '@BUILD@';
const kFiles = @FILES@;
const kCache = 'bamso-' + kBuild;

self.addEventListener('install', (event) => {
  // Each file is asked for under its hash ("art/park.svg?v=..."), so that
  // no copy an HTTP cache holds of an older build can answer; it is kept
  // under its own name.
  event.waitUntil(caches.open(kCache).then((cache) => Promise.all(kFiles.map((file) =>
    fetch(file).then((answer) => {
      const name = file.split('?')[0];
      if (!answer.ok) throw new Error(name + ': ' + answer.status);
      const kept = [cache.put(name, answer.clone())];
      if (name === 'index.html') kept.push(cache.put('./', answer));
      return Promise.all(kept);
    })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('bamso-') && name !== kCache)
    .map((name) => caches.delete(name)))));
});

// The page takes the new build when the player chooses to.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The folder's own files from the cache; a question whether a file is
// there (HEAD) is answered from it too. Anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (new URL(request.url).origin !== self.location.origin) return;
  if (request.method !== 'GET' && request.method !== 'HEAD') return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true, ignoreMethod: true }))
    .then((kept) => {
      if (!kept) return fetch(request);
      if (request.method === 'HEAD') return new Response(null, { status: kept.status, headers: kept.headers });
      return kept;
    }));
});
