// Runs in the page before the game starts. The data folder (saves, settings, the log, the analytics
// outbox) is an IndexedDB file system: it is mounted and filled from the browser's storage before
// main() runs, and copied back after every write (below).
Module['arguments'] = Module['arguments'] || ['--data-dir', '/data', '--asset-dir', '/assets'];
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tandle-data-folder');
  FS.syncfs(true, function (error) {
    if (error) console.error('Tandle: the saved data could not be read from the browser storage: ' + error);
    removeRunDependency('tandle-data-folder');
  });
});

// One copy at a time; a request while one runs makes one more run after it (however many came), so
// the last write is always copied. Every file written, renamed or removed under /data is noted, and
// copied once the frame (or the worker's call) that wrote it is over, in one IndexedDB transaction
// of just those files: the log and the analytics outbox reach the browser's storage as promptly as
// the saves, and a save in a few milliseconds. A whole comparison of the folder with the storage
// (FS.syncfs, which also stores new folders) follows a little later, and when the page is hidden.
// Module.tandleSyncs counts the copies started and finished: equal means none runs or waits (the
// browser test waits on it).
Module['tandleSyncs'] = { started: 0, finished: 0, failed: 0 };
(function () {
  // A save (a guess, a win) holds the game's input until it is stored, for this long at most.
  var SaveHoldMs = 1000;
  var WholeCopyAfterMs = 2000;
  var running = false, again = false, scheduled = false, saveSince = 0, saveCopying = 0;
  var touched = {}, whole = false, wholeTimer = 0;
  function failed(error) {
    Module['tandleSyncs'].failed++;
    console.error('Tandle: the saved data could not be written to the browser storage: ' + error);
  }
  // The noted files in one transaction: the ones still there stored with the folders they are in
  // (the storage is read back in the order of its paths, a folder before what is in it), the others
  // removed.
  function copyTouched(done) {
    var noted = Object.keys(touched), paths = [];
    touched = {};
    noted.forEach(function (path) {
      for (var at = path.indexOf('/', '/data/'.length); at > 0; at = path.indexOf('/', at + 1))
        if (paths.indexOf(path.substring(0, at)) < 0) paths.push(path.substring(0, at));
      paths.push(path);
    });
    IDBFS.getDB('/data', function (error, db) {
      if (error) return done(error);
      var transaction;
      try { transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite'); } catch (e) { return done(e); }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      paths.forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (missing, entry) {
          if (missing) store.delete(path);
          else store.put(entry, path);
        });
      });
      transaction.oncomplete = function () { done(null); };
      transaction.onabort = function () { done(transaction.error || new Error('the transaction was aborted')); };
    });
  }
  function copy() {
    running = true;
    scheduled = false;
    var covers = saveSince;   // a copy covers the saves made before it started
    saveSince = 0;
    if (covers) saveCopying = covers;
    var wholeNow = whole && Object.keys(touched).length === 0;
    if (wholeNow) whole = false;
    Module['tandleSyncs'].started++;
    function finish(error) {
      running = false;
      if (covers && saveCopying === covers) saveCopying = 0;
      Module['tandleSyncs'].finished++;
      if (error) { failed(error); touched = {}; whole = true; again = true; }
      if (again || Object.keys(touched).length) { again = false; copy(); }
      else if (whole && !wholeTimer) wholeTimer = setTimeout(function () { wholeTimer = 0; if (!running) copy(); }, WholeCopyAfterMs);
    }
    if (wholeNow) FS.syncfs(false, finish);
    else { whole = true; copyTouched(finish); }
  }
  function request() {
    if (running) again = true;
    else if (!scheduled) { scheduled = true; setTimeout(function () { if (!running) copy(); else again = true; }, 0); }
  }
  function now() {   // a page being left runs no more timers
    if (running) again = true;
    else copy();
  }
  // The save store's call after every change: copied at once.
  Module['tandleSyncData'] = function () {
    if (!saveSince) saveSince = performance.now();
    now();
  };
  // Whether a save is not yet stored (the game takes no input meanwhile, up to SaveHoldMs).
  Module['tandleSavePending'] = function () {
    var since = saveSince || saveCopying;
    return since !== 0 && performance.now() - since < SaveHoldMs;
  };
  Module['preRun'].push(function () {
    function underData(path) { return typeof path === 'string' && path.indexOf('/data/') === 0; }
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    function note(path) {   // (the files filled in from the storage before the start are not)
      if (!underData(path) || !Module['calledRun']) return;
      touched[path] = true;
      request();
    }
    FS.close = function (stream) {
      var wrote = stream && (stream.flags & 3) !== 0 ? stream.path : null;
      var result = close.apply(this, arguments);
      note(wrote);
      return result;
    };
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      note(from);
      note(to);
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      note(path);
      return result;
    };
  });
  if (typeof document !== 'undefined' && typeof window !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && Module['calledRun']) now();
    });
    window.addEventListener('pagehide', function () { if (Module['calledRun']) now(); });
  }
})();

