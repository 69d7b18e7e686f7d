// The page in headless chromium: load to the first prompt on a game, a repeat visit from the
// site's cache, and the page's memory over a long session.
//   node bench/web_page_load.mjs RUNS GAME_DIR NAME [MOVES]
// prints one line: first-run ms, median ms, min, max (first prompt); repeat-visit median ms;
// then, when MOVES is given, the script heap and the game's memory (MB) after MOVES/10 and MOVES
// moves.
import fs from 'node:fs';
import path from 'node:path';
import {launchBrowser, serveSite, settle} from '../web/tests/harness.mjs';

const [runs, dir, name, moves] = [Number(process.argv[2]), process.argv[3], process.argv[4], Number(process.argv[5] || 0)];
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const site = await serveSite();
const chrome = await launchBrowser();
try {
  const page = await chrome.browser.newPage();
  await page.goto(site.url + '?unattended');
  await page.waitForFunction(() => window.zelt);
  const input = await page.$('#pick-files');
  await input.uploadFile(...fs.readdirSync(dir).filter((f) => f.startsWith(name + '.')).map((f) => path.join(dir, f)));
  await settle(page, 60000);
  const times = [];
  for (let i = 0; i < runs; ++i) {
    await page.goto(site.url + `?unattended&seed=1&play=${name}&type=${encodeURIComponent('\nn\n')}`);
    await page.waitForFunction(() => window.zelt && window.zelt.firstIdle() !== null, {timeout: 60000, polling: 10});
    const record = await page.evaluate(() => window.zelt.record());
    if (!record.endsWith('What Now? ')) throw new Error('the page did not reach the prompt:\n' + record.slice(-500));
    times.push(await page.evaluate(() => window.zelt.firstIdle()));
  }
  // A repeat visit: the site comes from the service worker's cache, the landing lists the games.
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null, {timeout: 30000});
  const repeats = [];
  for (let i = 0; i < runs; ++i) {
    await page.goto(site.url);
    await page.waitForFunction(() => window.zelt && window.zelt.readyAt() !== null, {polling: 10});
    repeats.push(await page.evaluate(() => window.zelt.readyAt()));
  }
  const first = times[0];
  const rest = times.slice(1);
  const out = [first, median(rest), Math.min(...rest), Math.max(...rest), median(repeats)].map((t) => t.toFixed(1));
  if (moves) {
    // A long session: commands typed in batches, the memory read after a tenth of them and at the end.
    await page.goto(site.url + `?unattended&seed=1&play=${name}&type=${encodeURIComponent('\nn\n')}`);
    await settle(page, 60000);
    const cdp = await page.createCDPSession();
    const memory = async () => {
      await cdp.send('HeapProfiler.collectGarbage');
      const heap = (await page.metrics()).JSHeapUsedSize / 1048576;
      const game = await page.evaluate(() => window.zelt.gameMemory()) / 1048576;
      return [heap.toFixed(1), game.toFixed(1)];
    };
    const batch = 500;
    let at = [];
    for (let done = 0; done < moves; done += batch) {
      await page.evaluate((n) => window.zelt.type('look\n'.repeat(n)), batch);
      await settle(page, 300000);
      if (done + batch === moves / 10) at = await memory();
    }
    out.push(...at, ...await memory());
  }
  console.log(out.join(' '));
} finally {
  await chrome.close();
  site.server.close();
}
