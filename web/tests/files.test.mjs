// Files given to the page in headless chromium: saves imported only into their own game, nothing
// replaced without asking, zips read within limits off the page's thread, long pastes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {describe, test} from 'node:test';

import {pack, pageSession, runNative, settle, typeLines} from './harness.mjs';

const {open} = pageSession();
const message = (page) => page.$eval('#message', (e) => (e.hidden ? '' : e.textContent));
const waitMessage = (page, pattern) => page.waitForFunction(
  (p) => new RegExp(p).test(document.querySelector('#message').textContent) && !document.querySelector('#message').hidden,
  {timeout: 30000}, pattern.source);
const storedFile = (page, file) => page.evaluate(async (f) => {
  try { return Array.from((await window.zelt.files()).FS.readFile(f)); } catch (e) { return null; }
}, file);

// A zip written by hand, so that its stated sizes can be anything.
function zipOf(entries) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const e of entries) {
    const name = Buffer.from(e.name);
    const head = Buffer.alloc(30);
    head.writeUInt32LE(0x04034b50, 0); head.writeUInt16LE(20, 4); head.writeUInt16LE(e.method, 8);
    head.writeUInt32LE(e.crc >>> 0, 14); head.writeUInt32LE(e.data.length, 18); head.writeUInt32LE(e.size >>> 0, 22);
    head.writeUInt16LE(name.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0); central.writeUInt16LE(20, 4); central.writeUInt16LE(20, 6);
    central.writeUInt16LE(e.method, 10); central.writeUInt32LE(e.crc >>> 0, 16); central.writeUInt32LE(e.data.length, 20);
    central.writeUInt32LE(e.size >>> 0, 24); central.writeUInt16LE(name.length, 28); central.writeUInt32LE(offset, 42);
    locals.push(head, name, e.data);
    centrals.push(central, name);
    offset += 30 + name.length + e.data.length;
  }
  const dir = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0); end.writeUInt16LE(entries.length, 8); end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(dir.length, 12); end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, dir, end]);
}
const deflated = (data) => zlib.deflateRawSync(data, {level: 9});
const entry = (name, data) => ({name, method: 8, crc: zlib.crc32 ? zlib.crc32(data) : 0, size: data.length, data: deflated(data)});

function tempFile(name, data) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelt-file-'));
  fs.writeFileSync(path.join(dir, name), data);
  return path.join(dir, name);
}

describe('importing saves', () => {
  test('only a save of the game is taken: DEMO.DA1 and another game\'s save are refused, a save replaced only on yes', async () => {
    const dir = pack('games/demo.json', 'DEMO');
    runNative(['--seed', '1', 'DEMO'], ['', 'n', 'east', 'save', 'n', 'beach', 'quit', 'y'].join('\n') + '\n', dir);
    const small = pack('tests/fixtures/small.json', 'SMALL');
    runNative(['SMALL'], ['', '', 'save', 'n', 'other', 'quit', 'y'].join('\n') + '\n', small);
    const foreign = tempFile('BEACH.$AV', fs.readFileSync(path.join(small, fs.readdirSync(small).find((f) => /OTHER/i.test(f)))));
    await open('?unattended&seed=1&play=demo', async (page) => {
      await typeLines(page, ['', 'n']);
      const da1Before = await storedFile(page, '/games/DEMO/DEMO.DA1');
      const input = await page.$('#pick-save');
      await input.uploadFile(path.join(dir, 'DEMO.DA1'));
      await waitMessage(page, /Not saves of DEMO, so not imported: DEMO\.DA1/);
      assert.deepEqual(await storedFile(page, '/games/DEMO/DEMO.DA1'), da1Before);
      await input.uploadFile(foreign);
      await waitMessage(page, /not imported: BEACH\.\$AV/);
      assert.equal(await storedFile(page, '/games/DEMO/BEACH.$AV'), null);

      await input.uploadFile(path.join(dir, 'BEACH.$AV'));
      await waitMessage(page, /Imported BEACH\.\$AV into DEMO/);
      const mine = await storedFile(page, '/games/DEMO/BEACH.$AV');
      assert.deepEqual(mine, Array.from(fs.readFileSync(path.join(dir, 'BEACH.$AV'))));
      assert.deepEqual(await page.$$eval('#saves li:not(.progress) .name', (els) => els.map((e) => e.textContent)), ['BEACH.$AV']);

      // Another save of the same name: asked, and kept as it was on no.
      const later = pack('games/demo.json', 'DEMO');
      runNative(['--seed', '1', 'DEMO'], ['', 'n', 'save', 'n', 'beach', 'quit', 'y'].join('\n') + '\n', later);
      const questions = [];
      const answer = (d) => { questions.push(d.message()); d.dismiss(); };
      page.on('dialog', answer);
      await input.uploadFile(path.join(later, 'BEACH.$AV'));
      await waitMessage(page, /Nothing new was imported/);
      page.off('dialog', answer);
      assert.match(questions.join('\n'), /Replace the save BEACH\.\$AV of DEMO/);
      assert.deepEqual(await storedFile(page, '/games/DEMO/BEACH.$AV'), mine);
    });
  });

  test('opening another game of a stored name asks before replacing it', async () => {
    const dir = pack('tests/fixtures/small.json', 'DEMO');
    await open('?unattended&seed=1&play=demo', async (page) => {
      await settle(page);
      const da1 = await storedFile(page, '/games/DEMO/DEMO.DA1');
      const questions = [];
      page.on('dialog', (d) => { questions.push(d.message()); d.dismiss(); });
      await (await page.$('#pick-files')).uploadFile(...fs.readdirSync(dir).map((f) => path.join(dir, f)));
      await waitMessage(page, /The stored DEMO was kept/);
      assert.match(questions[0], /Replace the stored game DEMO/);
      assert.deepEqual(await storedFile(page, '/games/DEMO/DEMO.DA1'), da1);
    });
  });
});