// A request of the game's worker threads (engine/core/BrowserFetch.cpp), made here on the page's main
// thread with the browser's fetch, never waiting: aborted after `limit` ms, and answered to
// _tandle_fetch_done with the status, the body (when it is at most maxBytes) and the Retry-After
// header as it came (read by the game). headerLines are more headers, "Name: value" a line.
Module['tandleFetch'] = function (id, method, url, body, type, headerLines, limit, maxBytes) {
  var controller = new AbortController();
  var timer = setTimeout(function () { controller.abort(); }, limit);
  var init = { method: method, signal: controller.signal, headers: {} };
  if (body) { init.body = body; init.headers['Content-Type'] = type; }
  headerLines.split('\n').forEach(function (line) {
    var colon = line.indexOf(':');
    if (colon > 0) init.headers[line.substring(0, colon).trim()] = line.substring(colon + 1).trim();
  });
  function text(s) { return s === null ? 0 : stringToNewUTF8(s); }
  function answer(status, bytes, tooLarge, retryAfter, error) {
    clearTimeout(timer);
    var at = 0;
    if (bytes && bytes.length) { at = _malloc(bytes.length); HEAPU8.set(bytes, at); }
    _tandle_fetch_done(id, status, at, bytes ? bytes.length : 0, tooLarge ? 1 : 0, text(retryAfter), text(error));
  }
  fetch(url, init).then(function (response) {
    var retryAfter = response.headers.get('Retry-After');
    return response.arrayBuffer().then(function (buffer) {
      var tooLarge = buffer.byteLength > maxBytes;
      answer(response.status, tooLarge ? null : new Uint8Array(buffer), tooLarge, retryAfter, null);
    });
  }).catch(function (error) {
    answer(0, null, false, null, controller.signal.aborted ? 'no answer within ' + limit + ' ms' : String(error));
  });
};

// What the game needs later comes in the background once it runs, one file after another in the
// order of tandleLater (pack-site.py): the sound effects, the other cuts of the font (added to the
// game's fonts when they are there), the phrase table of the pinyin keyboard (read when the keyboard
// is first used). A file that does not come is looked for again after a while; the next goes on.
Module['postRun'] = [].concat(Module['postRun'] || [], function () {
  if (typeof tandleFiles === 'undefined' || typeof tandleLater === 'undefined') return;
  function fetchLater(item, done) {
    var name = item[0], path = item[1], font = item[2];
    var url = tandleFiles[name] || name;
    fetch(url).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      // Kept with the build's files for offline play, also when the service worker came too late
      // to see this fetch (on a first visit).
      if (typeof caches !== 'undefined' && typeof tandleVersion !== 'undefined') {
        var copy = response.clone();
        caches.open('tandle-' + tandleVersion).then(function (cache) { return cache.put(url, copy); })
          .catch(function () {});
      }
      return response.arrayBuffer();
    }).then(function (buffer) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(buffer));
      if (font) Module.ccall('tandle_font_arrived', null, ['string'], [path]);
      if (done) done();
    }).catch(function (error) {
      console.warn('Tandle: ' + name + ' did not come (' + error + '); trying again in 10 s');
      setTimeout(function () { fetchLater(item, null); }, 10000);
      if (done) done();
    });
  }
  (function next(at) {
    if (at < tandleLater.length) fetchLater(tandleLater[at], function () { next(at + 1); });
  })(0);
});

// Input or a resize while the game's frames are idle (engine/web/WebHost.cpp) brings them back to
// the display's rate at once, before the event reaches the game.
if (typeof window !== 'undefined') {
  ['pointerdown', 'pointermove', 'touchstart', 'keydown', 'wheel', 'resize', 'focus'].forEach(function (type) {
    window.addEventListener(type, function () { if (Module['tandleIdle']) Module['_tandle_wake'](); },
      { capture: true, passive: true });
  });
}

