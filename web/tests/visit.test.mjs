// The page as a visitor meets it in headless chromium: the landing, going on after a reload, reading
// back, a phone's screen, the saves list, what a screen reader is told, switching games, offline.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, test} from 'node:test';

import {execFileSync} from 'node:child_process';

import {BUILD, SITE, SOURCE, accessibilityProblems, launchBrowser, pack, pageSession, rows, serveSite, settle, typeLines, withTab} from './harness.mjs';

const session = pageSession();
const {open} = session;
const shot = (page, name) => page.screenshot({path: path.join(BUILD, name)});
const record = (page) => page.evaluate(() => window.zelt.record());
const statusRow = async (page) => (await rows(page))[0];
// The thirty moves after the first room: walking, looking and taking, with the replies they give.
const WALK = ['east', 'read words', 'get toadstool', 'west', 'north', 'look', 'inventory', 'south', 'east', 'west'];
const THIRTY = [...WALK, ...WALK, ...WALK];

describe('the landing', () => {
  test('says what the page is, offers the demo first, and passes axe-core on the landing and in play', async () => {
    await open('?unattended', async (page) => {
      await page.waitForFunction(() => window.zelt);
      assert.match(await page.$eval('h1', (e) => e.textContent), /ZELT/);
      assert.equal((await page.$$('h1')).length, 1);
      assert.match(await page.$eval('#intro', (e) => e.textContent), /text adventures/);
      const firstButton = await page.$eval('main button', (e) => e.textContent);
      assert.equal(firstButton, 'Play the demo');
      // The key buttons wait for a game.
      assert.equal(await page.$eval('#play', (e) => e.hidden), true);
      await shot(page, 'web-landing.png');
      assert.deepEqual(await accessibilityProblems(page), []);
      // Everything is reached by the keyboard, the demo first.
      const reached = [];
      for (let i = 0; i < 8; ++i) {
        await page.keyboard.press('Tab');
        reached.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
      }
      assert.equal(reached[0], 'play-demo');
      for (const id of ['pick-files', 'pick-folder']) assert.ok(reached.includes(id), reached.join(', '));

      await page.click('#play-demo');
      await settle(page);
      await typeLines(page, ['', 'n', 'east']);
      assert.equal(await page.$eval('#play', (e) => e.hidden), false);
      assert.deepEqual(await accessibilityProblems(page), []);
    });
  });
});