describe('zips', () => {
  test('a zip bomb is refused and the page goes on answering; the files of a game in it are kept, the rest left out', async () => {
    const game = pack('tests/fixtures/small.json', 'SMALL');
    const parts = fs.readdirSync(game).map((f) => entry(f, fs.readFileSync(path.join(game, f))));
    // A stated 2 GiB, refused from its size; and one that states 1 KB and expands to 64 MB.
    const zeros = deflated(Buffer.alloc(64 << 20));
    const bomb = zipOf([
      entry('BIG.DA1', Buffer.from('x')),
      {name: 'BIG.D$$', method: 8, crc: 0, size: 0x80000000, data: zeros},
      {name: 'OTHER.TTL', method: 8, crc: 0, size: 1024, data: zeros},
      entry('readme.txt', Buffer.from('hello')),
      ...parts,
    ]);
    await open('?unattended', async (page) => {
      await page.waitForFunction(() => window.zelt);
      await (await page.$('#pick-files')).uploadFile(tempFile('bomb.zip', bomb));
      // The page answers while the zip is read.
      assert.equal(await page.evaluate(() => 1 + 1), 2);
      await waitMessage(page, /BIG\.D\$\$ is 2147483648 bytes/);
      const said = await message(page);
      assert.match(said, /OTHER\.TTL expands beyond its stated size/);
      // A game short of a refused file is not opened; the one whose files were all kept is.
      assert.match(said, /BIG was not opened: some of its files were refused/);
      assert.match(said, /Left out as no part of a game: readme\.txt\.$/);
      await page.waitForFunction(() => window.zelt.record().includes('Welcome to the small test game'));
      assert.equal(await storedFile(page, '/games/BIG/BIG.DA1'), null);
    });
  });

  test('a zip of too many files is refused as a whole', async () => {
    const many = zipOf(Array.from({length: 5000}, (_, i) => entry(`F${i}.TXT`, Buffer.from('x'))));
    await open('?unattended', async (page) => {
      await page.waitForFunction(() => window.zelt);
      await (await page.$('#pick-files')).uploadFile(tempFile('many.zip', many));
      await waitMessage(page, /many\.zip was not opened: it holds 5000 files/);
    });
  });
});

describe('pasting', () => {
  test('a paste of 3,000 lines is played in steps: the page answers meanwhile, and every line is played', async () => {
    await open('?unattended&seed=1&play=demo', async (page) => {
      await typeLines(page, ['', 'n']);
      const lines = 3000;
      await page.evaluate((n) => {
        const data = new DataTransfer();
        data.setData('text/plain', 'look\n'.repeat(n));
        document.querySelector('#screen').dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true}));
      }, lines);
      // Between two steps of the paste the page runs its own tasks.
      const answered = await page.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(window.zelt.waiting()), 0)));
      assert.equal(answered, false, 'the paste was played before the page had a turn');
      await settle(page, 120000);
      assert.match((await page.evaluate(() => window.zelt.rows()))[0], new RegExp(`MOVE: +${lines}\\b`));
      // What the page keeps of the text is bounded.
      const kept = await page.evaluate(() => window.zelt.record().split('\n').length);
      assert.ok(kept > 5000 && kept < 8000, `${kept} lines kept`);
    });
  });
});