// The accessible mirror of the game (engine/web/WebMirror.cpp): the scene's name, the texts the
// screen shows, the text field's content and the buttons a tap reaches, as page elements beside the
// canvas, out of sight but read by screen readers. The game sends it whenever it changed; elements
// are kept from one message to the next (a reader stays where it was). A mirror button activated
// (a reader's click, or Enter or space on it) taps the game's button; nothing here takes the focus,
// and the game's keys still come from the window.
(function () {
  if (typeof document === 'undefined') return;
  var OutOfSight = 'position:fixed;left:0;top:0;width:1px;height:1px;margin:-1px;padding:0;border:0;' +
    'overflow:hidden;clip-path:inset(50%);white-space:nowrap;';
  var Tags = { text: 'p', field: 'p', button: 'button' };
  // The scenes' names as a reader says them (the page is in Chinese); another scene keeps its own.
  var Titles = { Menu: 'Tandle 主菜单', GamePlay: 'Tandle 关卡' };
  var root = null, heading = null, elements = new Map();
  function make() {
    root = document.createElement('div');
    root.id = 'tandle-mirror';
    root.setAttribute('style', OutOfSight);
    heading = document.createElement('h1');
    root.appendChild(heading);
    root.addEventListener('click', function (event) {
      var button = event.target.closest && event.target.closest('button');
      if (button && root.contains(button)) Module['_tandle_mirror_tap'](Number(button.dataset.id));
    });
    // Enter or space on a mirror button is its click, not a key for the game as well.
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      root.addEventListener(type, function (event) {
        if (event.target.tagName === 'BUTTON' && (event.key === 'Enter' || event.key === ' ')) event.stopPropagation();
      });
    });
    document.body.appendChild(root);
  }
  Module['tandleMirror'] = function (message) {
    var state = JSON.parse(message);
    if (!root) make();
    var title = Titles[state.scene] || state.scene;
    if (heading.textContent !== title) heading.textContent = title;
    var kept = new Map(), last = heading;
    state.items.forEach(function (item) {
      var key = item.role + ':' + item.id, element = elements.get(key);
      if (!element) {
        element = document.createElement(Tags[item.role] || 'p');
        if (item.role === 'button') element.type = 'button';
        element.dataset.id = item.id;
      }
      var text = item.role === 'field' ? '输入：' + (item.text || '（空）') : item.text;
      if (element.textContent !== text) element.textContent = text;
      if (last.nextSibling !== element) root.insertBefore(element, last.nextSibling);
      last = element;
      kept.set(key, element);
    });
    elements.forEach(function (element, key) { if (!kept.has(key)) element.remove(); });
    elements = kept;
  };
})();

