// The page's side of the browser front end: draws the screen, turns key events into the PC's keys,
// and keeps games and saves in IndexedDB, one folder per game under /games.
'use strict';
(() => {
  const params = new URLSearchParams(location.search);
  // An unattended page (tests, benchmarks) skips the timed waits, as a run without a person does.
  const attended = !params.has('unattended');
  const W = 80, H = 25;
  const GAME_EXTENSIONS = ['.DA1', '.DA2', '.DA3', '.DA4', '.DA5', '.D$$', '.TTL', '.INS'];
  const $ = (id) => document.getElementById(id);

  // ---- screen -------------------------------------------------------------------------------
  const screenEl = $('screen');
  const rowEls = [];
  for (let y = 0; y < H; ++y) {
    const row = document.createElement('div');
    row.className = 'row';
    // The status line is read as such; the text window is ordinary text.
    if (y === 0) row.setAttribute('aria-label', 'Status line');
    screenEl.appendChild(row);
    rowEls.push(row);
  }
  let glyphs = Array.from({length: 256}, (_, i) => String.fromCharCode(i));
  const byteOfChar = new Map();
  // Plain ASCII can be typed ahead before the program has sent its glyph table.
  for (let b = 32; b < 127; ++b) byteOfChar.set(String.fromCharCode(b), b);
  const cells = new Uint16Array(W * H);
  let cursor = {x: 0, y: 0, shape: 2};
  const CURSOR_HIDDEN = 0, CURSOR_INPUT = 1;

  function drawRow(y) {
    const row = rowEls[y];
    row.textContent = '';
    let x = 0;
    while (x < W) {
      const attr = cells[y * W + x] & 0xff00;
      const isCursor = (cx) => y === cursor.y && cx === cursor.x && cursor.shape !== CURSOR_HIDDEN;
      let end = x + 1;
      if (!isCursor(x)) {
        while (end < W && (cells[y * W + end] & 0xff00) === attr && !isCursor(end)) ++end;
      }
      let text = '';
      for (let i = x; i < end; ++i) text += glyphs[cells[y * W + i] & 0xff];
      const span = document.createElement('span');
      span.className = 'f' + ((attr >> 8) & 15) + ' b' + ((attr >> 12) & 7);
      if (isCursor(x)) span.className += cursor.shape === CURSOR_INPUT ? ' cur-input' : ' cur-normal';
      span.textContent = text;
      row.appendChild(span);
      x = end;
    }
  }

  function rowText(y) {
    let s = '';
    for (let x = 0; x < W; ++x) s += glyphs[cells[y * W + x] & 0xff];
    return s;
  }

  function fitScreen() {
    // The largest cell size at which 80 columns and 25 rows fit the window.
    const probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;white-space:pre;' +
      'font-family:' + getComputedStyle(screenEl).fontFamily;
    probe.textContent = '\u2588'.repeat(10);
    document.body.appendChild(probe);
    const ratio = probe.getBoundingClientRect().width / 1000;
    probe.remove();
    const top = screenEl.getBoundingClientRect().top + window.scrollY;
    const byWidth = (document.documentElement.clientWidth - 24) / (W * (ratio || 0.6));
    const byHeight = (window.innerHeight - Math.min(top, 80) - 16) / H;
    const size = Math.max(8, Math.floor(Math.min(byWidth, Math.max(byHeight, 10)) * 4) / 4);
    document.documentElement.style.setProperty('--cell', size + 'px');
  }
  window.addEventListener('resize', fitScreen);

  // ---- text for the screen reader, and the record of the game ----------------------------
  const spokenEl = $('spoken');
  let record = '';       // everything that passed through the text window
  let lineStart = 0;     // where the line being written starts in the record
  let spokenUpTo = 0;    // how much of that line was already given to the screen reader

  function speak(text) {
    if (!text.trim()) return;
    const p = document.createElement('p');
    p.textContent = text;
    spokenEl.appendChild(p);
    while (spokenEl.childNodes.length > 60) spokenEl.firstChild.remove();
  }

  function addText(text) {
    for (const ch of text) {
      if (ch === '\b') {
        if (record.length > lineStart) record = record.slice(0, -1);
        spokenUpTo = Math.min(spokenUpTo, record.length - lineStart);
      } else if (ch === '\n') {
        speak(record.slice(lineStart + spokenUpTo));
        record += '\n';
        lineStart = record.length;
        spokenUpTo = 0;
      } else {
        record += ch;
      }
    }
  }

  // ---- keys ---------------------------------------------------------------------------------
  const SCAN = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80,
    PageDown: 81, Insert: 82, Delete: 83,
  };
  const queue = [];
  let keyWaiter = null;
  let waitEnder = null;

  function pushKey(code) {
    if (!game) return;
    if (waitEnder) {
      // A key during a timed wait ends the wait and is not typed.
      const end = waitEnder;
      waitEnder = null;
      end();
      return;
    }
    if (keyWaiter) {
      const resolve = keyWaiter;
      keyWaiter = null;
      resolve(code);
    } else {
      queue.push(code);
    }
  }

  function pushText(text) {
    for (const ch of text) {
      if (ch === '\n' || ch === '\r') { pushKey(13); continue; }
      const b = byteOfChar.get(ch.normalize('NFC'));
      if (b !== undefined) pushKey(b);
    }
  }

  function keyOfEvent(e) {
    if (e.key in SCAN && !e.altKey && !e.metaKey) return 256 + SCAN[e.key];
    if (e.key === 'Escape') return 27;
    if (e.key === 'Backspace') return 8;
    if (e.key === 'Enter') return 13;
    if (e.metaKey) return null;
    const altGr = e.ctrlKey && e.altKey;
    if (e.ctrlKey && !altGr && /^[a-zA-Z]$/.test(e.key)) {
      // Copying a selection and pasting stay the browser's.
      const lower = e.key.toLowerCase();
      if (lower === 'v' || (lower === 'c' && String(window.getSelection()).length)) return null;
      return lower.charCodeAt(0) - 96;
    }
    if ((e.ctrlKey || e.altKey) && !altGr) return null;
    if (e.key.length === 1 || Array.from(e.key).length === 1) {
      const b = byteOfChar.get(e.key.normalize('NFC'));
      return b === undefined ? -1 : b;
    }
    return null;
  }

  document.addEventListener('keydown', (e) => {
    const t = e.target;
    if (t !== document.body && t !== screenEl && t.tagName !== 'MAIN' && t.id !== 'keys') {
      // Form controls keep their keys; the phone field has its own handling.
      if (t.tagName === 'INPUT' || t.tagName === 'BUTTON' || t.tagName === 'SELECT' || t.tagName === 'A' ||
          t.tagName === 'LABEL') return;
    }
    if (!game) return;
    const code = keyOfEvent(e);
    if (code === null) return;
    e.preventDefault();
    if (code >= 0) pushKey(code);
  });
  document.addEventListener('paste', (e) => {
    if (!game || e.target.tagName === 'INPUT') return;
    e.preventDefault();
    pushText(e.clipboardData.getData('text'));
  });
  screenEl.addEventListener('click', () => screenEl.focus());

  // A phone's keyboard: what is typed into the field goes to the game, and the field stays empty.
  const phone = $('phone');
  phone.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'deleteContentBackward') { e.preventDefault(); pushKey(8); }
    else if (e.inputType === 'insertLineBreak') { e.preventDefault(); pushKey(13); }
  });
  phone.addEventListener('input', () => {
    pushText(phone.value);
    phone.value = '';
  });
  phone.addEventListener('keydown', (e) => {
    const code = keyOfEvent(e);
    if (code === 13 || code === 8 || code === 27 || code >= 256) {
      e.preventDefault();
      pushKey(code);
    }
  });

  // On-screen buttons for the keys that browsers keep for themselves and that phones lack.
  function keyButton(parent, label, note, code) {
    const b = document.createElement('button');
    b.type = 'button';
    b.tabIndex = -1;
    b.innerHTML = '';
    b.append(label);
    if (note) {
      const s = document.createElement('small');
      s.textContent = note;
      b.appendChild(s);
    }
    b.setAttribute('aria-label', note ? label + ' ' + note : label);
    // The button must not take the focus from where the typing goes.
    b.addEventListener('mousedown', (e) => e.preventDefault());
    b.addEventListener('click', () => pushKey(code));
    parent.appendChild(b);
  }
  [['F1', 'GET'], ['F2', 'DROP'], ['F3', 'EXAMINE'], ['F4', 'READ'], ['F5', 'OPEN'], ['F6', 'CLOSE'],
   ['F7', 'INVENTORY'], ['F8', 'LOOK'], ['F9', 'SCORE'], ['F10', 'HELP']]
    .forEach(([k, c]) => keyButton($('fkeys'), k, c, 256 + SCAN[k]));
  [['Home', 'NW', SCAN.Home], ['\u2191', 'N', SCAN.ArrowUp], ['PgUp', 'NE', SCAN.PageUp], ['-', 'UP', -45],
   ['\u2190', 'W', SCAN.ArrowLeft], ['', '', 0], ['\u2192', 'E', SCAN.ArrowRight], ['+', 'DOWN', -43],
   ['End', 'SW', SCAN.End], ['\u2193', 'S', SCAN.ArrowDown], ['PgDn', 'SE', SCAN.PageDown], ['', '', 0],
   ['Ins', 'ENTER', SCAN.Insert], ['Del', 'EXIT', SCAN.Delete]]
    .forEach(([k, c, s]) => {
      if (!s) { $('keypad').appendChild(document.createElement('span')); return; }
      keyButton($('keypad'), k, c, s < 0 ? -s : 256 + s);
    });
  keyButton($('extra'), 'Esc', '', 27);
  keyButton($('extra'), '?', 'KEYS', 63);
  keyButton($('extra'), 'Bksp', '', 8);
  keyButton($('extra'), 'Enter', '', 13);

  // ---- the module ---------------------------------------------------------------------------
  let compiled = null;
  function compiledWasm() {
    if (!compiled) {
      compiled = (WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(fetch('zelt.wasm'))
        : Promise.reject(new Error('no streaming')))
        .catch(() => fetch('zelt.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
    }
    return compiled;
  }

  const host = {
    glyphs(all) {
      glyphs = Array.from(all);
      byteOfChar.clear();
      for (let b = 255; b >= 32; --b) byteOfChar.set(glyphs[b], b);
      for (let b = 32; b < 127; ++b) byteOfChar.set(String.fromCharCode(b), b);
    },
    show(view, changed, x, y, shape) {
      cells.set(view);
      const old = cursor;
      cursor = {x, y, shape};
      if (old.x !== x || old.y !== y || old.shape !== shape) changed |= (1 << old.y) | (1 << y);
      for (let r = 0; r < H; ++r) if (changed & (1 << r)) drawRow(r);
    },
    text(t) { addText(t); },
    beep() {
      try {
        const ctx = new AudioContext();
        const osc = ctx.createOscillator();
        osc.frequency.value = 800;
        osc.connect(ctx.destination);
        osc.start();
        osc.stop(ctx.currentTime + 0.15);
      } catch (e) { /* no sound here */ }
    },
    attended() { return attended; },
    nextKey() {
      // What the game wrote before it waits for the player is read out now, not at the line's end.
      if (!queue.length) {
        const pending = record.slice(lineStart + spokenUpTo);
        if (pending.length > 1) {
          speak(pending);
          spokenUpTo = record.length - lineStart;
        }
      }
      waitingForKey = true;
      if (!queue.length && game && game.firstIdle === null) game.firstIdle = performance.now();
      if (!queue.length && game && game.module) persistSoon(game.module);
      if (queue.length) { waitingForKey = false; return Promise.resolve(queue.shift()); }
      return new Promise((resolve) => { keyWaiter = (k) => { waitingForKey = false; resolve(k); }; });
    },
    wait(ms) {
      return new Promise((resolve) => {
        const timer = setTimeout(() => { waitEnder = null; resolve(); }, ms);
        waitEnder = () => { clearTimeout(timer); resolve(); };
      });
    },
  };

  function moduleOptions(extra) {
    return Object.assign({
      zeltHost: host,
      locateFile: (p) => p,
      instantiateWasm(imports, receive) {
        compiledWasm().then((m) => WebAssembly.instantiate(m, imports)).then((inst) => receive(inst));
        return {};
      },
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
    }, extra);
  }

  // Mounts /games and fills it from IndexedDB before the module starts.
  function mountGames(m) {
    m.FS.mkdir('/games');
    m.FS.mount(m.IDBFS, {}, '/games');
    m.addRunDependency('games');
    m.FS.syncfs(true, (err) => {
      if (err) console.warn('Could not read the stored games', err);
      m.removeRunDependency('games');
    });
  }

  // Whenever the game waits for the player, what it wrote (the transcript) goes to IndexedDB;
  // one write at a time, and one more when something asked for it meanwhile.
  let persisting = null;
  let persistAgain = false;
  function persistSoon(m) {
    if (persisting) { persistAgain = true; return persisting; }
    persisting = persist(m).then(() => {
      persisting = null;
      if (persistAgain) { persistAgain = false; return persistSoon(m); }
      return undefined;
    });
    return persisting;
  }

  function persist(m) {
    return new Promise((resolve) => m.FS.syncfs(false, (err) => {
      if (err) showMessage('The games could not be stored in the browser: ' + err, false);
      resolve();
    }));
  }

  // Files are handled by the running game's module when there is one (its saves go to IndexedDB
  // as they are written), else by a module that only keeps the files.
  let store = null;
  let game = null;         // {module, folder, ended, exitCode, errors}
  let waitingForKey = false;
  let lastGame = null;     // the game started last, for those who watch the page
  async function storeModule() {
    if (!store) store = await createZelt(moduleOptions({noInitialRun: true, preRun: [mountGames]}));
    return store;
  }
  async function files() {
    if (game && !game.ended && game.module) return game.module;
    // Read afresh: another tab or a game that ended may have changed the stored files.
    const m = await storeModule();
    await new Promise((resolve) => m.FS.syncfs(true, () => resolve()));
    return m;
  }

  // ---- games on disk ------------------------------------------------------------------------
  const ext = (name) => { const i = name.lastIndexOf('.'); return i < 0 ? '' : name.slice(i).toUpperCase(); };
  const stem = (name) => { const i = name.lastIndexOf('.'); return i < 0 ? name : name.slice(0, i); };
  const baseName = (path) => path.split(/[\\/]/).pop();
  function safeName(name) {
    return name && name !== '.' && name !== '..' && !/[\\/\0]/.test(name) ? name : null;
  }

  function listGames(m) {
    const out = [];
    for (const folder of m.FS.readdir('/games')) {
      if (folder === '.' || folder === '..') continue;
      let names;
      try { names = m.FS.readdir('/games/' + folder); } catch (e) { continue; }
      const da1 = names.find((n) => ext(n) === '.DA1');
      if (da1) out.push({folder, name: stem(da1)});
    }
    return out.sort((a, b) => a.folder.localeCompare(b.folder));
  }

  function filesIn(m, folder, test) {
    try { return m.FS.readdir('/games/' + folder).filter((n) => n !== '.' && n !== '..' && test(n)); }
    catch (e) { return []; }
  }

  // Writes a file into a game's folder, replacing one whose name differs only in case.
  function putFile(m, folder, name, data) {
    const dir = '/games/' + folder;
    try { m.FS.mkdir(dir); } catch (e) { /* there already */ }
    for (const old of filesIn(m, folder, (n) => n.toUpperCase() === name.toUpperCase() && n !== name)) {
      m.FS.unlink(dir + '/' + old);
    }
    m.FS.writeFile(dir + '/' + name, data);
  }

  // Opens zips and finds the games (a .DA1 and the files of its name) among the given files.
  async function addFiles(list) {
    const flat = [];
    for (const f of list) {
      const data = f.data;
      if (ext(f.name) === '.ZIP' || (data[0] === 0x50 && data[1] === 0x4b && data[2] === 3 && data[3] === 4)) {
        let entries;
        try { entries = fflate.unzipSync(data); } catch (e) {
          showMessage(f.name + ' is not a zip file that can be read: ' + e.message, false);
          return null;
        }
        for (const [path, bytes] of Object.entries(entries)) {
          if (!path.endsWith('/')) flat.push({name: baseName(path), data: bytes});
        }
      } else {
        flat.push({name: baseName(f.name), data});
      }
    }
    const usable = flat.filter((f) => safeName(f.name));
    const indexes = usable.filter((f) => ext(f.name) === '.DA1');
    const saves = usable.filter((f) => ext(f.name) === '.$AV');
    const m = await files();
    if (!indexes.length) {
      if (saves.length && currentFolder) {
        for (const s of saves) putFile(m, currentFolder, s.name, s.data);
        await persist(m);
        refreshLibrary();
        showMessage('Imported ' + saves.map((s) => s.name).join(', ') + ' into ' + currentFolder + '.', true);
        return null;
      }
      showMessage('No game among these files: a game has a file ending in .DA1 beside its other files.', false);
      return null;
    }
    if (game && !game.ended) stopGame();
    const fm = await files();
    const folders = [];
    for (const index of indexes) {
      const name = stem(index.name);
      const folder = name.toUpperCase();
      for (const f of usable) {
        if (stem(f.name).toUpperCase() === folder && GAME_EXTENSIONS.includes(ext(f.name))) {
          putFile(fm, folder, f.name, f.data);
        }
      }
      for (const s of saves) putFile(fm, folder, s.name, s.data);
      folders.push(folder);
    }
    await persist(fm);
    return folders[0];
  }

  async function readPicked(input) {
    const list = [];
    for (const f of input.files) list.push({name: f.name, data: new Uint8Array(await f.arrayBuffer())});
    input.value = '';
    return list;
  }

  // ---- playing --------------------------------------------------------------------------------
  let currentFolder = null;

  function stopGame() {
    // A game that is left waits for a key that never comes; its module is dropped.
    if (game) game.ended = true;
    game = null;
    keyWaiter = null;
    waitEnder = null;
    queue.length = 0;
  }

  async function play(folder) {
    stopGame();
    hideMessage();
    currentFolder = folder;
    record = '';
    lineStart = 0;
    spokenUpTo = 0;
    spokenEl.textContent = '';
    const names = filesIn(await files(), folder, (n) => ext(n) === '.DA1');
    const name = names.length ? stem(names[0]) : folder;
    const args = [];
    if ($('mono').checked) args.push('--mono');
    // A fixed seed makes a game repeat itself exactly (for tests, or to replay a session).
    if (/^\d+$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
    args.push(name);
    const g = {folder, ended: false, exitCode: null, errors: [], module: null, firstIdle: null};
    game = g;
    lastGame = g;
    // Keys given in the address are typed first (for tests and benchmarks).
    if (params.has('type')) pushText(params.get('type'));
    const ready = createZelt(moduleOptions({
      noInitialRun: true,
      preRun: [mountGames],
      onRuntimeInitialized() { this.FS.chdir('/games/' + folder); },
      // The program's own standard error, apart from the runtime's notes (which go to printErr).
      stderr: (byte) => { if (byte !== null) g.errors.push(byte); },
      onExit: (code) => { finished(g, code); },
    }));
    g.module = await ready.catch((e) => { finished(g, -1, String(e)); return null; });
    if (g.module && game === g) g.module.zeltRun(args, (e) => finished(g, -1, String(e)));
    refreshLibrary();
    screenEl.focus();
  }

  async function finished(g, code, failure) {
    if (g.ended && g.exitCode !== null) return;
    g.exitCode = code;
    const m = g.module;
    g.ended = true;
    if (game === g) game = null;
    if (persisting) await persisting;
    if (m) await persist(m);
    // The store reads again what the game left behind (saves, transcript).
    if (store) await new Promise((resolve) => store.FS.syncfs(true, () => resolve()));
    const errors = new TextDecoder().decode(new Uint8Array(g.errors)).trimEnd();
    if (failure) showMessage('The game stopped: ' + failure, false);
    else if (errors) showMessage(errors, false);
    else if (code !== 0) showMessage('The game could not start (see the screen above).', false);
    else showMessage('The game has ended. Play it again from "Your games".', true);
    refreshLibrary();
  }

  // ---- the library of games and saves -----------------------------------------------------
  function download(name, data) {
    const url = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function button(label, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.addEventListener('click', action);
    return b;
  }

  async function refreshLibrary() {
    const m = await files();
    const gamesEl = $('games');
    gamesEl.textContent = '';
    for (const g of listGames(m)) {
      const li = document.createElement('li');
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = g.folder;
      li.append(name, button('Play', () => play(g.folder)), button('Remove', async () => {
        if (!confirm('Remove ' + g.folder + ' and its saves from this browser?')) return;
        if (currentFolder === g.folder) stopGame();
        const fm = await files();
        for (const n of filesIn(fm, g.folder, () => true)) fm.FS.unlink('/games/' + g.folder + '/' + n);
        fm.FS.rmdir('/games/' + g.folder);
        await persist(fm);
        refreshLibrary();
      }));
      gamesEl.appendChild(li);
    }
    $('save-game').textContent = currentFolder || 'the game';
    const savesEl = $('saves');
    savesEl.textContent = '';
    if (!currentFolder) return;
    for (const n of filesIn(m, currentFolder, (n) => ext(n) === '.$AV')) {
      const li = document.createElement('li');
      const name = document.createElement('span');
      name.className = 'name';
      name.textContent = n;
      li.append(name, button('Export', () => download(n, m.FS.readFile('/games/' + currentFolder + '/' + n))));
      savesEl.appendChild(li);
    }
  }

  function showMessage(text, info) {
    const el = $('message');
    el.textContent = text;
    el.className = info ? 'info' : '';
    el.hidden = false;
  }
  function hideMessage() { $('message').hidden = true; }

  async function playDemo() {
    const list = [];
    for (const e of GAME_EXTENSIONS) {
      const r = await fetch('games/DEMO' + e);
      if (r.ok) list.push({name: 'DEMO' + e, data: new Uint8Array(await r.arrayBuffer())});
    }
    const folder = await addFiles(list);
    if (folder) await play(folder);
  }

  async function openFiles(list) {
    const folder = await addFiles(list);
    if (folder) await play(folder);
  }

  $('play-demo').addEventListener('click', playDemo);
  $('pick-files').addEventListener('change', async (e) => openFiles(await readPicked(e.target)));
  $('pick-folder').addEventListener('change', async (e) => openFiles(await readPicked(e.target)));
  $('pick-save').addEventListener('change', async (e) => {
    const list = await readPicked(e.target);
    if (!currentFolder) { showMessage('Choose a game first: a save belongs to one game.', false); return; }
    const m = await files();
    for (const f of list) if (safeName(baseName(f.name))) putFile(m, currentFolder, baseName(f.name), f.data);
    await persist(m);
    refreshLibrary();
    showMessage('Imported ' + list.map((f) => f.name).join(', ') + ' into ' + currentFolder + '.', true);
  });
  $('transcript').addEventListener('click', async () => {
    if (!currentFolder) { showMessage('No game has been played yet.', false); return; }
    const m = await files();
    const found = filesIn(m, currentFolder, (n) => n.toLowerCase() === 'zelt-transcript.txt');
    if (!found.length) { showMessage('No transcript yet: SCRIPT starts one, UNSCRIPT stops it.', true); return; }
    download(currentFolder + '-transcript.txt', m.FS.readFile('/games/' + currentFolder + '/' + found[0]));
  });
  // Dropping files or folders anywhere on the page.
  document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dragging'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    const list = [];
    const readEntry = async (entry) => {
      if (entry.isFile) {
        const f = await new Promise((res, rej) => entry.file(res, rej));
        list.push({name: f.name, data: new Uint8Array(await f.arrayBuffer())});
      } else if (entry.isDirectory) {
        const reader = entry.createReader();
        for (;;) {
          const batch = await new Promise((res, rej) => reader.readEntries(res, rej));
          if (!batch.length) break;
          for (const child of batch) await readEntry(child);
        }
      }
    };
    const items = Array.from(e.dataTransfer.items || []).map((i) => i.webkitGetAsEntry && i.webkitGetAsEntry());
    if (items.length && items.every(Boolean)) {
      for (const entry of items) await readEntry(entry);
    } else {
      for (const f of e.dataTransfer.files) list.push({name: f.name, data: new Uint8Array(await f.arrayBuffer())});
    }
    openFiles(list);
  });

  // What tests and benchmarks read of the page.
  window.zelt = {
    rows: () => Array.from({length: H}, (_, y) => rowText(y)),
    record: () => record,
    waiting: () => waitingForKey && !queue.length,
    ended: () => lastGame !== null && lastGame.ended,
    game: () => currentFolder,
    // When the game first waited for a key with none typed ahead (from the page's start).
    firstIdle: () => lastGame && lastGame.firstIdle,
    type: (text) => pushText(text),
    key: (code) => pushKey(code),
    files: async () => { const m = await files(); return m; },
    // Resolves once what the game wrote is in IndexedDB.
    stored: async () => { if (persisting) await persisting; },
  };

  fitScreen();
  (async () => {
    await storeModule();
    await refreshLibrary();
    const wanted = params.get('play');
    if (wanted === 'demo') await playDemo();
    else if (wanted && listGames(store).some((g) => g.folder === wanted)) await play(wanted);
  })();
})();
