// Figures for the lesson page in Debian's headless Chromium (run it with
// `bash bench/web-bench.sh`, which builds the page first):
//   the file's size, raw and gzipped;
//   navigation start to snapshot 1 fully drawn (median of fresh loads);
//   key press to the next snapshot fully drawn (median over whole runs);
//   the page's script time while the lesson waits 2 s for a key.
// "Fully drawn": the program waits for a key, the terminal has parsed all
// it wrote, and the terminal's renderer has drawn a frame since.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {pageFile, pageUrl, launch} = require('../web/tests/browser');

const Loads = 20;
const Runs = 5;

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = value => value.toFixed(1) + ' ms';

function drawnAfter(page, count) {
  return page.waitForFunction(
    seen => window.kupacDemo && window.kupacDemo.drawnCount > seen && window.kupacDemo.idle(),
    {timeout: 10000, polling: 'raf'}, count);
}

async function firstSnapshot(browser) {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await drawnAfter(page, 0);
  const at = await page.evaluate(() => window.kupacDemo.drawnAt);  // from navigation start
  return {page, at};
}

// The renderer's main-thread CPU time from navigation start to snapshot 1
// drawn (top-level tasks in a trace): what the page costs, apart from how
// busy the machine is.
async function firstSnapshotCpu(browser) {
  const page = await browser.newPage();
  await page.tracing.start({categories: ['toplevel', 'blink.user_timing', 'devtools.timeline']});
  await page.goto(pageUrl);
  await drawnAfter(page, 0);
  const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8')).traceEvents;
  await page.close();
  const drawn = events.find(e => e.name === 'kupac-demo: first snapshot drawn');
  const start = events.find(e => e.name === 'navigationStart' && e.pid === drawn.pid);
  if (!drawn || !start) throw new Error('trace: no navigation start or drawn mark');
  const mainThread = events.find(e => e.ph === 'M' && e.name === 'thread_name' && e.pid === drawn.pid &&
    e.args.name === 'CrRendererMain');
  let cpu = 0;
  for (const e of events) {
    if (e.ph === 'X' && e.pid === drawn.pid && e.tid === mainThread.tid && e.cat === 'toplevel' &&
        e.ts >= start.ts && e.ts <= drawn.ts && e.tdur !== undefined) {
      cpu += e.tdur;
    }
  }
  return cpu / 1000;
}

async function keyToSnapshot(page) {
  const times = [];
  for (let key = 1; key <= 14; key++) {
    const count = await page.evaluate(() => window.kupacDemo.drawnCount);
    await page.keyboard.press('Space');
    await drawnAfter(page, count);
    times.push(await page.evaluate(() => window.kupacDemo.drawnAt - window.kupacDemo.keyAt));
  }
  return times;
}

async function idleScriptTime(page) {
  await new Promise(resolve => setTimeout(resolve, 1000));  // the last snapshot's work done
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async name => (await session.send('Performance.getMetrics')).metrics.find(m => m.name === name).value;
  const scriptBefore = await metric('ScriptDuration');
  const taskBefore = await metric('TaskDuration');
  await new Promise(resolve => setTimeout(resolve, 2000));
  const script = (await metric('ScriptDuration')) - scriptBefore;
  const task = (await metric('TaskDuration')) - taskBefore;
  await session.detach();
  return {script: script * 1000, task: task * 1000};
}

(async () => {
  const raw = fs.readFileSync(pageFile);
  console.log(`file: ${path.relative(process.cwd(), pageFile)}`);
  console.log(`size: ${(raw.length / 1024).toFixed(1)} KiB raw, ${(zlib.gzipSync(raw, {level: 9}).length / 1024).toFixed(1)} KiB gzipped`);

  const {browser, close} = await launch();
  try {
    const starts = [];
    const keys = [];
    let idle = null;
    for (let load = 0; load < Loads; load++) {
      const {page, at} = await firstSnapshot(browser);
      starts.push(at);
      if (load < Runs) keys.push(...(await keyToSnapshot(page)));
      if (load === 0) idle = await idleScriptTime(page);
      await page.close();
    }
    console.log(`navigation start to snapshot 1 drawn: median ${ms(median(starts))} ` +
      `(min ${ms(Math.min(...starts))}, max ${ms(Math.max(...starts))}, ${Loads} loads)`);
    const cpus = [];
    for (let load = 0; load < 5; load++) cpus.push(await firstSnapshotCpu(browser));
    console.log(`  main-thread CPU time over the same span: median ${ms(median(cpus))} ` +
      `(min ${ms(Math.min(...cpus))}, max ${ms(Math.max(...cpus))}, 5 traced loads)`);
    console.log(`key press to the next snapshot drawn: median ${ms(median(keys))} ` +
      `(min ${ms(Math.min(...keys))}, max ${ms(Math.max(...keys))}, ${keys.length} keys)`);
    console.log(`waiting 2 s for a key: script ${ms(idle.script)}, all tasks ${ms(idle.task)}`);
  } finally {
    await close();
  }
})();
