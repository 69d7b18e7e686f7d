// Reading and speech: the text the game wrote, kept (bounded) for the read-back view and the
// reflowed story of narrow windows, and told to screen readers once per turn.
export const KEPT_LINES = 6000;
const STORY_BATCH = 50;  // completed lines per text node of the story

// A line drawn only of blocks, box drawing or blanks says nothing to a listener.
const DRAWING_ONLY = /^[\s\u2580-\u259f\u2500-\u257f\u25a0-\u25ff]*$/;

export function createReader({storyEl, liveEl}) {
  let lines = [];       // completed lines, the oldest first
  let dropped = 0;      // completed lines no longer kept
  let current = '';     // the line being written
  // Where the screen reader was told up to: a completed line's number (counting dropped ones) and
  // a column in it.
  let spokenLine = 0, spokenCol = 0;

  // The story: completed lines in text nodes of up to STORY_BATCH lines, then the current line.
  const storyLines = document.createElement('div');
  // Inline, so that it follows the kept lines after a line end of its own (a last empty line shows).
  const storyCurrent = document.createElement('span');
  storyEl.append(storyLines, storyCurrent);
  let storyShown = 0;   // completed lines (counting dropped ones) already in the story
  let storyDirty = false;
  let storyNodes = [];  // [{node, count}]
  let previousLine = '';

  // A line the game's author broke at the screen's edge goes on in the next one: the two are one
  // paragraph for a narrower width.
  // A line set in from the edge (a centred title or credit) is laid out, not a paragraph's.
  const continues = (before, line) => before.length >= 60 && /\S$/.test(before) && /^[A-Za-z(]/.test(line) &&
    !/^\s\s/.test(before) && !DRAWING_ONLY.test(before) && !/^What Now\?/.test(line);

  function addText(text) {
    let start = 0;
    for (let i = 0; i < text.length; ++i) {
      const ch = text[i];
      if (ch !== '\b' && ch !== '\n') continue;
      current += text.slice(start, i);
      start = i + 1;
      if (ch === '\b') {
        current = current.slice(0, -1);
      } else {
        lines.push(current);
        current = '';
      }
    }
    current += text.slice(start);
    if (lines.length > KEPT_LINES + 1000) {
      const cut = lines.length - KEPT_LINES;
      lines = lines.slice(cut);
      dropped += cut;
    }
    scheduleStory();
  }

  const completed = () => dropped + lines.length;
  const lineAt = (n) => (n < dropped ? '' : n - dropped < lines.length ? lines[n - dropped] : current);

  function scheduleStory() {
    if (storyDirty) return;
    storyDirty = true;
    requestAnimationFrame(drawStory);
  }

  function drawStory() {
    storyDirty = false;
    const atBottom = storyEl.scrollTop + storyEl.clientHeight >= storyEl.scrollHeight - 4;
    const from = Math.max(storyShown, dropped);
    if (from < completed()) {
      let n = from;
      // The last text node is filled up to its batch before a new one starts.
      while (n < completed()) {
        let last = storyNodes[storyNodes.length - 1];
        if (!last || last.count >= STORY_BATCH) {
          last = {node: document.createTextNode(''), count: 0};
          storyNodes.push(last);
          storyLines.appendChild(last.node);
        }
        const take = Math.min(STORY_BATCH - last.count, completed() - n);
        let text = '';
        for (const line of lines.slice(n - dropped, n - dropped + take)) {
          text += (storyShown === 0 && !text && !last.count ? '' : continues(previousLine, line) ? ' ' : '\n') + line;
          previousLine = line;
        }
        last.node.appendData(text);
        last.count += take;
        n += take;
      }
      storyShown = n;
      while (storyNodes.length * STORY_BATCH > KEPT_LINES + STORY_BATCH) storyNodes.shift().node.remove();
    }
    storyCurrent.textContent = (completed() > 0 ? '\n' : '') + current;
    if (atBottom) storyEl.scrollTop = storyEl.scrollHeight;
  }

  function announce(parts) {
    const text = parts.filter((t) => t.trim()).join('\n');
    if (!text) return;
    const p = document.createElement('p');
    p.textContent = text;
    liveEl.appendChild(p);
    while (liveEl.childNodes.length > 3) liveEl.firstChild.remove();
  }

  return {
    addText,
    // Everything kept, as the game wrote it.
    record: () => lines.map((l) => l + '\n').join('') + current,
    // The last n lines and the one being written.
    tail: (n) => lines.slice(-n).map((l) => l + '\n').join('') + current,
    currentLine: () => current,
    // The game waits for the player: what it wrote since the last time is told in one piece, less
    // the rest of a line already begun (the player's own typing) and drawings.
    turnEnded(extra = []) {
      if (spokenLine === completed() && !extra.length) return;
      const said = [];
      let n = Math.max(spokenLine, dropped);
      if (spokenCol > 0 && n === spokenLine) ++n;
      for (; n < completed(); ++n) if (!DRAWING_ONLY.test(lineAt(n))) said.push(lineAt(n));
      if (spokenLine !== completed() && !DRAWING_ONLY.test(current)) said.push(current);
      spokenLine = completed();
      spokenCol = current.length;
      announce(said.concat(extra));
    },
    say(text) { announce([text]); },
    reset() {
      lines = [];
      dropped = 0;
      current = '';
      spokenLine = spokenCol = 0;
      storyShown = 0;
      storyNodes = [];
      previousLine = '';
      storyLines.textContent = '';
      liveEl.textContent = '';
      scheduleStory();
    },
    // Puts kept lines back (a resumed game), as told already.
    restore(kept) {
      this.reset();
      addText(kept);
      spokenLine = completed();
      spokenCol = current.length;
    },
    scrollStoryToEnd() { drawStory(); storyEl.scrollTop = storyEl.scrollHeight; },
  };
}
