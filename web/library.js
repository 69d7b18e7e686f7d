// Storage and the library: games and saves kept in the browser (IndexedDB, one folder per game
// under /games), opening files and zips, importing and exporting saves, and the game in progress.
export const GAME_EXTENSIONS = ['.DA1', '.DA2', '.DA3', '.DA4', '.DA5', '.D$$', '.TTL', '.INS'];
// The game in progress: its last few states, the newest first, each a save file and its screen.
export const PROGRESS_DIR = 'autosave';
export const PROGRESS_KEPT = 3;
const UNZIP_TIMEOUT_MS = 30000;

export const ext = (name) => { const i = name.lastIndexOf('.'); return i < 0 ? '' : name.slice(i).toUpperCase(); };
export const stem = (name) => { const i = name.lastIndexOf('.'); return i < 0 ? name : name.slice(0, i); };
export const baseName = (path) => path.split(/[\\/]/).pop();
const safeName = (name) => (name && name !== '.' && name !== '..' && !/[\\/\0]/.test(name) ? name : null);
const sameBytes = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
const isZip = (f) => ext(f.name) === '.ZIP' || (f.data[0] === 0x50 && f.data[1] === 0x4b && f.data[2] === 3 && f.data[3] === 4);

export function filesIn(m, folder, test = () => true) {
  try { return m.FS.readdir('/games/' + folder).filter((n) => n !== '.' && n !== '..' && test(n)); }
  catch (e) { return []; }
}

function readFile(m, path) {
  try { return m.FS.readFile(path); } catch (e) { return null; }
}

function fileNamed(m, folder, name) {
  const found = filesIn(m, folder, (n) => n.toUpperCase() === name.toUpperCase());
  return found.length ? found[0] : null;
}

// Mounts /games and fills it from IndexedDB before the module starts.
export function mountGames(m) {
  m.FS.mkdir('/games');
  m.FS.mount(m.IDBFS, {}, '/games');
  m.addRunDependency('games');
  m.FS.syncfs(true, (err) => {
    if (err) console.warn('Could not read the stored games', err);
    m.removeRunDependency('games');
  });
}

// Writes a file into a game's folder, replacing one whose name differs only in case.
export function putFile(m, folder, name, data) {
  const dir = '/games/' + folder;
  try { m.FS.mkdir(dir); } catch (e) { /* there already */ }
  for (const old of filesIn(m, folder, (n) => n.toUpperCase() === name.toUpperCase() && n !== name)) {
    m.FS.unlink(dir + '/' + old);
  }
  m.FS.writeFile(dir + '/' + name, data);
}

export function listGames(m) {
  const out = [];
  for (const folder of m.FS.readdir('/games')) {
    if (folder === '.' || folder === '..') continue;
    const da1 = filesIn(m, folder, (n) => ext(n) === '.DA1')[0];
    if (da1) out.push({folder, name: stem(da1), lastPlayed: lastPlayed(folder), progress: hasProgress(m, folder)});
  }
  // The one played last comes first.
  return out.sort((a, b) => (b.lastPlayed || 0) - (a.lastPlayed || 0) || a.folder.localeCompare(b.folder));
}

export function lastPlayed(folder) {
  try { return Number(localStorage.getItem('zelt.played.' + folder)) || null; } catch (e) { return null; }
}
export function markPlayed(folder) {
  try { localStorage.setItem('zelt.played.' + folder, String(Date.now())); } catch (e) { /* not kept */ }
}

// ---- the game in progress ----------------------------------------------------------------------
const progressPath = (folder, n, suffix) => `/games/${folder}/${PROGRESS_DIR}/${n}.${suffix}`;
export const progressSave = (folder, n) => progressPath(folder, n, '$AV');

export function hasProgress(m, folder) { return readFile(m, progressSave(folder, 1)) !== null; }

// The state kept n places back (1 the newest): the save file's path and the screen kept with it.
export function readProgress(m, folder, n) {
  if (readFile(m, progressSave(folder, n)) === null) return null;
  let screen = null;
  try { screen = JSON.parse(new TextDecoder().decode(m.FS.readFile(progressPath(folder, n, 'json')))); } catch (e) { /* none */ }
  if (screen && Array.isArray(screen.cells) && screen.cells.length === 80 * 25) screen.cells = Uint16Array.from(screen.cells);
  else screen = null;
  return {path: progressSave(folder, n), screen};
}

// Keeps the newest state, moving the older ones back.
export function writeProgress(m, folder, save, screen) {
  const dir = `/games/${folder}/${PROGRESS_DIR}`;
  try { m.FS.mkdir(dir); } catch (e) { /* there already */ }
  // The same state again (the first turn of a resumed game) takes no older one's place.
  const newest = readFile(m, progressSave(folder, 1));
  const again = newest !== null && sameBytes(newest, save);
  for (let n = PROGRESS_KEPT - 1; n >= 1 && !again; --n) {
    for (const suffix of ['$AV', 'json']) {
      try { m.FS.rename(progressPath(folder, n, suffix), progressPath(folder, n + 1, suffix)); } catch (e) { /* none yet */ }
    }
  }
  m.FS.writeFile(progressSave(folder, 1), save);
  m.FS.writeFile(progressPath(folder, 1, 'json'), JSON.stringify({...screen, cells: Array.from(screen.cells)}));
}

export function clearProgress(m, folder) {
  for (let n = 1; n <= PROGRESS_KEPT; ++n) {
    for (const suffix of ['$AV', 'json']) {
      try { m.FS.unlink(progressPath(folder, n, suffix)); } catch (e) { /* none */ }
    }
  }
}

