// Page load to the first prompt on a game in headless chromium: the game is stored in the page's
// IndexedDB once, then each run loads the page afresh and times it until the game first waits for
// a key with nothing typed ahead (the start-up answers are typed from the address).
//   node bench/web_page_load.mjs RUNS GAME_DIR NAME    prints: first-run ms, median ms, min, max
import fs from 'node:fs';
import path from 'node:path';
import {launchBrowser, serveSite, settle} from '../web/tests/harness.mjs';

const [runs, dir, name] = [Number(process.argv[2]), process.argv[3], process.argv[4]];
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
  const first = times[0];
  const rest = times.slice(1).sort((a, b) => a - b);
  const median = rest[Math.floor(rest.length / 2)];
  console.log(first.toFixed(1), median.toFixed(1), rest[0].toFixed(1), rest[rest.length - 1].toFixed(1));
} finally {
  await chrome.close();
  site.server.close();
}
