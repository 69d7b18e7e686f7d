// The app: starts and stops games in the WebAssembly module, and ties the screen, the keys, the
// reading and the library to the page's controls.
/* global createZelt */
import {Zip, ZipPassThrough} from 'fflate';
import {createScreen, SMALLEST_CELL} from './screen.js';
import {createReader} from './reading.js';
import {createKeyQueue, textToKeys, keyOfEvent, buildKeyButtons, attachPhoneField, LONGEST_PASTE} from './keys.js';
import * as lib from './library.js';
import {loadSettings, saveSettings, applyPageSettings} from './settings.js';

const params = new URLSearchParams(location.search);
// An unattended page (tests, benchmarks) skips the timed waits, as a run without a person does.
const attended = !params.has('unattended');
const $ = (id) => document.getElementById(id);
const never = () => new Promise(() => {});

const screen = createScreen($('screen'));
const reader = createReader({storyEl: $('story'), liveEl: $('spoken')});
let settings = loadSettings();

// ---- characters ----------------------------------------------------------------------------
const byteOfChar = new Map();
// Plain ASCII can be typed ahead before the program has sent its glyph table.
for (let b = 32; b < 127; ++b) byteOfChar.set(String.fromCharCode(b), b);
function setGlyphs(all) {
  screen.setGlyphs(all);
  const glyphs = screen.glyphs();
  byteOfChar.clear();
  for (let b = 255; b >= 32; --b) byteOfChar.set(glyphs[b], b);
  for (let b = 32; b < 127; ++b) byteOfChar.set(String.fromCharCode(b), b);
}

// ---- the module ------------------------------------------------------------------------------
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