// The game's sound through the browser (engine/web/WebAudioBackend.cpp), mixed off the page's main
// thread: sounds by id, decoded ones as audio buffers (played by buffer sources through a gain of
// their voice's), streamed ones (music, kept encoded) as their file, played by a media element that
// decodes a piece at a time. A voice plays one sound at a time; a one-shot is voice -1, a player of
// its own. What the browser does not start before a tap or key starts with the first one.
Module['tandleAudio'] = (function () {
  var context = null, sounds = new Map(), voices = new Map(), waiting = new Set();
  function start() {
    if (context && context.state === 'suspended') context.resume().catch(function () {});
    waiting.forEach(function (element) { element.play().catch(function () {}); });
    waiting.clear();
  }
  function bufferPlayer(sound, loop, volume, gain, ended) {
    var source = context.createBufferSource();
    source.buffer = sound.buffer;
    source.loop = loop;
    source.connect(gain);
    gain.gain.value = volume;
    source.onended = ended;
    source.start();
    return {
      stop: function () {
        source.onended = null;
        try { source.stop(); } catch (e) { /* never started */ }
        source.disconnect();
      },
      loop: function (on) { source.loop = on; },
      volume: function (value) { gain.gain.value = value; },
    };
  }
  function streamPlayer(sound, loop, volume, ended) {
    var element = new Audio(sound.url);
    element.loop = loop;
    element.volume = volume;
    element.onended = ended;
    // A file the element cannot decode (damaged data) ends the voice too, marked as damaged.
    element.onerror = function () { ended(true); };
    element.play().catch(function () { waiting.add(element); });
    sound.players++;
    return {
      stop: function () {
        element.onended = null;
        element.onerror = null;
        waiting.delete(element);
        element.pause();
        element.removeAttribute('src');
        element.load();
        if (--sound.players === 0 && sound.dropped) URL.revokeObjectURL(sound.url);
      },
      loop: function (on) { element.loop = on; },
      volume: function (value) { element.volume = value; },
    };
  }
  function stop(voice) {
    if (voice.player) voice.player.stop();
    voice.player = null;
  }
  return {
    open: function () {
      if (context) return true;
      var Context = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
      if (!Context) return false;
      context = new Context();
      ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
        window.addEventListener(type, start, { capture: true, passive: true });
      });
      return true;
    },
    context: function () { return context; },
    // `samples` points to `frames` floats of each channel, one channel after the other.
    buffer: function (id, samples, channels, frames, rate) {
      try {
        var buffer = context.createBuffer(channels, frames, rate);
        for (var c = 0; c < channels; ++c) {
          var from = (samples >> 2) + c * frames;
          buffer.getChannelData(c).set(HEAPF32.subarray(from, from + frames));   // (copyToChannel refuses shared memory)
        }
        sounds.set(id, { buffer: buffer });
        return true;
      } catch (e) {
        console.warn('Tandle: a sound cannot be played: ' + e);
        return false;
      }
    },
    // `bytes` points to the `length` bytes of an OGG Vorbis file.
    stream: function (id, bytes, length) {
      var file = new Blob([HEAPU8.slice(bytes, bytes + length)], { type: 'audio/ogg' });
      sounds.set(id, { url: URL.createObjectURL(file), players: 0, dropped: false });
      return true;
    },
    drop: function (id) {
      var sound = sounds.get(id);
      sounds.delete(id);
      if (sound && sound.url) {
        sound.dropped = true;
        if (sound.players === 0) URL.revokeObjectURL(sound.url);
      }
    },
    dropAll: function () {
      voices.forEach(stop);
      voices.clear();
      Array.from(sounds.keys()).forEach(this.drop);
    },
    play: function (id, soundId, loop, volume) {
      var sound = sounds.get(soundId);
      if (!sound) return;
      var voice = id >= 0 ? voices.get(id) : null;
      if (!voice) {
        voice = { player: null, gain: context.createGain() };
        voice.gain.connect(context.destination);
        if (id >= 0) voices.set(id, voice);
      }
      stop(voice);
      voice.damaged = false;
      var player = null;
      function ended(damaged) {
        if (voice.player === player) { player.stop(); voice.player = null; voice.damaged = damaged === true; }
        if (id < 0) voice.gain.disconnect();
      }
      player = sound.url ? streamPlayer(sound, !!loop, volume, ended) : bufferPlayer(sound, !!loop, volume, voice.gain, ended);
      voice.player = player;
      start();
    },
    stop: function (id) { var voice = voices.get(id); if (voice) stop(voice); },
    playing: function (id) { var voice = voices.get(id); return !!(voice && voice.player); },
    damaged: function (id) { var voice = voices.get(id); return !!(voice && !voice.player && voice.damaged); },
    volume: function (id, volume) { var voice = voices.get(id); if (voice && voice.player) voice.player.volume(volume); },
    loop: function (id, loop) { var voice = voices.get(id); if (voice && voice.player) voice.player.loop(!!loop); },
  };
})();

// The area of the game's frame that was drawn (engine/render/SdlRenderer.cpp), from the window's
// pixels (4 bytes each, opaque) to the page's canvas, a row at a time; the rest of the canvas keeps
// what it showed.
Module['tandlePresent'] = (function () {
  var context = null, image = null, words = null;
  return function (pixels, pitch, width, height, x, y, w, h) {
    var canvas = Module['canvas'];
    if (!context || context.canvas !== canvas) { context = canvas.getContext('2d'); image = null; }
    if (!image || image.width !== width || image.height !== height) {
      image = context.createImageData(width, height);
      words = new Uint32Array(image.data.buffer);
    }
    var heap = HEAPU32;
    if (x === 0 && w === width && pitch === 4 * width) {
      words.set(heap.subarray((pixels >> 2) + y * width, (pixels >> 2) + (y + h) * width), y * width);
    } else {
      for (var row = y; row < y + h; ++row) {
        var from = ((pixels + row * pitch) >> 2) + x;
        words.set(heap.subarray(from, from + w), row * width + x);
      }
    }
    context.putImageData(image, 0, 0, x, y, w, h);
  };
})();
