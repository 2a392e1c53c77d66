// The page's start: fetches the game's module while counting its bytes, and
// compiles it as it arrives; shows the progress in the loading window of
// index.html until the game has drawn its first frame, or the failure in
// words with a Retry button. Once the game shows, it fetches the sounds in
// the background, so that the first sound played need not wait for the
// network, and installs the service worker that keeps the game for offline
// play (sw.js), offering a new version when one has come.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const text = document.getElementById('loading-text');
  const bar = document.getElementById('loading-bar');
  const done = document.getElementById('loading-done');
  const retry = document.getElementById('loading-retry');

  // What the download weighs: the module, its script and the first frame's
  // artwork, as the build measured them (uncompressed, as they are counted).
  const counted = new Map();
  const weight = Number(bar.dataset.bytes) || 0;
  let failed = false;
  const showProgress = () => {
    if (failed) return;
    let have = 0;
    counted.forEach((bytes) => { have += bytes; });
    const share = weight > 0 ? Math.min(1, have / weight) : 0;
    done.style.width = (100 * share).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', String(Math.round(100 * share)));
  };

  const fail = (why) => {
    if (failed || !loading.isConnected) return;
    failed = true;
    loading.classList.add('failed');
    text.textContent = 'Zovazo Bamso could not be loaded.\n' + why +
      '\nCheck the connection, then try again.';
    retry.hidden = false;
    retry.focus();
  };
  retry.addEventListener('click', () => window.location.reload());

  // The artwork and the script come through the page's own elements; the
  // browser tells their sizes once each has arrived.
  const pathOf = (url) => new URL(url, document.baseURI).pathname.replace(/^.*\//, '');
  const watched = new Set(['bamso.js']);
  document.querySelectorAll('link[rel=preload][as=image]').forEach((link) => watched.add(pathOf(link.href)));
  if (typeof PerformanceObserver === 'function') {
    new PerformanceObserver((list) => {
      list.getEntries().forEach((entry) => {
        const name = pathOf(entry.name);
        if (watched.has(name)) {
          counted.set(name, entry.decodedBodySize || entry.encodedBodySize || 0);
          showProgress();
        }
      });
    }).observe({ type: 'resource', buffered: true });
  }

  // The module, handed to the browser to compile as it downloads; a copy of
  // its stream is read here only to count the bytes as they arrive.
  const moduleName = 'bamso.wasm';
  const countedModule = fetch(moduleName).then((answer) => {
    if (!answer.ok) throw new Error(moduleName + ': the server answered ' + answer.status + ' ' + answer.statusText);
    const copy = answer.clone();
    if (copy.body) {
      const reader = copy.body.getReader();
      let bytes = 0;
      const count = () => reader.read().then((part) => {
        if (part.done) return;
        bytes += part.value.byteLength;
        counted.set(moduleName, bytes);
        showProgress();
        count();
      }, () => {});
      count();
    }
    return answer;
  });
  countedModule.catch((e) => fail(e.message === 'Failed to fetch' ? moduleName + ': no answer from the server' : e.message));

  window.Module = {
    instantiateWasm(imports, receive) {
      // Compiled as it streams when the server calls it WebAssembly, as it
      // should; otherwise once it is all there.
      const wasm = (answer) => ((answer.headers.get('Content-Type') || '').startsWith('application/wasm')
        ? WebAssembly.instantiateStreaming(answer, imports)
        : answer.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports)));
      countedModule.then(wasm)
        .then((made) => receive(made.instance, made.module))
        .catch((e) => fail(moduleName + ': ' + (e.message || e)));
      return {};
    },
    onAbort(why) {
      fail('The game stopped: ' + why);
    },
  };

  const script = document.createElement('script');
  script.src = 'bamso.js';
  script.addEventListener('error', () => fail('bamso.js: cannot be loaded'));
  document.head.append(script);

  // The game has drawn its first frame.
  const started = () => {
    loading.remove();
    fetchSoundsEarly();
    keepForOffline();
  };
  const watch = new MutationObserver(() => {
    if (document.body.dataset.ready !== 'true') return;
    watch.disconnect();
    started();
  });
  watch.observe(document.body, { attributes: true, attributeFilter: ['data-ready'] });

  // The sounds, fetched once each in the background: the game asks here
  // before it goes to the server (web/WebSound.cpp). A sound that failed
  // to come is fetched again when it is played.
  function fetchSoundsEarly() {
    const bare = (name) => name.replace(/^[.][/]/, '').replace(/\\/g, '/').toLowerCase();
    const early = new Map();
    Module.bamsoEarlySound = (name) => {
      const bytes = early.get(bare(name));
      if (!bytes) return null;
      return bytes.then((buffer) => {
        if (!buffer) early.delete(bare(name));
        return buffer ? buffer.slice(0) : null;
      });
    };
    fetch('files.json').then((answer) => (answer.ok ? answer.json() : []))
      .then((files) => files.filter((f) => /^SOUND\//i.test(f)).forEach((file) => {
        early.set(bare(file), fetch(encodeURI(file))
          .then((answer) => (answer.ok ? answer.arrayBuffer() : null))
          .catch(() => null));
      }))
      .catch(() => {});
  }

  // The service worker keeps every file of the folder for offline play. A
  // new build makes a new worker, which waits until the player takes it.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    let taken = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (taken) window.location.reload();
    });
    const offer = (worker) => {
      if (!navigator.serviceWorker.controller || document.getElementById('update-offer')) return;
      const box = document.createElement('div');
      box.id = 'update-offer';
      box.className = 'update-offer';
      box.setAttribute('role', 'status');
      const words = document.createElement('span');
      words.textContent = 'A new version of Zovazo Bamso is ready.';
      const take = document.createElement('button');
      take.type = 'button';
      take.className = 'button';
      take.textContent = 'Start it';
      take.addEventListener('click', () => {
        taken = true;
        worker.postMessage('take-over');
      });
      const later = document.createElement('button');
      later.type = 'button';
      later.className = 'button';
      later.textContent = 'Later';
      later.addEventListener('click', () => box.remove());
      box.append(words, take, later);
      document.body.append(box);
    };
    navigator.serviceWorker.register('sw.js').then((registration) => {
      if (registration.waiting) offer(registration.waiting);
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed') offer(worker);
        });
      });
    }).catch((e) => console.warn('Zovazo Bamso cannot be kept for offline play: ' + e.message));
  }
})();
