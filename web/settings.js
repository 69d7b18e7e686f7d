// The player's settings for the page, kept in the browser: the keys' layout, monochrome, the text
// size and the page's own colours.
const KEY = 'zelt.settings';
export const DEFAULTS = {keys: 'original', mono: false, textSize: 0, colours: 'dark'};
const CHOICES = {keys: ['original', 'modern'], colours: ['dark', 'light', 'contrast'], textSize: [0, 16, 20, 24]};

export function loadSettings() {
  let kept = {};
  try { kept = JSON.parse(localStorage.getItem(KEY) || '{}') || {}; } catch (e) { /* none kept */ }
  const s = {...DEFAULTS};
  for (const k of Object.keys(CHOICES)) if (CHOICES[k].includes(kept[k])) s[k] = kept[k];
  if (typeof kept.mono === 'boolean') s.mono = kept.mono;
  return s;
}

export function saveSettings(s) {
  try { localStorage.setItem(KEY, JSON.stringify(s)); } catch (e) { /* not kept */ }
}

export function applyPageSettings(s) {
  document.documentElement.dataset.colours = s.colours;
}