describe('going on', () => {
  test('a reload offers Continue, which lands at the same room, score and move with the screen as it was', async () => {
    let before;
    await open('?unattended&seed=1&play=demo', async (page) => {
      // The player's own colours (COLORS) go on too.
      await typeLines(page, ['', 'n', 'colors green yellow black red lightgray', 'crab, wait', 'east', 'get toadstool']);
      before = await rows(page);
      await shot(page, 'web-before-reload.png');
    });
    await open('?unattended&seed=1', async (page) => {
      await page.waitForSelector('#games button[aria-label="Continue DEMO"]');
      assert.match(await page.$eval('#games li', (e) => e.textContent), /DEMO.*last played/);
      // The first button goes on with the demo too, rather than starting it again.
      assert.equal(await page.$eval('#play-demo', (e) => e.textContent), 'Continue the demo');
      await page.click('#games button[aria-label="Continue DEMO"]');
      await settle(page);
      assert.deepEqual(await rows(page), before);
      // Going on keeps the earlier states as they were: three different ones.
      await page.evaluate(() => window.zelt.stored());
      const kept = await page.evaluate(async () => {
        const m = await window.zelt.files();
        return [1, 2, 3].map((n) => new TextDecoder().decode(m.FS.readFile(`/games/DEMO/autosave/${n}.$AV`)));
      });
      assert.equal(new Set(kept).size, 3);
      const move = Number(/MOVE: +(\d+)/.exec(before[0])[1]);
      assert.ok(move >= 3);
      await typeLines(page, ['inventory']);
      assert.match(await record(page), /You are carrying the following:\n +scarlet toadstool/);
      const colour = await page.evaluate(() => {
        const row = Array.from(document.querySelectorAll('#screen .row')).find((r) => r.textContent.startsWith('You are carrying'));
        return getComputedStyle(row.querySelector('span')).color;
      });
      assert.equal(colour, 'rgb(0, 170, 0)');
      assert.match(await statusRow(page), new RegExp(`MOVE: +${move + 1}\\b`));
      await shot(page, 'web-continued.png');
    });
  });

  test('a kept state that does not resume offers the one before it, and Start again is always there', async () => {
    await open('?unattended&seed=1&play=demo', async (page) => {
      await typeLines(page, ['', 'n', 'east', 'west']);
    });
    await open('?unattended&seed=1', async (page) => {
      await page.waitForSelector('#games button[aria-label="Continue DEMO"]');
      // The newest state is spoilt as a cut write would leave it.
      await page.evaluate(async () => {
        const m = await window.zelt.files();
        m.FS.writeFile('/games/DEMO/autosave/1.$AV', 'DEMO.DAT\r\n12\r\n');
        await new Promise((resolve) => m.FS.syncfs(false, resolve));
      });
      await page.click('#games button[aria-label="Continue DEMO"]');
      await page.waitForFunction(() => /could not be resumed/.test(document.querySelector('#message').textContent));
      await page.click('#message button');  // the state before it
      // The spoilt state's game has ended already: wait for the one going on to draw.
      await page.waitForFunction(() => /MOVE: +1\b/.test(window.zelt.rows()[0]) && window.zelt.waiting(), {timeout: 20000})
        .catch(() => {});
      assert.match(await statusRow(page), /MOVE: +1\b/);
      assert.ok(await page.$('#start-again'));
      await page.click('#start-again');
      await page.waitForFunction(() => window.zelt.record().includes('Hit <RETURN> to continue'));
    });
  });
});

describe('reading', () => {
  test('thirty moves after the first room, it can still be read back; Esc returns to play', async () => {
    await open('?unattended&seed=1&play=demo', async (page) => {
      await typeLines(page, ['', 'n', ...THIRTY]);
      assert.ok(!(await rows(page)).join('\n').includes('A narrow strip of sand'));
      await page.focus('#screen');
      await page.keyboard.down('Shift');
      await page.keyboard.press('PageUp');
      await page.keyboard.up('Shift');
      assert.equal(await page.evaluate(() => window.zelt.reading()), true);
      const story = await page.$eval('#story', (e) => e.textContent);
      assert.match(story, /Would you like to read the instructions/);
      assert.equal(story.match(/What Now\?/g).length, 31);
      await page.$eval('#story', (e) => { e.scrollTop = 0; });
      await shot(page, 'web-read-back.png');
      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => window.zelt.reading()), false);
      // /scrollback opens it as well, and typing goes back to the game.
      // The game waits for the view to close, not for a key.
      await page.evaluate(() => window.zelt.type('/scrollback\n'));
      await page.waitForFunction(() => window.zelt.reading());
      await page.keyboard.type('l');
      assert.equal(await page.evaluate(() => window.zelt.reading()), false);
      await typeLines(page, ['ook']);
      assert.match(await record(page), /What Now\? \/SCROLLBACK\n[ \n]*What Now\? LOOK\n/);
    });
  });

  test('a screen reader is told each turn once: no typed command, no drawing; the status on a change and on Alt+S', async () => {
    await open('?unattended&seed=1&play=demo', async (page) => {
      await typeLines(page, ['', 'n']);
      await typeLines(page, ['east']);
      const told = await page.evaluate(() => window.zelt.spoken());
      const last = told[told.length - 1];
      assert.match(last, /^A steep beach of grey shingle/);
      assert.doesNotMatch(last, /EAST/);
      assert.match(last, /What Now\? $/m);
      assert.match(last, /Score \d+, move 1\./);
      for (const t of told) assert.doesNotMatch(t, /^[\s\u2580-\u259f]+$/m);
      await typeLines(page, ['look']);
      assert.doesNotMatch((await page.evaluate(() => window.zelt.spoken())).pop(), /Score/);
      await page.focus('#screen');
      await page.keyboard.down('Alt');
      await page.keyboard.press('s');
      await page.keyboard.up('Alt');
      assert.match((await page.evaluate(() => window.zelt.spoken())).pop(), /Score \d+, move 2\./);
      assert.equal(await page.$eval('#phone', (e) => e.getAttribute('aria-label')), 'Command');
    });
  });
});

