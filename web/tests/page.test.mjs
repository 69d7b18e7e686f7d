// The page in headless chromium: the demo played through, the screen against the terminal's,
// saves kept across a reload, games opened from files, the function keys, and a broken game.
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, test} from 'node:test';

import {BUILD, NATIVE, pack, pageSession, readScenario, rows, runNative, settle, typeLines} from './harness.mjs';

const session = pageSession();
// Runs fn on a fresh tab of the page (closed afterwards, so no game of it stays running).
const withPage = (query, fn, {attended = false} = {}) => session.open((attended ? '?' : '?unattended&') + query, fn);

describe('the demo', () => {
  test('played through in the page gives the plain-mode transcript', async () => {
    const s = readScenario('demo_walkthrough.txt');
    await withPage('seed=1&play=demo', async (page) => {
      await settle(page);
      await page.evaluate((t) => window.zelt.type(t), s.input);
      await page.waitForFunction(() => window.zelt.ended(), {timeout: 30000});
      assert.equal(await page.evaluate(() => window.zelt.record()), s.output);
      // The end of the game is told in the page.
      await page.waitForFunction(() => !document.querySelector('#message').hidden);
      assert.match(await page.$eval('#message', (e) => e.textContent), /ended/);
    });
  });

  test('shows the title and the status line in colour; pictures of both are kept', async () => {
    await withPage('seed=1&play=demo', async (page) => {
      // A person at the page sees the title for its five seconds, unless a key ends the wait.
      await page.waitForFunction(() => window.zelt && window.zelt.rows().join('\n').includes('THE  DARK  BEACON'));
      await page.screenshot({path: path.join(BUILD, 'web-title.png')});
      const titleColour = await page.evaluate(() => {
        const span = Array.from(document.querySelectorAll('#screen span')).find((e) => e.textContent.includes('DARK'));
        return getComputedStyle(span).color;
      });
      assert.equal(titleColour, 'rgb(255, 255, 85)');  // yellow, from the title's colour line
      const started = Date.now();
      await page.keyboard.press('x');
      await page.waitForFunction(() => window.zelt.record().includes('-- Hit <RETURN> to continue --'));
      assert.ok(Date.now() - started < 4000, 'the key did not end the title\'s wait');
      await typeLines(page, ['', 'n', 'north']);
      // The key that ended the wait was not typed.
      assert.match(await page.evaluate(() => window.zelt.record()), /instructions \? N\n/);
      const colours = await page.evaluate(() => {
        const style = (el) => ({fg: getComputedStyle(el).color, bg: getComputedStyle(el).backgroundColor});
        return {status: style(document.querySelector('#screen .row span')),
          text: style(document.querySelectorAll('#screen .row')[3].querySelector('span'))};
      });
      // The demo's colour command: black on cyan for the status line, white on blue for the text.
      assert.deepEqual(colours, {status: {fg: 'rgb(0, 0, 0)', bg: 'rgb(0, 170, 170)'},
        text: {fg: 'rgb(255, 255, 255)', bg: 'rgb(0, 0, 170)'}});
      await page.screenshot({path: path.join(BUILD, 'web-screenshot.png')});
    }, {attended: true});
  });
});

describe('the screen', () => {
  test('after a few commands, its 25 rows are those of the full-screen terminal', async () => {
    const commands = ['crab, wait', 'east', 'read words', 'get toadstool', 'inventory', 'west', 'north'];
    const dir = pack('games/demo.json', 'DEMO');
    const session = `zelt-web-${process.pid}`;
    const tmux = (...args) => execFileSync('tmux', args, {encoding: 'utf8'});
    tmux('new-session', '-d', '-s', session, '-x', '80', '-y', '25', '-c', dir,
      `TERM=xterm-256color ${path.join(NATIVE, 'zelt')} --seed 1 DEMO; sleep 30`);
    try {
      const capture = () => tmux('capture-pane', '-p', '-t', session).split('\n').slice(0, 25)
        .map((r) => r.replace(/ +$/, ''));
      const waitFor = async (pattern) => {
        for (let i = 0; i < 200; ++i) {
          const screen = capture();
          if (pattern.test(screen.join('\n'))) return screen;
          await new Promise((r) => setTimeout(r, 100));
        }
        throw new Error('the terminal never showed ' + pattern + ':\n' + capture().join('\n'));
      };
      await waitFor(/Hit <RETURN>/);
      tmux('send-keys', '-t', session, 'Enter');
      await waitFor(/instructions \?/);
      tmux('send-keys', '-t', session, 'n', 'Enter');
      let prompts = 1;
      const promptCount = (screen) => screen.filter((r) => r.startsWith('What Now?')).length;
      await waitFor(/^What Now\?$/m);
      for (const c of commands) {
        const before = capture();
        tmux('send-keys', '-t', session, '-l', c);
        tmux('send-keys', '-t', session, 'Enter');
        // The next prompt is the last line once the reply is there.
        for (let i = 0; i < 100; ++i) {
          const now = capture();
          const last = now.filter((r) => r).pop();
          if (last === 'What Now?' && now.join('\n') !== before.join('\n')) break;
          await new Promise((r) => setTimeout(r, 100));
        }
        ++prompts;
      }
      const terminal = capture();
      assert.ok(promptCount(terminal) > 0);

      await withPage('seed=1&play=demo', async (page) => {
        await typeLines(page, ['', 'n', ...commands]);
        assert.deepEqual(await rows(page), terminal);
      });
    } finally {
      spawnSync('tmux', ['kill-session', '-t', session]);
    }
  });

  test('F8 gives LOOK, and the function keys are keys of the page', async () => {
    await withPage('seed=1&play=demo', async (page) => {
      await typeLines(page, ['', 'n', 'east']);
      await page.focus('#screen');
      await page.keyboard.press('F8');
      await settle(page);
      assert.match(await page.evaluate(() => window.zelt.record()), /What Now\? LOOK\n\nA steep beach of grey shingle/);
      // The on-screen button gives the same key.
      await page.click('#fkeys button[data-key="F7"]');
      await settle(page);
      assert.match(await page.evaluate(() => window.zelt.record()), /What Now\? INVENTORY\n/);
    });
  });
});

