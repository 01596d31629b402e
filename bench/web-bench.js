// Figures for the lesson page (run it with `bash bench/web-bench.sh`, which
// builds the page first), in each engine given (default: chromium firefox
// webkit):
//   the file's size, raw and gzipped;
//   navigation start to snapshot 1 on screen, median of fresh loads, against
//     a static page that shows the same text in a <pre>, loaded alternately
//     in the same run: the floor for any page showing that text;
//   key press to the next snapshot on screen, median over whole lessons;
//   the page's script time while the lesson waits 2 s for a key (Chromium
//     only: the other drivers have no such metric).
// "On screen": the frame that paints the updated page has been painted
// (requestAnimationFrame, then a message: it runs after that frame). Both
// pages are timed the same way.
//
// Usage: node bench/web-bench.js [ENGINE...]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {root, pageFile, pageUrl, launch, sleep} = require('../web/tests/browser');

const Loads = 20;
const Runs = 5;
const engines = process.argv.slice(2).length > 0 ? process.argv.slice(2) : ['chromium', 'firefox', 'webkit'];

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = value => value.toFixed(1) + ' ms';
const spread = values => `median ${ms(median(values))} (min ${ms(Math.min(...values))}, max ${ms(Math.max(...values))}, ${values.length})`;

// The static page: snapshot 1's text in a <pre>, in the console's font,
// timed as the lesson page times itself.
function writeStaticPage(dir) {
  const text = execFileSync('bash', [path.join(root, 'tests/run/expected_transcript.sh'), '1'], {encoding: 'utf8'});
  const escaped = text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const file = path.join(dir, 'static.html');
  fs.writeFileSync(file, `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>kupac-demo, static</title>
<style>pre { background: #000; color: #d0d0d0; font: 16px 'DejaVu Sans Mono', monospace; }</style></head>
<body><pre>${escaped}</pre>
<script>
requestAnimationFrame(() => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => { window.drawnAt = performance.now(); };
  channel.port2.postMessage(null);
});
</script></body></html>
`);
  return 'file://' + file;
}

async function loadTime(browser, url, lesson) {
  const page = await browser.newPage({width: 1100, height: 760});
  await page.goto(url);
  const ready = lesson ? () => window.kupacDemo && window.kupacDemo.drawnCount > 0 : () => window.drawnAt !== undefined;
  if (!(await page.waitFor(ready, [], 10000))) throw new Error('not drawn: ' + url);
  const at = await page.evaluate(drawn => (drawn ? window.kupacDemo.drawnAt : window.drawnAt), lesson);
  return {page, at};
}

async function keyToSnapshot(page) {
  const times = [];
  for (let key = 1; key <= 14; key++) {
    const count = await page.evaluate(() => window.kupacDemo.drawnCount);
    await page.press('Space');
    const drawn = await page.waitFor(seen => window.kupacDemo.drawnCount > seen && window.kupacDemo.idle(), [count], 10000);
    if (!drawn) throw new Error('key ' + key + ': no snapshot');
    times.push(await page.evaluate(() => window.kupacDemo.drawnAt - window.kupacDemo.keyAt));
  }
  return times;
}

// Chromium's own count of the page's script and task time over 2 s.
async function idleScriptTime(page) {
  await sleep(1000);  // the last snapshot's work done
  const session = await page.page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async name => (await session.send('Performance.getMetrics')).metrics.find(m => m.name === name).value;
  const scriptBefore = await metric('ScriptDuration');
  const taskBefore = await metric('TaskDuration');
  await sleep(2000);
  const script = (await metric('ScriptDuration')) - scriptBefore;
  const task = (await metric('TaskDuration')) - taskBefore;
  await session.detach();
  return {script: script * 1000, task: task * 1000};
}

async function measure(engine, staticUrl) {
  const browser = await launch(engine);
  try {
    const starts = [];
    const floors = [];
    const keys = [];
    let idle = null;
    for (let load = 0; load < Loads; load++) {
      const floor = await loadTime(browser, staticUrl, false);
      floors.push(floor.at);
      await floor.page.close();
      const {page, at} = await loadTime(browser, pageUrl, true);
      starts.push(at);
      if (load < Runs) keys.push(...(await keyToSnapshot(page)));
      if (load === 0 && engine === 'chromium') idle = await idleScriptTime(page);
      await page.close();
    }
    console.log(`${engine}:`);
    console.log(`  navigation start to snapshot 1 on screen: ${spread(starts)}`);
    console.log(`  the static page, same text:               ${spread(floors)}`);
    console.log(`  ratio of the medians: ${(median(starts) / median(floors)).toFixed(2)}`);
    console.log(`  key press to the next snapshot on screen: ${spread(keys)}`);
    if (idle) console.log(`  waiting 2 s for a key: script ${ms(idle.script)}, all tasks ${ms(idle.task)}`);
  } finally {
    await browser.close();
  }
}

(async () => {
  const raw = fs.readFileSync(pageFile);
  console.log(`file: ${path.relative(process.cwd(), pageFile)}`);
  console.log(`size: ${(raw.length / 1024).toFixed(1)} KiB raw, ${(zlib.gzipSync(raw, {level: 9}).length / 1024).toFixed(1)} KiB gzipped`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-bench-'));
  try {
    const staticUrl = writeStaticPage(dir);
    for (const engine of engines) {
      await measure(engine, staticUrl).catch(error => console.log(`${engine}: not measured: ${error.message}`));
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
})();