function moduleOptions(host, extra) {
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

// A host that only stores files (no game runs in it).
const quietHost = {
  glyphs() {}, show() {}, text() {}, beep() {}, attended: () => false, nextKey: never, wait: never,
  keepsProgress: () => false, progress() {}, resumePath: () => '', resumeScreen: () => null, resumeColours: () => null,
  readBack: never,
};

// ---- storage -------------------------------------------------------------------------------
// Files are handled by the running game's module when there is one (its saves go to IndexedDB as
// they are written), else by a module that only keeps the files.
let store = null;
let game = null;      // {folder, module, keys, ended, exitCode, errors, firstIdle, resume, progress}
let lastGame = null;  // the game started last, for those who watch the page
async function storeModule() {
  if (!store) store = await createZelt(moduleOptions(quietHost, {noInitialRun: true, preRun: [lib.mountGames]}));
  return store;
}
async function files() {
  if (game && !game.ended && game.module) return game.module;
  // Read afresh: another tab or a game that ended may have changed the stored files.
  const m = await storeModule();
  await new Promise((resolve) => m.FS.syncfs(true, () => resolve()));
  return m;
}

// One write to IndexedDB at a time, and one more when something asked for it meanwhile.
let persisting = null;
let persistAgain = false;
function persistSoon(m, g) {
  if (persisting) { persistAgain = true; return persisting; }
  persisting = persist(m, g).then(() => {
    persisting = null;
    if (persistAgain) { persistAgain = false; return persistSoon(m, g); }
    return undefined;
  });
  return persisting;
}

function persist(m, g) {
  if (g && g.progress && g.module === m) {
    const p = g.progress;
    g.progress = null;
    try { lib.writeProgress(m, g.folder, p.save, {...p.screen, story: p.story}); }
    catch (e) { showMessage('The game in progress could not be kept: ' + e, false); }
  }
  return new Promise((resolve) => m.FS.syncfs(false, (err) => {
    if (err) showMessage('The games could not be stored in the browser: ' + err, false);
    resolve();
  }));
}

// ---- the game's host -------------------------------------------------------------------------
const status = {room: null, score: null};
function statusNow() {
  const row = screen.rowText(0);
  const score = /SCORE:\s*(-?\d+)/.exec(row);
  const move = /MOVE:\s*(-?\d+)/.exec(row);
  return {room: row.slice(0, 50).trim(), score: score ? score[1] : null, move: move ? move[1] : null};
}
function statusWords(s) { return `${s.room}. Score ${s.score}, move ${s.move}.`; }

function makeHost(g) {
  const live = () => game === g && !g.ended;
  return {
    glyphs(all) { if (live()) setGlyphs(all); },
    show(view, changed, x, y, shape) {
      if (!live()) return;
      screen.show(view, changed, x, y, shape);
      if (changed & 1) showStatusBar();
    },
    text(t) { if (live()) reader.addText(t); },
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
    attended: () => attended,
    nextKey() {
      if (!live()) return never();
      if (!g.keys.pending()) waitingForPlayer(g);
      return g.keys.next();
    },
    wait(ms) { return live() ? g.keys.wait(ms) : never(); },
    keepsProgress: () => live(),
    progress(save, colours) {
      if (live()) g.progress = {save, screen: {...screen.snapshot(), colours}, story: reader.tail(300)};
    },
    resumePath: () => (g.resume ? g.resume.path : ''),
    resumeScreen: () => (g.resume ? g.resume.screen : null),
    resumeColours: () => (g.resume && g.resume.screen ? g.resume.screen.colours : null),
    readBack() { return live() ? openReadBack() : never(); },
  };
}

// The game waits for the player with nothing typed ahead: the turn is written.
function waitingForPlayer(g) {
  if (g.firstIdle === null) {
    g.firstIdle = performance.now();
    if (g.resume) hideMessage();
  }
  const extra = [];
  const s = statusNow();
  if (s.score !== null && (s.room !== status.room || s.score !== status.score)) {
    if (status.room !== null) extra.push(statusWords(s));
    status.room = s.room;
    status.score = s.score;
  }
  reader.turnEnded(extra);
  persistSoon(g.module, g).then(() => { if (game === g) refreshSaves(); });
}

// ---- playing ---------------------------------------------------------------------------------
function stopGame() {
  // The game left behind is given no more keys and its waits never end, so it draws nothing more;
  // its module is dropped.
  if (game) {
    game.ended = true;
    game.keys.stop();
  }
  game = null;
}

function gameArgs(name) {
  const args = [];
  if (settings.mono) args.push('--mono');
  if (settings.keys === 'modern') args.push('--keys', 'modern');
  // A fixed seed makes a game repeat itself exactly (for tests, or to replay a session).
  if (/^\d+$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
  args.push(name);
  return args;
}

// Starts a game afresh, or goes on with its kept state (resume: {path, screen, n}).
async function play(folder, resume = null) {
  stopGame();
  hideMessage();
  const g = {folder, ended: false, exitCode: null, errors: [], module: null, firstIdle: null,
    keys: createKeyQueue(), resume, progress: null};
  game = g;
  lastGame = g;
  showPlaying(true);
  screen.clear();
  status.room = status.score = null;
  if (resume && resume.screen && resume.screen.story) reader.restore(resume.screen.story);
  else reader.reset();
  lib.markPlayed(folder);
  // Keys given in the address are typed first (for tests and benchmarks).
  if (params.has('type')) typeText(params.get('type'));
  const m = await files();
  const name = lib.stem(lib.filesIn(m, folder, (n) => lib.ext(n) === '.DA1')[0] || folder);
  const ready = createZelt(moduleOptions(makeHost(g), {
    noInitialRun: true,
    preRun: [lib.mountGames],
    onRuntimeInitialized() { this.FS.chdir('/games/' + folder); },
    // The program's own standard error, apart from the runtime's notes (which go to printErr).
    stderr: (byte) => { if (byte !== null) g.errors.push(byte); },
    onExit: (code) => { finished(g, code); },
  }));
  g.module = await ready.catch((e) => { finished(g, -1, String(e)); return null; });
  if (g.module && game === g) g.module.zeltRun(gameArgs(name), (e) => finished(g, -1, String(e)));
  refreshLibrary();
  focusTyping();
  $('play').scrollIntoView({block: 'start'});
}

async function continueGame(folder, n = 1) {
  const kept = lib.readProgress(await files(), folder, n);
  if (!kept) return play(folder);
  return play(folder, {...kept, n});
}

async function finished(g, code, failure) {
  if (g.exitCode !== null) return;
  g.exitCode = code;
  const wasRunning = game === g;
  g.ended = true;
  if (game === g) game = null;
  const m = g.module;
  if (persisting) await persisting;
  if (m && wasRunning) {
    // A game that ended leaves nothing to go on with.
    if (code === 0 && !failure) lib.clearProgress(m, g.folder);
    await persist(m, null);
  }
  if (!wasRunning) return;
  // The store reads again what the game left behind (saves, transcript).
  if (store) await new Promise((resolve) => store.FS.syncfs(true, () => resolve()));
  const errors = new TextDecoder().decode(new Uint8Array(g.errors)).trimEnd();
  if (g.resume && g.firstIdle === null) {
    resumeFailed(g);
  } else if (failure) {
    showMessage('The game stopped: ' + failure, false);
  } else if (errors) {
    showMessage(errors, false);
  } else if (code !== 0) {
    showMessage('The game could not start (see the screen above).', false);
  } else {
    showMessage('The game has ended. Play it again from "Your games".', true);
  }
  refreshLibrary();
}

// A kept state that does not resume: the one before it, or a fresh start.
async function resumeFailed(g) {
  const m = await files();
  const before = lib.readProgress(m, g.folder, g.resume.n + 1);
  const actions = [];
  if (before) actions.push(['Continue from the state before it', () => continueGame(g.folder, g.resume.n + 1)]);
  actions.push(['Start again', () => play(g.folder)]);
  showMessage(`The game in progress of ${g.folder} could not be resumed.` +
    (before ? ' An earlier state of it is kept.' : ''), false, actions);
}

// ---- typing ----------------------------------------------------------------------------------
function pressKey(code) {
  if (!game) return;
  closeReadBack();
  game.keys.push(code);
}

function typeText(text) {
  if (!game) return;
  if (text.length > LONGEST_PASTE) {
    showMessage(`Only the first ${LONGEST_PASTE} characters of the paste were typed.`, true);
    text = text.slice(0, LONGEST_PASTE);
  }
  closeReadBack();
  for (const code of textToKeys(text, byteOfChar)) game.keys.push(code);
}

const isNarrow = () => document.body.classList.contains('narrow');
function focusTyping() {
  if (!game) return;
  if (isNarrow() || matchMedia('(pointer: coarse)').matches) $('phone').focus({preventScroll: true});
  else $('screen').focus({preventScroll: true});
}

document.addEventListener('keydown', (e) => {
  if (e.altKey && !e.ctrlKey && e.code === 'KeyS' && game) {
    // The status line, on demand.
    e.preventDefault();
    reader.say(statusWords(statusNow()));
    return;
  }
  const t = e.target;
  if (t.id !== 'phone' && t !== document.body && t !== screen.element && t.id !== 'story' &&
      ['INPUT', 'BUTTON', 'SELECT', 'A', 'LABEL', 'SUMMARY', 'TEXTAREA'].includes(t.tagName)) return;
  if (t.id === 'phone') return;  // the field has its own handling
  if (!game) return;
  if (reading()) {
    if (e.key === 'Escape') { e.preventDefault(); closeReadBack(); return; }
    // Keys that move through the text stay the view's.
    if (['PageUp', 'PageDown', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'Shift', 'Control', 'Alt'].includes(e.key)) return;
  } else if (e.shiftKey && e.key === 'PageUp') {
    e.preventDefault();
    openReadBack();
    return;
  }
  const code = keyOfEvent(e, byteOfChar);
  if (code === null) return;
  e.preventDefault();
  if (code >= 0) pressKey(code);
});
document.addEventListener('paste', (e) => {
  if (!game || e.target.tagName === 'INPUT' && e.target.id !== 'phone') return;
  e.preventDefault();
  typeText(e.clipboardData.getData('text'));
});
screen.element.addEventListener('click', () => focusTyping());
buildKeyButtons({fkeys: $('fkeys'), keypad: $('keypad'), extra: $('extra')}, pressKey);
attachPhoneField($('phone'), {press: pressKey, type: typeText, byteOfChar: () => byteOfChar});

// ---- read-back -------------------------------------------------------------------------------
let readBackDone = null;
const reading = () => document.body.classList.contains('reading');
function openReadBack() {
  const story = $('story');
  if (!reading()) {
    document.body.classList.add('reading');
    reader.scrollStoryToEnd();
    // Opened a little way up, so that it is plain that this is the text before.
    story.scrollTop = Math.max(0, story.scrollHeight - story.clientHeight * 1.5);
    story.focus({preventScroll: true});
  }
  return new Promise((resolve) => {
    const previous = readBackDone;
    readBackDone = () => { if (previous) previous(); resolve(true); };
  });
}
function closeReadBack() {
  if (!reading()) return;
  document.body.classList.remove('reading');
  reader.scrollStoryToEnd();
  const done = readBackDone;
  readBackDone = null;
  if (done) done();
  focusTyping();
}
$('screen-box').addEventListener('wheel', (e) => {
  if (!game || isNarrow() || reading() || e.deltaY >= 0) return;
  e.preventDefault();
  openReadBack();
}, {passive: false});
let touchY = null;
screen.element.addEventListener('touchstart', (e) => { touchY = e.touches[0].clientY; }, {passive: true});
screen.element.addEventListener('touchmove', (e) => {
  if (touchY !== null && e.touches[0].clientY - touchY > 30 && game && !reading()) { touchY = null; openReadBack(); }
}, {passive: true});
$('story').addEventListener('scroll', () => {
  const s = $('story');
  // Scrolling back down to the end of the text returns to play.
  if (reading() && s.scrollHeight > s.clientHeight * 1.2 && s.scrollTop + s.clientHeight >= s.scrollHeight - 2) closeReadBack();
});
$('close-reading').addEventListener('click', closeReadBack);

// ---- layout ----------------------------------------------------------------------------------
function showStatusBar() {
  const s = statusNow();
  $('status-bar').textContent = s.score === null ? '' : `${s.room} \u2022 Score ${s.score} \u2022 Move ${s.move}`;
}

function layout() {
  const width = document.documentElement.clientWidth - 16;
  const byWidth = screen.fittingCell(width, Infinity);
  const least = Math.max(SMALLEST_CELL, settings.textSize || 0);
  // The typing field must fit under the screen too (a phone held sideways).
  const byHeight = screen.fittingCell(Infinity, window.innerHeight - 70);
  const narrow = byWidth < least || byHeight < least;
  document.body.classList.toggle('narrow', narrow);
  const cell = Math.min(byWidth, Math.max(screen.fittingCell(Infinity, window.innerHeight - 24), least));
  document.documentElement.style.setProperty('--cell', Math.max(cell, 8) + 'px');
  document.documentElement.style.setProperty('--story', Math.max(16, settings.textSize || 0) + 'px');
  if (narrow) reader.scrollStoryToEnd();
}
window.addEventListener('resize', layout);

function showPlaying(on) {
  document.body.classList.toggle('playing', on);
  $('play').hidden = !on;
}

// ---- messages --------------------------------------------------------------------------------
function showMessage(text, info, actions = []) {
  const el = $('message');
  el.textContent = text;
  for (const [label, action] of actions) {
    el.append(' ', button(label, () => { hideMessage(); action(); }));
  }
  el.className = info ? 'info' : '';
  el.hidden = false;
}
function hideMessage() { $('message').hidden = true; }

function button(label, action, name) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = label;
  if (name) b.setAttribute('aria-label', label + ' ' + name);
  b.addEventListener('click', action);
  return b;
}

// ---- the library -----------------------------------------------------------------------------
const when = (t) => (t ? new Date(t).toLocaleString([], {dateStyle: 'medium', timeStyle: 'short'}) : 'not yet');
async function refreshLibrary() {
  const m = await files();
  const gamesEl = $('games');
  gamesEl.textContent = '';
  const list = lib.listGames(m);
  playedLast = list.length ? list[0].folder : null;
  $('play-demo').textContent = list.some((g) => g.folder === 'DEMO' && g.progress) ? 'Continue the demo' : 'Play the demo';
  $('no-games').hidden = list.length > 0;
  for (const g of list) {
    const li = document.createElement('li');
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = g.folder;
    const played = document.createElement('span');
    played.className = 'played';
    played.textContent = 'last played ' + when(g.lastPlayed);
    li.append(name, played);
    if (g.progress) {
      li.append(button('Continue', () => continueGame(g.folder), g.folder),
        button('Start again', () => play(g.folder), g.folder));
    } else {
      li.append(button('Play', () => play(g.folder), g.folder));
    }
    li.append(button('Remove', async () => {
      if (!confirm('Remove ' + g.folder + ' and its saves from this browser?')) return;
      if (game && game.folder === g.folder) { stopGame(); showPlaying(false); }
      const fm = await files();
      lib.removeGame(fm, g.folder);
      await persist(fm, null);
      refreshLibrary();
    }, g.folder));
    gamesEl.appendChild(li);
  }
  refreshSaves(m);
}

// The game whose saves are shown: the one played in this page, else the one played last.
let playedLast = null;
const currentFolder = () => (lastGame ? lastGame.folder : playedLast);
let shownSaves = '';
async function refreshSaves(m) {
  const folder = currentFolder();
  $('saves-section').hidden = !folder;
  if (!folder) return;
  m = m || await files();
  const names = lib.filesIn(m, folder, (n) => lib.ext(n) === '.$AV').sort();
  const progress = lib.hasProgress(m, folder);
  const key = folder + '\n' + names.join('\n') + (progress ? '\nprogress' : '');
  if (key === shownSaves) return;
  shownSaves = key;
  $('save-game').textContent = folder;
  const savesEl = $('saves');
  savesEl.textContent = '';
  for (const n of names) {
    const li = document.createElement('li');
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = n;
    li.append(name, button('Export', async () => lib.download(n, (await files()).FS.readFile(`/games/${folder}/${n}`)), n));
    savesEl.appendChild(li);
  }
  if (progress) {
    // The game in progress, as the terminal program's own autosave, to go on with there.
    const li = document.createElement('li');
    li.className = 'progress';
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = 'The game in progress';
    li.append(name, button('Export', async () => lib.download('AUTOSAVE.$AV', (await files()).FS.readFile(lib.progressSave(folder, 1))), 'AUTOSAVE.$AV'));
    savesEl.appendChild(li);
  }
  $('no-saves').hidden = names.length > 0;
  $('export-all').hidden = names.length === 0;
}

// Whether a save file is one of this game's, as the core reads it: the game goes on from it to
// its prompt, or refuses it.
async function isSaveOf(folder, data) {
  const m0 = await files();
  const name = lib.stem(lib.filesIn(m0, folder, (n) => lib.ext(n) === '.DA1')[0] || folder);
  return new Promise((resolve) => {
    let done = false;
    const finish = (ok) => { if (!done) { done = true; resolve(ok); } };
    const host = {...quietHost, nextKey() { finish(true); return never(); }, wait: () => Promise.resolve(),
      resumePath: () => '/tmp/CHECK.$AV'};
    createZelt(moduleOptions(host, {noInitialRun: true, preRun: [lib.mountGames], stderr: () => {},
      onExit: () => finish(false)}))
      .then((m) => {
        m.FS.writeFile('/tmp/CHECK.$AV', data);
        m.FS.chdir('/games/' + folder);
        m.zeltRun([name], () => finish(false));
      }, () => finish(false));
  });
}

async function importSaves(folder, saves) {
  const accepted = [];
  const refused = [];
  for (const s of saves) {
    if (lib.ext(s.name) === '.$AV' && s.data.length < (1 << 20) && await isSaveOf(folder, s.data)) accepted.push(s);
    else refused.push(s.name);
  }
  const m = await files();
  const stored = lib.storeSaves(m, folder, accepted, (q) => confirm(q));
  await persist(m, game && game.module === m ? game : null);
  shownSaves = '';
  await refreshSaves(m);
  return {stored, refused};
}

async function openFiles(list) {
  const sorted = await lib.sortFiles(list);
  const notes = [...sorted.notes];
  if (!sorted.games.length) {
    if (sorted.saves.length && currentFolder()) {
      const r = await importSaves(currentFolder(), sorted.saves);
      reportImport(currentFolder(), r, notes);
      return;
    }
    if (!notes.length) notes.push('No game among these files: a game has a file ending in .DA1 beside its other files.');
    showMessage(notes.join('\n'), false);
    return;
  }
  const m = await files();
  let first = null;
  for (const g of sorted.games) {
    if (!lib.storeGame(m, g, (q) => confirm(q))) { notes.push(`The stored ${g.folder} was kept.`); continue; }
    first = first || g.folder;
  }
  await persist(m, null);
  // Saves that came with a game are checked against it and kept only when they are its own.
  if (first && sorted.saves.length) {
    const r = await importSaves(first, sorted.saves);
    if (r.refused.length) notes.push(`Not saves of ${first}, so not kept: ${r.refused.join(', ')}.`);
  }
  await refreshLibrary();
  if (first) await play(first);
  if (notes.length) showMessage(notes.join('\n'), true);
}

function reportImport(folder, r, notes = []) {
  const lines = [...notes];
  if (r.stored.length) lines.push(`Imported ${r.stored.join(', ')} into ${folder}.`);
  if (r.refused.length) lines.push(`Not saves of ${folder}, so not imported: ${r.refused.join(', ')}.`);
  if (!r.stored.length && !r.refused.length) lines.push('Nothing new was imported.');
  showMessage(lines.join('\n'), r.refused.length === 0);
}

// The demo from the site; a demo in progress goes on unless a fresh start is asked for.
async function playDemo(fresh) {
  const list = [];
  for (const e of lib.GAME_EXTENSIONS) {
    // The demo lacks some kinds of file; offline, asking for one of those fails rather than answers.
    const r = await fetch('games/DEMO' + e).catch(() => null);
    if (r && r.ok) list.push({name: 'DEMO' + e, data: new Uint8Array(await r.arrayBuffer())});
  }
  const m = await files();
  lib.storeGame(m, {folder: 'DEMO', files: list}, () => true);
  await persist(m, null);
  askToKeep();
  if (!fresh && lib.hasProgress(m, 'DEMO')) await continueGame('DEMO');
  else await play('DEMO');
}

// Games and saves live in the browser's storage, which it may clear when space runs short.
let keepAsked = false;
async function askToKeep() {
  if (keepAsked || !navigator.storage || !navigator.storage.persist) return;
  keepAsked = true;
  const kept = await navigator.storage.persisted() || await navigator.storage.persist().catch(() => false);
  $('storage-note').hidden = kept;
}

$('play-demo').addEventListener('click', () => playDemo(false));
$('pick-files').addEventListener('change', async (e) => openFiles(await lib.readPicked(e.target)));
$('pick-folder').addEventListener('change', async (e) => openFiles(await lib.readPicked(e.target)));
$('pick-save').addEventListener('change', async (e) => {
  const list = await lib.readPicked(e.target);
  const folder = currentFolder();
  if (!folder) { showMessage('Choose a game first: a save belongs to one game.', false); return; }
  reportImport(folder, await importSaves(folder, list.map((f) => ({name: lib.baseName(f.name), data: f.data}))));
});
// A zip of files as they are (saves are small text): the parts of a Blob.
function storedZip(entries) {
  const parts = [];
  const zip = new Zip((err, chunk) => { if (err) throw err; parts.push(chunk); });
  for (const [name, data] of Object.entries(entries)) {
    const file = new ZipPassThrough(name);
    zip.add(file);
    file.push(data, true);
  }
  zip.end();
  return parts;
}
$('export-all').addEventListener('click', async () => {
  const folder = currentFolder();
  const m = await files();
  const entries = {};
  for (const n of lib.filesIn(m, folder, (x) => lib.ext(x) === '.$AV')) entries[n] = m.FS.readFile(`/games/${folder}/${n}`);
  lib.download(folder + '-saves.zip', new Blob(storedZip(entries)));
});
$('transcript').addEventListener('click', async () => {
  const folder = currentFolder();
  if (!folder) { showMessage('No game has been played yet.', false); return; }
  const m = await files();
  const found = lib.filesIn(m, folder, (n) => n.toLowerCase() === 'zelt-transcript.txt');
  if (!found.length) { showMessage('No transcript yet: SCRIPT starts one, UNSCRIPT stops it.', true); return; }
  lib.download(folder + '-transcript.txt', m.FS.readFile(`/games/${folder}/${found[0]}`));
});
$('start-again').addEventListener('click', () => { if (currentFolder()) play(currentFolder()); });
$('to-library').addEventListener('click', () => $('library').scrollIntoView());
// Dropping files or folders anywhere on the page.
document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dragging'); });
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', async (e) => {
  e.preventDefault();
  document.body.classList.remove('dragging');
  openFiles(await lib.readDropped(e.dataTransfer));
});