export function removeGame(m, folder) {
  const dir = '/games/' + folder;
  clearProgress(m, folder);
  try { m.FS.rmdir(dir + '/' + PROGRESS_DIR); } catch (e) { /* none */ }
  for (const n of filesIn(m, folder)) m.FS.unlink(dir + '/' + n);
  m.FS.rmdir(dir);
}

// ---- opening files -----------------------------------------------------------------------------
// A zip's files, read by the worker within its limits.
export function unzipOffThread(name, data) {
  return new Promise((resolve) => {
    const worker = new Worker('unzip-worker.js');
    const timer = setTimeout(() => {
      worker.terminate();
      resolve({files: [], refused: [{name: null, why: `${name} was not opened: reading it took too long`}], left: []});
    }, UNZIP_TIMEOUT_MS);
    worker.onmessage = (e) => { clearTimeout(timer); worker.terminate(); resolve(e.data); };
    worker.onerror = () => {
      clearTimeout(timer);
      worker.terminate();
      resolve({files: [], refused: [{name: null, why: `${name} was not opened: it cannot be read`}], left: []});
    };
    const copy = data.slice();
    worker.postMessage({name, data: copy.buffer}, [copy.buffer]);
  });
}

// The files given, zips opened, sorted into games (an index file and the files of its name) and
// saves. What was refused or left out is said in notes.
export async function sortFiles(list) {
  const flat = [];
  const notes = [];
  const left = [];
  const refused = [];
  for (const f of list) {
    if (isZip(f)) {
      const r = await unzipOffThread(f.name, f.data);
      flat.push(...r.files);
      notes.push(...r.refused.map((x) => x.why));
      refused.push(...r.refused.filter((x) => x.name).map((x) => x.name));
      left.push(...r.left);
    } else {
      flat.push({name: baseName(f.name), data: f.data});
    }
  }
  const usable = flat.filter((f) => safeName(f.name));
  const games = [];
  for (const index of usable.filter((f) => ext(f.name) === '.DA1')) {
    const folder = stem(index.name).toUpperCase();
    // A game short of a file that was refused would not be the game.
    if (refused.some((n) => stem(n).toUpperCase() === folder)) {
      notes.push(`${folder} was not opened: some of its files were refused.`);
      continue;
    }
    games.push({folder, files: usable.filter((f) => stem(f.name).toUpperCase() === folder && GAME_EXTENSIONS.includes(ext(f.name)))});
  }
  const saves = usable.filter((f) => ext(f.name) === '.$AV');
  for (const f of usable) {
    if (ext(f.name) !== '.$AV' && !games.some((g) => g.files.includes(f)) && !refused.some((n) => stem(n).toUpperCase() === stem(f.name).toUpperCase())) left.push(f.name);
  }
  if (left.length) notes.push(`Left out as no part of a game: ${left.slice(0, 8).join(', ')}${left.length > 8 ? ` and ${left.length - 8} more` : ''}.`);
  return {games, saves, notes};
}

// Stores a game's files; a stored game of that name with other files is replaced only when the
// player agrees. Returns false when the player kept the stored one.
export function storeGame(m, game, ask) {
  const stored = filesIn(m, game.folder, (n) => GAME_EXTENSIONS.includes(ext(n)));
  const differs = game.files.some((f) => {
    const old = fileNamed(m, game.folder, f.name);
    return !old || !sameBytes(readFile(m, `/games/${game.folder}/${old}`), f.data);
  }) || stored.length !== game.files.length;
  if (stored.length && differs && !ask(`Replace the stored game ${game.folder} with these files? Its saves are kept.`)) return false;
  if (stored.length && differs) {
    // The old game's own files go (a file it had and these lack would mix two games); its
    // progress no longer fits the new files.
    for (const n of stored) m.FS.unlink(`/games/${game.folder}/${n}`);
    clearProgress(m, game.folder);
  }
  for (const f of game.files) putFile(m, game.folder, f.name, f.data);
  return true;
}

// Stores saves already checked to belong to the game; one that would replace a different save of
// the same name waits for the player's yes. Returns the names stored.
export function storeSaves(m, folder, saves, ask) {
  const stored = [];
  for (const s of saves) {
    const old = fileNamed(m, folder, s.name);
    const bytes = old && readFile(m, `/games/${folder}/${old}`);
    if (bytes && sameBytes(bytes, s.data)) continue;
    if (bytes && !ask(`Replace the save ${old} of ${folder} with the one imported?`)) continue;
    putFile(m, folder, s.name, s.data);
    stored.push(s.name);
  }
  return stored;
}

export function download(name, data) {
  const url = URL.createObjectURL(data instanceof Blob ? data : new Blob([data], {type: 'application/octet-stream'}));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

export async function readPicked(input) {
  const list = [];
  for (const f of input.files) list.push({name: f.name, data: new Uint8Array(await f.arrayBuffer())});
  input.value = '';
  return list;
}

// Files and folders dropped on the page.
export async function readDropped(dataTransfer) {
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
  const items = Array.from(dataTransfer.items || []).map((i) => i.webkitGetAsEntry && i.webkitGetAsEntry());
  if (items.length && items.every(Boolean)) {
    for (const entry of items) await readEntry(entry);
  } else {
    for (const f of dataTransfer.files) list.push({name: f.name, data: new Uint8Array(await f.arrayBuffer())});
  }
  return list;
}