describe('a phone', () => {
  test('at 390 x 844 the story is reflowed at 14 px or more with the typing field under the latest line; landscape too', async () => {
    for (const [width, height, name] of [[390, 844, 'web-phone.png'], [844, 390, 'web-phone-landscape.png']]) {
      await open('?unattended&seed=1&play=demo', async (page) => {
        await typeLines(page, ['', 'n', ...WALK]);
        const view = await page.evaluate(() => {
          const story = document.querySelector('#story');
          const grid = document.querySelector('#screen');
          const field = document.querySelector('#phone').getBoundingClientRect();
          const last = story.lastChild.getBoundingClientRect();
          const box = (story.offsetParent ? story : grid).getBoundingClientRect();
          return {
            narrow: document.body.classList.contains('narrow'),
            storySize: parseFloat(getComputedStyle(story).fontSize),
            gridSize: parseFloat(getComputedStyle(grid).fontSize),
            field: {top: field.top, bottom: field.bottom}, last: {top: last.top, bottom: last.bottom}, box: box.bottom,
            innerHeight, focused: document.activeElement.id,
          };
        });
        if (width < 500) {
          assert.equal(view.narrow, true);
          assert.ok(view.storySize >= 14, `story text ${view.storySize} px`);
          assert.ok(view.last.bottom <= view.field.top + 1 && view.field.top - view.last.bottom < 40, JSON.stringify(view));
          assert.ok(view.field.bottom <= view.innerHeight, 'the typing field is out of view');
          assert.equal(view.focused, 'phone');
          assert.match(await page.$eval('#status-bar', (e) => e.textContent), /Score \d+ . Move 10/);
          // The title's centred last line and the introduction after it are not one paragraph.
          assert.doesNotMatch(await page.$eval('#story', (e) => e.textContent), /seconds\) The supply boat/);
        } else {
          assert.ok(view.narrow ? view.storySize >= 14 : view.gridSize >= 14, JSON.stringify(view));
        }
        await shot(page, name);
      }, {width, height, mobile: true});
    }
  });
});

describe('saves and games', () => {
  test('a SAVE appears in the list at once', async () => {
    await open('?unattended&seed=1&play=demo', async (page) => {
      await typeLines(page, ['', 'n', 'east', 'save', 'n', 'shore']);
      await page.waitForFunction(() => Array.from(document.querySelectorAll('#saves li:not(.progress) .name')).some((e) => e.textContent === 'SHORE.$AV'), {timeout: 5000});
      // "Export all" gives a zip of the game's saves.
      const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zelt-downloads-'));
      await (await page.createCDPSession()).send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
      await page.click('#export-all');
      const zip = path.join(downloads, 'DEMO-saves.zip');
      for (let i = 0; i < 100 && !fs.existsSync(zip); ++i) await new Promise((r) => setTimeout(r, 100));
      const {unzipSync} = await import('fflate');
      const saved = await page.evaluate(async () => Array.from((await window.zelt.files()).FS.readFile('/games/DEMO/SHORE.$AV')));
      assert.deepEqual(Object.keys(unzipSync(fs.readFileSync(zip))), ['SHORE.$AV']);
      assert.deepEqual(Array.from(unzipSync(fs.readFileSync(zip))['SHORE.$AV']), saved);
    });
  });

  test('switching games during the title stops the old one before the new one draws', async () => {
    const dir = pack('tests/fixtures/small.json', 'SMALL');
    await open('?seed=1&play=demo', async (page) => {
      await page.waitForFunction(() => window.zelt && window.zelt.rows().join('\n').includes('THE  DARK  BEACON'));
      const input = await page.$('#pick-files');
      await input.uploadFile(...fs.readdirSync(dir).map((f) => path.join(dir, f)));
      await page.waitForFunction(() => window.zelt.game() === 'SMALL', {timeout: 20000});
      // The demo's title wait ends meanwhile; nothing of it may reach the new game's screen.
      await new Promise((r) => setTimeout(r, 5500));
      const screenText = (await rows(page)).join('\n');
      assert.doesNotMatch(screenText, /DARK|Reading data/);
      assert.doesNotMatch(await record(page), /DARK/);
      assert.ok(await page.$eval('#play', (e) => e.getBoundingClientRect().top < innerHeight));
    }, {width: 1280, height: 900});
  });
});

