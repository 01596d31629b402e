// Figures for the lesson page (run it with `bash bench/web-bench.sh`, which
// builds the page first), in each engine given (default: chromium firefox
// webkit), taken from outside the page: a script of the benchmark's own
// runs first in a copy of each page, and nothing in the page itself is
// there for the benchmark.
//   size: the file, raw and gzipped;
//   first frame: navigation start to the first frame that shows snapshot 1
//     in the console and the panel, against a static copy of that very
//     frame (the page's own DOM once it shows snapshot 1, its scripts and
//     program taken out), loaded in turn with it in the same run: the
//     ratio of the two medians, with its 95% bootstrap interval;
//   key to snapshot: a key press (its event's time) to the frame that shows
//     the console's next snapshot, 14 keys a lesson, over several lessons.
// "On screen": the frame is painted (requestAnimationFrame, then a message:
// it comes after that frame's paint, and its timeStamp is the time).
//
// Usage: node bench/web-bench.js [ENGINE...]
//   KUPAC_LOADS=N: N loads of each page, not 25; KUPAC_WEB_PAGE: another
//   copy of the page (an older build) to measure.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const Loads = Number(process.env.KUPAC_LOADS || 25);
const Lessons = 5;
const engines = process.argv.slice(2).length > 0 ? process.argv.slice(2) : ['chromium', 'firefox', 'webkit'];
const Viewport = {width: 1100, height: 760};

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = value => value.toFixed(1) + ' ms';
const spread = values => `median ${ms(median(values))} (min ${ms(Math.min(...values))}, ` +
  `max ${ms(Math.max(...values))}, n ${values.length})`;

// How far the ratio of two medians can be trusted: a 95% bootstrap
// interval, the loads resampled in their pairs (loaded one after the
// other, so that both saw the machine as it was then), with a fixed seed.
function ratioInterval(values, floors, rounds = 2000) {
  let seed = 1;
  const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
  const ratios = [];
  for (let round = 0; round < rounds; round++) {
    const picks = values.map(() => Math.floor(random() * values.length));
    ratios.push(median(picks.map(i => values[i])) / median(picks.map(i => floors[i])));
  }
  ratios.sort((a, b) => a - b);
  return [ratios[Math.floor(rounds * 0.025)], ratios[Math.ceil(rounds * 0.975) - 1]];
}

// The benchmark's own script, first in each copy: the time of the first
// frame that shows snapshot 1 in the console and the panel
// (window.benchFirstFrameAt), and of each frame that shows the console
// changed after a key (window.benchKeyTimes, from the key's event time).
const Probe = `(() => {
  const shown = () => {
    const console = document.getElementById('terminal');
    return console !== null && console.textContent.includes('Elemszám:0,  hibás-e:Nem') &&
      document.querySelector('#panel-view .tree') !== null;
  };
  const afterPaint = record => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = event => record(event.timeStamp);
    channel.port2.postMessage(null);
  });
  const frame = () => requestAnimationFrame(() => {
    if (!shown()) return frame();
    const channel = new MessageChannel();
    channel.port1.onmessage = event => { window.benchFirstFrameAt = event.timeStamp; };
    channel.port2.postMessage(null);
  });
  frame();
  window.benchKeyTimes = [];
  let keyAt = null;
  addEventListener('keydown', event => { keyAt = event.timeStamp; }, true);
  addEventListener('DOMContentLoaded', () => {
    new MutationObserver(() => {
      if (keyAt === null) return;
      const at = keyAt;
      keyAt = null;
      afterPaint(time => window.benchKeyTimes.push(time - at));
    }).observe(document.getElementById('terminal'), {childList: true, subtree: true, characterData: true});
  });
})();`;

const withProbe = html => html.replace('<title', () => `<script>${Probe}</script><title`);

// The static copy of the page's first frame: its DOM once it shows snapshot
// 1, every script taken out.
async function staticCopy(browser, pageUrl) {
  const page = await browser.newPage(Viewport);
  await page.goto(pageUrl);
  if (!(await page.waitFor(() => document.getElementById('terminal').textContent.includes('Elemszám:0'), [], 10000))) {
    throw new Error('the page did not show snapshot 1');
  }
  const html = await page.evaluate(() => '<!DOCTYPE html>\n' + document.documentElement.outerHTML);
  await page.close();
  return html.replace(/<script[\s\S]*?<\/script>/g, '');
}

async function firstFrame(browser, url) {
  const page = await browser.newPage(Viewport);
  await page.goto(url);
  if (!(await page.waitFor(() => window.benchFirstFrameAt !== undefined, [], 10000))) throw new Error('not drawn: ' + url);
  return {page, at: await page.evaluate(() => window.benchFirstFrameAt)};
}

// Each key is pressed once the last one's frame is painted, as a reader presses them.
async function keyToSnapshot(page) {
  await page.evaluate(() => document.getElementById('keys').focus());
  for (let key = 1; key <= 14; key++) {
    await page.press('Space');
    if (!(await page.waitFor(count => window.benchKeyTimes.length >= count, [key], 10000))) {
      throw new Error('key ' + key + ': no snapshot');
    }
  }
  return page.evaluate(() => window.benchKeyTimes);
}

async function measure(launch, engine, urls, pageUrl) {
  const browser = await launch(engine);
  try {
    fs.writeFileSync(urls.staticFile, withProbe(await staticCopy(browser, pageUrl)));
    const starts = [];
    const floors = [];
    const keys = [];
    for (let load = 0; load < Loads; load++) {
      const staticFirst = load % 2 === 0;
      if (staticFirst) floors.push(await firstFrame(browser, urls.staticUrl).then(async ({page, at}) => { await page.close(); return at; }));
      const {page, at} = await firstFrame(browser, urls.pageUrl);
      starts.push(at);
      if (load < Lessons) keys.push(...(await keyToSnapshot(page)));
      await page.close();
      if (!staticFirst) floors.push(await firstFrame(browser, urls.staticUrl).then(async ({page: p, at: a}) => { await p.close(); return a; }));
    }
    const [low, high] = ratioInterval(starts, floors);
    console.log(`${engine}:`);
    console.log(`  first frame, the page:         ${spread(starts)}`);
    console.log(`  first frame, its static copy:  ${spread(floors)}`);
    console.log(`  ratio of the medians: ${(median(starts) / median(floors)).toFixed(2)} ` +
      `(95% interval ${low.toFixed(2)} to ${high.toFixed(2)})`);
    console.log(`  key press to the next snapshot on screen: ${spread(keys)}`);
  } finally {
    await browser.close();
  }
}

(async () => {
  const {pageFile, launch} = await import('../web/tests/browser.js');
  const raw = fs.readFileSync(pageFile);
  console.log(`file: ${path.relative(process.cwd(), pageFile)}`);
  console.log(`size: ${(raw.length / 1024).toFixed(1)} KiB raw, ${(zlib.gzipSync(raw, {level: 9}).length / 1024).toFixed(1)} KiB gzipped`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-bench-'));
  try {
    const probed = path.join(dir, 'page.html');
    fs.writeFileSync(probed, withProbe(raw.toString('utf8')));
    const staticFile = path.join(dir, 'static.html');
    const urls = {pageUrl: 'file://' + probed, staticFile, staticUrl: 'file://' + staticFile};
    for (const engine of engines) {
      await measure(launch, engine, urls, 'file://' + pageFile).catch(error => console.log(`${engine}: not measured: ${error.message}`));
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
})();
