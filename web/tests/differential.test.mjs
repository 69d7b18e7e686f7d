// The browser build plays the random command sequences of every fixture game and the demo exactly
// as the native program does: the same output and the same save files, for the same --seed.
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

const SOURCE = process.env.ZELT_SOURCE_DIR;
const NATIVE = process.env.ZELT_NATIVE_DIR;
const BUILD = process.env.ZELT_WEB_BUILD_DIR;
// ZELT_RANDOM_COUNT and ZELT_RANDOM_SEED search further than the usual run.
const COUNT = Number(process.env.ZELT_RANDOM_COUNT || 4);
const FIRST = Number(process.env.ZELT_RANDOM_SEED || 1);

const games = ['games/demo.json', ...fs.readdirSync(path.join(SOURCE, 'tests/fixtures'))
  .filter((f) => f.endsWith('.json')).sort().map((f) => 'tests/fixtures/' + f)];

// The ends of a game: a save of whatever state the sequence left (the first line may instead
// answer a question the game is asking; both builds take it alike).
const ENDING = ['SAVE', 'N', 'RANDOM', 'Y', 'SCORE'];

// Every file below dir but the game's own: relative path and bytes.
function filesOf(dir, gameFiles, below = '') {
  const files = {};
  for (const entry of fs.readdirSync(path.join(dir, below), {withFileTypes: true})) {
    const rel = path.join(below, entry.name);
    if (gameFiles.has(rel)) continue;
    if (entry.isDirectory()) Object.assign(files, filesOf(dir, gameFiles, rel));
    else files[rel] = fs.readFileSync(path.join(dir, rel)).toString('base64');
  }
  return files;
}

// Plays input with program in a fresh copy of the packed game, its own settings and data places.
function play(program, packed, name, seed, input) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelt-diff-'));
  const gameFiles = new Set(fs.readdirSync(packed));
  for (const f of gameFiles) fs.copyFileSync(path.join(packed, f), path.join(dir, f));
  const env = {...process.env, HOME: dir, XDG_CONFIG_HOME: path.join(dir, '.config'), XDG_DATA_HOME: path.join(dir, '.data')};
  const r = spawnSync(program[0], [...program.slice(1), '--plain', '--no-more', '--seed', String(seed), name],
                      {cwd: dir, input, env, encoding: 'latin1', timeout: 60000});
  const result = {output: r.stdout, errors: r.stderr, exit: r.status, files: filesOf(dir, gameFiles)};
  fs.rmSync(dir, {recursive: true, force: true});
  return result;
}

const native = [path.join(NATIVE, 'zelt')];
const web = [process.execPath, '--no-experimental-fetch', path.join(BUILD, 'zelt-cli.js')];

for (const source of games) {
  test(`random sequences play alike in both builds: ${source}`, () => {
    const name = path.basename(source, '.json').toUpperCase();
    const packed = fs.mkdtempSync(path.join(os.tmpdir(), 'zelt-diff-game-'));
    execFileSync(path.join(NATIVE, 'zelt-pack'), [path.join(SOURCE, source), path.join(packed, name)]);
    for (let seed = FIRST; seed < FIRST + COUNT; ++seed) {
      const lines = execFileSync(path.join(NATIVE, 'zelt-random-lines'), [path.join(packed, name), String(seed), '40'],
                                 {encoding: 'latin1'});
      const input = lines + ENDING.join('\n') + '\n';
      const replay = `${source}, seed ${seed}: zelt --plain --no-more --seed ${seed} with the input\n${input}`;
      const a = play(native, packed, name, seed, input);
      const b = play(web, packed, name, seed, input);
      assert.equal(b.exit, a.exit, replay);
      assert.equal(b.errors, a.errors, replay);
      assert.equal(b.output, a.output, replay);
      assert.deepEqual(b.files, a.files, replay);
    }
    fs.rmSync(packed, {recursive: true, force: true});
  });
}

test('the browser build\'s --help is the native one without playing sources, which it cannot', () => {
  const help = (program) => spawnSync(program[0], [...program.slice(1), '--help'], {encoding: 'utf8'}).stdout;
  const nativeHelp = help(native), webHelp = help(web);
  assert.match(nativeHelp, /--watch/);
  const withoutSources = nativeHelp.split('\n').filter((l, i, all) =>
    !/GAME\.json|--watch/.test(l) && !/--watch/.test(all[i - 1] || '')).join('\n');
  assert.equal(webHelp, withoutSources);
});
