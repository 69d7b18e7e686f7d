// Keys: the browser's key events turned into the PC's keys, the queue the game reads them from,
// the on-screen key buttons, and the text field that brings up a phone's keyboard.
export const SCAN = {
  F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80,
  PageDown: 81, Insert: 82, Delete: 83,
};
export const ENTER = 13, BACKSPACE = 8, ESC = 27;
// The keys taken at once before the page gets a turn: a long paste never freezes it.
const KEYS_PER_STEP = 400;
// A paste longer than this is cut (the game reads lines of 80 characters at most).
export const LONGEST_PASTE = 200000;

// The queue of keys for one game: typed ahead, or handed to the game waiting for one.
export function createKeyQueue() {
  let keys = [];
  let head = 0;
  let waiter = null;
  let waitEnder = null;
  let sinceYield = 0;
  let stopped = false;

  const queue = {
    push(code) {
      if (stopped) return;
      if (waitEnder) {
        // A key during a timed wait ends the wait and is not typed.
        const end = waitEnder;
        waitEnder = null;
        end();
        return;
      }
      if (waiter) {
        const resolve = waiter;
        waiter = null;
        resolve(code);
      } else {
        keys.push(code);
      }
    },
    pending: () => keys.length - head,
    waiting: () => waiter !== null,
    // The next key; every so many keys taken from the queue, the page gets a turn first.
    next() {
      if (stopped) return new Promise(() => {});
      if (head < keys.length) {
        const code = keys[head++];
        if (head === keys.length) {
          keys = [];
          head = 0;
        }
        if (++sinceYield >= KEYS_PER_STEP) {
          sinceYield = 0;
          return new Promise((resolve) => setTimeout(() => resolve(code), 0));
        }
        return Promise.resolve(code);
      }
      sinceYield = 0;
      return new Promise((resolve) => { waiter = resolve; });
    },
    wait(ms) {
      if (stopped) return new Promise(() => {});
      return new Promise((resolve) => {
        const timer = setTimeout(() => { waitEnder = null; resolve(); }, ms);
        waitEnder = () => { clearTimeout(timer); resolve(); };
      });
    },
    // A stopped game gets no more keys and its waits never end: it can draw nothing more.
    stop() {
      stopped = true;
      waiter = null;
      waitEnder = null;
      keys = [];
      head = 0;
    },
  };
  return queue;
}

// Typed text as the PC's bytes: "\n" is Enter, characters without a glyph are left out.
export function textToKeys(text, byteOfChar) {
  const out = [];
  for (const ch of text) {
    if (ch === '\r') continue;
    if (ch === '\n') { out.push(ENTER); continue; }
    const b = byteOfChar.get(ch.normalize('NFC'));
    if (b !== undefined) out.push(b);
  }
  return out;
}

// The PC key of a browser key event: a code, -1 for a character the game cannot take, null for a
// key the browser keeps.
export function keyOfEvent(e, byteOfChar) {
  if (e.key in SCAN && !e.altKey && !e.metaKey) return 256 + SCAN[e.key];
  if (e.key === 'Escape') return ESC;
  if (e.key === 'Backspace') return BACKSPACE;
  if (e.key === 'Enter') return ENTER;
  if (e.metaKey) return null;
  const altGr = e.ctrlKey && e.altKey;
  if (e.ctrlKey && !altGr && /^[a-zA-Z]$/.test(e.key)) {
    // Copying a selection and pasting stay the browser's.
    const lower = e.key.toLowerCase();
    if (lower === 'v' || (lower === 'c' && String(window.getSelection()).length)) return null;
    return lower.charCodeAt(0) - 96;
  }
  if ((e.ctrlKey || e.altKey) && !altGr) return null;
  if (Array.from(e.key).length === 1) {
    const b = byteOfChar.get(e.key.normalize('NFC'));
    return b === undefined ? -1 : b;
  }
  return null;
}

// One on-screen key; it never takes the focus from where the typing goes.
function keyButton(parent, label, note, code, press) {
  const b = document.createElement('button');
  b.type = 'button';
  b.append(label);
  if (note) {
    const s = document.createElement('small');
    s.textContent = note;
    b.appendChild(s);
  }
  b.dataset.key = label;
  b.addEventListener('mousedown', (e) => e.preventDefault());
  b.addEventListener('click', () => press(code));
  parent.appendChild(b);
  return b;
}

// The function keys with the commands the games give them, the keypad's directions, and the keys
// a phone lacks.
export function buildKeyButtons({fkeys, keypad, extra}, press) {
  [['F1', 'GET'], ['F2', 'DROP'], ['F3', 'EXAMINE'], ['F4', 'READ'], ['F5', 'OPEN'], ['F6', 'CLOSE'],
   ['F7', 'INVENTORY'], ['F8', 'LOOK'], ['F9', 'SCORE'], ['F10', 'HELP']]
    .forEach(([k, c]) => keyButton(fkeys, k, c, 256 + SCAN[k], press));
  [['Home', 'NW', SCAN.Home], ['\u2191', 'N', SCAN.ArrowUp], ['PgUp', 'NE', SCAN.PageUp], ['-', 'UP', -45],
   ['\u2190', 'W', SCAN.ArrowLeft], ['\u2192', 'E', SCAN.ArrowRight], ['+', 'DOWN', -43],
   ['End', 'SW', SCAN.End], ['\u2193', 'S', SCAN.ArrowDown], ['PgDn', 'SE', SCAN.PageDown],
   ['Ins', 'ENTER', SCAN.Insert], ['Del', 'EXIT', SCAN.Delete]]
    .forEach(([k, c, s]) => keyButton(keypad, k, c, s < 0 ? -s : 256 + s, press));
  keyButton(extra, 'Esc', '', ESC, press);
  keyButton(extra, '?', 'KEYS', 63, press);
  keyButton(extra, 'Bksp', '', BACKSPACE, press);
  keyButton(extra, 'Enter', '', ENTER, press);
}

// The phone's text field: what is typed into it goes to the game, and it stays empty.
export function attachPhoneField(field, {press, type, byteOfChar}) {
  field.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'deleteContentBackward') { e.preventDefault(); press(BACKSPACE); }
    else if (e.inputType === 'insertLineBreak') { e.preventDefault(); press(ENTER); }
  });
  field.addEventListener('input', () => {
    type(field.value);
    field.value = '';
  });
  field.addEventListener('keydown', (e) => {
    const code = keyOfEvent(e, byteOfChar());
    if (code === ENTER || code === BACKSPACE || code === ESC || code >= 256) {
      e.preventDefault();
      press(code);
    }
  });
}