describe('settings', () => {
  test('a text size larger than the screen\'s cells gives the reflowed story on a desktop, the page colours change, and both are kept', async () => {
    await open('?unattended&seed=1&play=demo', async (page) => {
      await settle(page);
      assert.equal(await page.evaluate(() => document.body.classList.contains('narrow')), false);
      await page.$eval('#settings-box', (e) => { e.open = true; });
      await page.select('#settings select[name="textSize"]', '24');
      await page.select('#settings select[name="colours"]', 'light');
      await page.click('#settings input[value="modern"]');
    }, {width: 1000, height: 900});
    await open('?unattended&seed=1&play=demo', async (page) => {
      await settle(page);
      const shown = await page.evaluate(() => ({narrow: document.body.classList.contains('narrow'),
        size: parseFloat(getComputedStyle(document.querySelector('#story')).fontSize),
        colours: document.documentElement.dataset.colours,
        keys: document.querySelector('#settings input[value="modern"]').checked}));
      assert.deepEqual(shown, {narrow: true, size: 24, colours: 'light', keys: true});
      await page.evaluate(() => localStorage.removeItem('zelt.settings'));
    }, {width: 1000, height: 900});
  });
});

describe('offline', () => {
  test('after one visit the page opens and the demo plays without the network', async () => {
    await open('?unattended', async (page) => {
      await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null, {timeout: 30000});
      await page.waitForFunction(async () => (await caches.keys()).length > 0 && (await (await caches.open((await caches.keys())[0])).keys()).length > 10);
      await page.setOfflineMode(true);
      await page.goto(session.site.url + '?unattended&seed=1&play=demo');
      await settle(page, 30000);
      await typeLines(page, ['', 'n', 'east']);
      assert.match(await record(page), /A steep beach of grey shingle/);
      await shot(page, 'web-offline.png');
      await page.setOfflineMode(false);
    });
  });
});

describe('a new version of the site', () => {
  test('replaces the kept one on the next visit', async () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zelt-site-'));
    fs.cpSync(SITE, copy, {recursive: true});
    const site = await serveSite(copy);
    const chrome = await launchBrowser();
    const errors = [];
    try {
      const visit = (fn) => withTab(chrome.browser, site.url + '?unattended', fn, errors);
      await visit(async (page) => {
        await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null, {timeout: 30000});
      });
      const index = path.join(copy, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>ZELT', '<title>ZELT (new)'));
      execFileSync('cmake', [`-DSITE=${copy}`, `-DTEMPLATE=${path.join(SOURCE, 'web', 'sw.js')}`, '-P', path.join(SOURCE, 'web', 'make-sw.cmake')]);
      await visit(async (page) => {
        await page.waitForFunction(() => document.title.startsWith('ZELT (new)'), {timeout: 30000});
      });
      assert.deepEqual(errors, []);
    } finally {
      await chrome.close();
      site.server.close();
    }
  });
});
