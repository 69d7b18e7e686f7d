// The 80 by 25 text screen: draws the cells the core hands over, and sizes them to the window.
export const W = 80, H = 25;
export const CURSOR_HIDDEN = 0, CURSOR_INPUT = 1;
// Below this cell size the grid is too small to read; the page then shows the story reflowed.
export const SMALLEST_CELL = 14;

export function createScreen(screenEl) {
  const rowEls = [];
  for (let y = 0; y < H; ++y) {
    const row = document.createElement('div');
    row.className = 'row';
    screenEl.appendChild(row);
    rowEls.push(row);
  }
  let glyphs = Array.from({length: 256}, (_, i) => String.fromCharCode(i));
  const cells = new Uint16Array(W * H);
  let cursor = {x: 0, y: 0, shape: 2};
  const listeners = [];

  function drawRow(y) {
    const row = rowEls[y];
    row.textContent = '';
    const isCursor = (cx) => y === cursor.y && cx === cursor.x && cursor.shape !== CURSOR_HIDDEN;
    let x = 0;
    while (x < W) {
      const attr = cells[y * W + x] & 0xff00;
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

  // The cell size at which 80 columns and 25 rows fit beside the page's other parts.
  function fittingCell(availableWidth, availableHeight) {
    const probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;white-space:pre;' +
      'font-family:' + getComputedStyle(screenEl).fontFamily;
    probe.textContent = '\u2588'.repeat(10);
    document.body.appendChild(probe);
    const ratio = probe.getBoundingClientRect().width / 1000 || 0.6;
    probe.remove();
    const byWidth = availableWidth / (W * ratio);
    const byHeight = availableHeight / H;
    return Math.floor(Math.min(byWidth, byHeight) * 4) / 4;
  }

  return {
    element: screenEl,
    setGlyphs(all) { glyphs = Array.from(all); },
    glyphs: () => glyphs,
    show(view, changed, x, y, shape) {
      cells.set(view);
      const old = cursor;
      cursor = {x, y, shape};
      if (old.x !== x || old.y !== y || old.shape !== shape) changed |= (1 << old.y) | (1 << y);
      for (let r = 0; r < H; ++r) if (changed & (1 << r)) drawRow(r);
      for (const f of listeners) f(changed);
    },
    // Called after every change of the cells with the rows that changed.
    onChange(f) { listeners.push(f); },
    rowText,
    rows: () => Array.from({length: H}, (_, y) => rowText(y)),
    // The picture as it stands, to be shown again on a later visit.
    snapshot: () => ({cells: cells.slice(), x: cursor.x, y: cursor.y}),
    clear() {
      cells.fill(0x0720);
      cursor = {x: 0, y: 0, shape: CURSOR_HIDDEN};
      for (let r = 0; r < H; ++r) drawRow(r);
    },
    fittingCell,
    cursor: () => cursor,
  };
}