// ---- settings --------------------------------------------------------------------------------
function showSettings() {
  const form = $('settings');
  form.elements.keys.value = settings.keys;
  form.elements.mono.checked = settings.mono;
  form.elements.textSize.value = String(settings.textSize);
  form.elements.colours.value = settings.colours;
}
$('settings').addEventListener('change', () => {
  const form = $('settings');
  settings = {keys: form.elements.keys.value, mono: form.elements.mono.checked,
    textSize: Number(form.elements.textSize.value) || 0, colours: form.elements.colours.value};
  saveSettings(settings);
  applyPageSettings(settings);
  layout();
});

// What tests and benchmarks read of the page.
window.zelt = {
  rows: () => screen.rows(),
  record: () => reader.record(),
  waiting: () => game !== null && game.keys.waiting() && !game.keys.pending(),
  ended: () => lastGame !== null && lastGame.ended,
  game: () => currentFolder(),
  // When the game first waited for a key with none typed ahead (from the page's start).
  firstIdle: () => lastGame && lastGame.firstIdle,
  type: (text) => typeText(text),
  key: (code) => pressKey(code),
  files: async () => files(),
  // Resolves once what the game wrote is in IndexedDB.
  stored: async () => { while (persisting) await persisting; },
  spoken: () => Array.from($('spoken').childNodes, (p) => p.textContent),
  reading,
  // When the landing listed the player's games (from the page's start).
  readyAt: () => readyAt,
  // The memory the page holds: the script's heap is the browser's to tell; this is the game's.
  gameMemory: () => (game && game.module ? game.module.HEAPU8.length : 0),
};

applyPageSettings(settings);
showSettings();
layout();
if ('serviceWorker' in navigator && !params.has('no-offline')) {
  // A new version of the site takes over from the one kept: at once on the landing, and from the
  // next visit when a game is being played (it goes on from where it is then).
  const updating = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!updating) return;
    if (!game) location.reload();
    else showMessage('A new version of this page is ready; it is used from the next visit.', true);
  });
  navigator.serviceWorker.register('sw.js').catch(() => { /* the page works online all the same */ });
}
let readyAt = null;
(async () => {
  await storeModule();
  await refreshLibrary();
  readyAt = performance.now();
  const wanted = params.get('play');
  const listed = lib.listGames(store);
  if (wanted === 'demo') await playDemo(true);
  else if (wanted && listed.some((g) => g.folder === wanted)) await play(wanted);
  else if (params.get('continue') && listed.some((g) => g.folder === params.get('continue'))) await continueGame(params.get('continue'));
})();