describe('games and saves', () => {
  test('a save made in the page survives a reload, restores, and is the terminal program\'s file', async () => {
    const moves = ['', 'n', 'east', 'get toadstool', 'west', 'north', 'save', 'n', 'beach'];
    const saved = await withPage('seed=1&play=demo', async (page) => {
      await typeLines(page, moves);
      return page.evaluate(async () => Array.from((await window.zelt.files()).FS.readFile('/games/DEMO/BEACH.$AV')));
    });

    // The same moves in the terminal program write the same file.
    const dir = pack('games/demo.json', 'DEMO');
    runNative(['--seed', '1', 'DEMO'], moves.join('\n') + '\n', dir);
    assert.deepEqual(saved, Array.from(fs.readFileSync(path.join(dir, 'BEACH.$AV'))));

    await withPage('seed=1&play=DEMO', async (page) => {
      await typeLines(page, ['', 'n', 'restore', 'n', 'beach', 'inventory']);
      const record = await page.evaluate(() => window.zelt.record());
      assert.match(record, /Name saved under \(1-8 characters, CR to abort\): BEACH\n\nA narrow path runs along/);
      assert.match(record, /What Now\? INVENTORY\n\nYou are carrying the following:\n  scarlet toadstool\n/);
      assert.match((await rows(page))[0], /^ Cliff path +SCORE: /i);
      // The save is offered for export.
      assert.deepEqual(await page.$$eval('#saves li:not(.progress) .name', (els) => els.map((e) => e.textContent)), ['BEACH.$AV']);
    });
  });

  test('a game opened by the file input, its names in lower case, is named from its index file', async () => {
    const dir = pack('tests/fixtures/small.json', 'small');
    for (const f of fs.readdirSync(dir)) fs.renameSync(path.join(dir, f), path.join(dir, f.toLowerCase()));
    await withPage('', async (page) => {
      const input = await page.$('#pick-files');
      await input.uploadFile(...fs.readdirSync(dir).map((f) => path.join(dir, f)));
      await settle(page);
      assert.match(await page.evaluate(() => window.zelt.record()), /Welcome to the small test game\./);
      assert.equal(await page.evaluate(() => window.zelt.game()), 'SMALL');
    });
  });

  test('a game in a zip, inside a folder of it, is opened too', async () => {
    const {zipSync} = await import('fflate');
    const dir = pack('tests/fixtures/small.json', 'Small');
    const entries = {};
    for (const f of fs.readdirSync(dir)) entries['games/' + f] = new Uint8Array(fs.readFileSync(path.join(dir, f)));
    const zip = path.join(dir, 'small-game.zip');
    fs.writeFileSync(zip, zipSync(entries));
    await withPage('', async (page) => {
      await (await page.$('#pick-files')).uploadFile(zip);
      await settle(page);
      assert.match(await page.evaluate(() => window.zelt.record()), /Welcome to the small test game\./);
      assert.equal(await page.evaluate(() => window.zelt.game()), 'SMALL');
    });
  });

  test('a broken game shows the message the terminal program gives', async () => {
    const dir = pack('tests/fixtures/small.json', 'BROKEN');
    fs.truncateSync(path.join(dir, 'BROKEN.DA2'), 100);
    const native = runNative(['BROKEN'], '\n\n\n', dir);
    assert.equal(native.exit, 2);
    await withPage('', async (page) => {
      await (await page.$('#pick-files')).uploadFile(...fs.readdirSync(dir).map((f) => path.join(dir, f)));
      await page.waitForFunction(() => !document.querySelector('#message').hidden, {timeout: 20000});
      assert.equal(await page.$eval('#message', (e) => e.textContent), native.errors.trimEnd());
    });
  });
});
