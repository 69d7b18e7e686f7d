// What the page tests share: the site served on this machine, headless chromium, and the native program.
import {spawnSync, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import {after, before} from 'node:test';
import puppeteer from 'puppeteer-core';

export const SOURCE = process.env.ZELT_SOURCE_DIR;
export const SITE = process.env.ZELT_SITE_DIR;
export const NATIVE = process.env.ZELT_NATIVE_DIR;
export const BUILD = process.env.ZELT_WEB_BUILD_DIR;
export const CHROMIUM = process.env.ZELT_CHROMIUM || '/usr/bin/chromium';

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

// Serves the site (or a copy of it) on a free port of the loopback address.
export async function serveSite(root = SITE) {
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zelt-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: false,  // the flag below chooses the headless mode
    userDataDir: profile,
    defaultViewport: null,  // the window's size
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--window-size=1280,900'],
  });
  return {browser, close: async () => { await browser.close(); fs.rmSync(profile, {recursive: true, force: true}); }};
}

// The sections of a transcript scenario file.
export function readScenario(name) {
  const text = fs.readFileSync(path.join(SOURCE, 'tests', 'transcripts', name), 'utf8');
  const sections = {};
  let current = null;
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();  // the file's last line end
  for (const line of lines) {
    const m = /^--- (\w+)$/.exec(line);
    if (m) { current = m[1]; sections[current] = []; continue; }
    if (current) sections[current].push(line);
  }
  const join = (lines) => {
    if (!lines || !lines.length) return '';
    if (lines.length && lines[lines.length - 1] === '\\ No newline at end') return lines.slice(0, -1).join('\n');
    return lines.join('\n') + '\n';
  };
  return {input: join(sections.input), output: join(sections.output)};
}

// Packs a fixture or game source with the native packer into a fresh directory.
export function pack(source, name, dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelt-pack-'))) {
  execFileSync(path.join(NATIVE, 'zelt-pack'), [path.join(SOURCE, source), path.join(dir, name)]);
  return dir;
}

// Runs the native program in plain mode in dir.
export function runNative(args, input, dir) {
  const r = spawnSync(path.join(NATIVE, 'zelt'), ['--plain', ...args], {cwd: dir, input, encoding: 'utf8'});
  return {output: r.stdout, errors: r.stderr, exit: r.status};
}

// Waits until the page's game waits for a key (or has ended) and nothing is queued.
export async function settle(page, timeout = 20000) {
  await page.waitForFunction(() => window.zelt && (window.zelt.waiting() || window.zelt.ended()), {timeout});
}

export async function typeLines(page, lines) {
  for (const line of lines) {
    await settle(page);
    await page.evaluate((t) => window.zelt.type(t), line + '\n');
  }
  await settle(page);
}

export const rows = (page) => page.evaluate(() => window.zelt.rows().map((r) => r.replace(/ +$/, '')));

// Runs fn on a fresh tab of url (closed afterwards, so no game of it stays running); the page's
// script errors are added to errors.
export async function withTab(browser, url, fn, errors, {width, height, mobile = false} = {}) {
  const page = await browser.newPage();
  if (width) await page.setViewport({width, height, isMobile: mobile, hasTouch: mobile});
  page.on('pageerror', (e) => errors.push(String(e)));
  try {
    await page.goto(url);
    return await fn(page);
  } finally {
    await page.evaluate(() => window.zelt && window.zelt.stored()).catch(() => {});
    await page.close();
  }
}

// axe-core's serious and critical findings on the page as it stands.
export async function accessibilityProblems(page) {
  await page.addScriptTag({path: path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'node_modules', 'axe-core', 'axe.min.js')});
  const found = await page.evaluate(async () => (await window.axe.run(document, {resultTypes: ['violations']})).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join('; ')})`));
  return found;
}

// The site and one browser for a test file: open(query, fn, size) runs fn on a fresh tab of the
// page; the page's script errors fail the file at its end.
export function pageSession() {
  const s = {site: null, chrome: null, errors: []};
  before(async () => {
    s.site = await serveSite();
    s.chrome = await launchBrowser();
  });
  after(async () => {
    await s.chrome?.close();
    s.site?.server.close();
    assert.deepEqual(s.errors, [], 'the page reported script errors');
  });
  s.open = (query, fn, size) => withTab(s.chrome.browser, s.site.url + query, fn, s.errors, size);
  return s;
}
