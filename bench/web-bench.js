// Figures for the lesson page (run it with `bash bench/web-bench.sh`, which
// builds the page first), in each engine given (default: chromium firefox
// webkit):
//   the file's size, raw and gzipped;
//   navigation start to snapshot 1 on screen, the console and the panel
//     (the page's first frame: the page is built showing them), median of
//     fresh loads, against
//     a static page that shows the same text in a <pre>, loaded alternately
//     in the same run: the floor for any page showing that text (the ratio
//     of the two medians with its 95% bootstrap interval); and the
//     lesson page with that text written in and no program or panel, which
//     tells the page's own cost from the rest;
//   the same for a reader who prefers Hungarian (the page's texts and the
//     panel put in Hungarian before its first frame);
//   navigation start to the program's own first screen on screen (the
//     page's scripts run after the first frame; from then on a key is
//     answered at once, and one pressed before, once they run, is kept);
//   key press to the next snapshot on screen, median over whole lessons;
//   the page's script time while the lesson waits 2 s for a key, and the
//     main thread's CPU time to snapshot 1 against the static page's (Chromium
//     only: the other drivers have no such metric).
// "On screen": the frame that paints the updated page has been painted
// (requestAnimationFrame, then a message: it comes after that frame; the
// first frame's time is the message's timeStamp, the lesson's later
// screens the time its handler runs). All pages are timed the same way.
//
// Usage: node bench/web-bench.js [ENGINE...]   (KUPAC_LOADS=N: N loads, not 40)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {root, pageFile, pageUrl, launch, withLanguages, sleep} = require('../web/tests/browser');

const Loads = Number(process.env.KUPAC_LOADS || 40);
const Runs = 5;
const engines = process.argv.slice(2).length > 0 ? process.argv.slice(2) : ['chromium', 'firefox', 'webkit'];

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = value => value.toFixed(1) + ' ms';

// How far the ratio of two medians can be trusted: a 95% bootstrap
// interval, the loads resampled in their pairs (the page and the static page
// loaded in the same pass of the loop, so that both saw the machine as it
// was then), with a fixed seed, so that the same loads give the same
// interval.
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
const spread = values => `median ${ms(median(values))} (min ${ms(Math.min(...values))}, max ${ms(Math.max(...values))}, ${values.length})`;

const DrawnTime = `<script>
requestAnimationFrame(() => {
  const channel = new MessageChannel();
  channel.port1.onmessage = event => { window.drawnAt = event.timeStamp; };
  channel.port2.postMessage(null);
});
</script>`;

// The static pages, timed as the lesson page times itself: snapshot 1's
// text in a <pre> in the console's font (the floor), and the lesson page
// itself with that text written into its console and no program or panel
// (what the page's own heading, controls and style cost). And the lesson
// page for a reader who prefers Hungarian.
function writeStaticPages(dir) {
  const text = execFileSync('bash', [path.join(root, 'tests/run/expected_transcript.sh'), '1'], {encoding: 'utf8'});
  const escaped = text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const floor = path.join(dir, 'static.html');
  fs.writeFileSync(floor, `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>kupac-demo, static</title>
<style>pre { background: #000; color: #d0d0d0; font: 16px 'DejaVu Sans Mono', monospace; }</style></head>
<body><pre>${escaped}</pre>
${DrawnTime}</body></html>
`);
  const withoutProgram = path.join(dir, 'without-program.html');
  const page = fs.readFileSync(pageFile, 'utf8');
  fs.writeFileSync(withoutProgram, page
    .replace(/<script[\s\S]*?<\/script>\n?/g, '')
    .replace('</body>', () => DrawnTime + '</body>')
    .replace(/(<pre id="terminal"[^>]*>)[\s\S]*?<\/pre>/, (_, tag) => `${tag}${escaped}</pre>`)
    .replace(/(<ol id="step-list">)[\s\S]*?<\/ol>/, '$1</ol>')
    .replace(/(<div id="panel-view">)[\s\S]*?<\/section>/, '$1</div></section>'));
  const hungarian = path.join(dir, 'hungarian.html');
  fs.writeFileSync(hungarian, withLanguages(page, ['hu-HU', 'hu']));
  return {floorUrl: 'file://' + floor, withoutProgramUrl: 'file://' + withoutProgram, hungarianUrl: 'file://' + hungarian};
}

async function loadTime(browser, url, lesson) {
  return loadTimeOn(await browser.newPage({width: 1100, height: 760}), url, lesson);
}

// `at`: the first frame on screen; for the lesson page also `programAt`,
// the program's own first screen on screen.
async function loadTimeOn(page, url, lesson) {
  await page.goto(url);
  const ready = lesson ? () => window.kupacDemo && window.kupacDemo.drawnCount > 0 && window.kupacDemo.firstFrameAt > 0
    : () => window.drawnAt !== undefined;
  if (!(await page.waitFor(ready, [], 10000))) throw new Error('not drawn: ' + url);
  if (!lesson) return {page, at: await page.evaluate(() => window.drawnAt)};
  const [at, programAt] = await page.evaluate(() => [window.kupacDemo.firstFrameAt, window.kupacDemo.drawnAt]);
  return {page, at, programAt};
}

// Each key is pressed once the page has settled, the panel included
// (beside the console it follows a frame later), as a reader presses it.
async function keyToSnapshot(page) {
  const times = [];
  const settled = () => !window.kupacDemo.panel || !window.kupacDemo.panel.idle || window.kupacDemo.panel.idle();
  for (let key = 1; key <= 14; key++) {
    if (!(await page.waitFor(settled, [], 10000))) throw new Error('key ' + key + ': the panel did not follow');
    const count = await page.evaluate(() => window.kupacDemo.drawnCount);
    await page.press('Space');
    const drawn = await page.waitFor(seen => window.kupacDemo.drawnCount > seen && window.kupacDemo.idle(), [count], 10000);
    if (!drawn) throw new Error('key ' + key + ': no snapshot');
    times.push(await page.evaluate(() => window.kupacDemo.drawnAt - window.kupacDemo.keyAt));
  }
  return times;
}

// Chromium only: the renderer's main-thread CPU time from navigation start
// until the page's first frame is on screen, and for the lesson page also
// until its program's first screen is (the top-level tasks in a trace done
// by then; the task that notes the first frame's time comes after it): what
// the page costs, apart from how busy the machine is.
async function mainThreadCpu(browser, url, lesson) {
  const page = await browser.newPage({width: 1100, height: 760});
  await page.page.tracing.start({categories: ['toplevel', 'blink.user_timing', 'devtools.timeline']});
  const {at, programAt} = await loadTimeOn(page, url, lesson);
  const events = JSON.parse(Buffer.from(await page.page.tracing.stop()).toString('utf8')).traceEvents;
  await page.close();
  const start = events.find(e => e.name === 'navigationStart');
  const main = events.find(e => e.ph === 'M' && e.name === 'thread_name' && e.pid === start.pid &&
    e.args.name === 'CrRendererMain');
  const cpuUntil = time => {
    const end = start.ts + time * 1000;
    let cpu = 0;
    for (const e of events) {
      if (e.ph === 'X' && e.pid === start.pid && e.tid === main.tid && e.cat === 'toplevel' &&
          e.ts >= start.ts && e.ts + e.dur <= end && e.tdur !== undefined) cpu += e.tdur;
    }
    return cpu / 1000;
  };
  return {first: cpuUntil(at), program: lesson ? cpuUntil(programAt) : null};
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

async function measure(engine, {floorUrl: staticUrl, withoutProgramUrl, hungarianUrl}) {
  const browser = await launch(engine);
  try {
    const starts = [];
    const programStarts = [];
    const hungarianStarts = [];
    const floors = [];
    const withoutProgram = [];
    const keys = [];
    let idle = null;
    for (let load = 0; load < Loads; load++) {
      const floor = await loadTime(browser, staticUrl, false);
      floors.push(floor.at);
      await floor.page.close();
      const bare = await loadTime(browser, withoutProgramUrl, false);
      withoutProgram.push(bare.at);
      await bare.page.close();
      // The two copies of the lesson page in turn first.
      const hungarianFirst = load % 2 === 1;
      const hungarianLoad = async () => {
        const hungarian = await loadTime(browser, hungarianUrl, true);
        hungarianStarts.push(hungarian.at);
        await hungarian.page.close();
      };
      if (hungarianFirst) await hungarianLoad();
      const {page, at, programAt} = await loadTime(browser, pageUrl, true);
      starts.push(at);
      programStarts.push(programAt);
      if (load < Runs) keys.push(...(await keyToSnapshot(page)));
      if (load === 0 && engine === 'chromium') idle = await idleScriptTime(page);
      await page.close();
      if (!hungarianFirst) await hungarianLoad();
    }
    console.log(`${engine}:`);
    const ratio = values => (median(values) / median(floors)).toFixed(2);
    console.log(`  navigation start to snapshot 1 on screen, console and panel: ${spread(starts)}`);
    console.log(`  the static page, same text:               ${spread(floors)}`);
    console.log(`  the page without its program and panel:  ${spread(withoutProgram)}`);
    const [low, high] = ratioInterval(starts, floors);
    console.log(`  ratio of the medians: ${ratio(starts)} (95% interval ${low.toFixed(2)} to ${high.toFixed(2)})`);
    console.log(`  a reader who prefers Hungarian: ${spread(hungarianStarts)}; ratio ${ratio(hungarianStarts)}`);
    console.log(`  the program's own first screen on screen: ${spread(programStarts)}; ratio ${ratio(programStarts)}`);
    console.log(`  key press to the next snapshot on screen: ${spread(keys)}`);
    if (idle) console.log(`  waiting 2 s for a key: script ${ms(idle.script)}, all tasks ${ms(idle.task)}`);
    if (engine === 'chromium') {
      const cpu = [];
      const programCpu = [];
      const floorCpu = [];
      const bareCpu = [];
      for (let load = 0; load < 5; load++) {
        floorCpu.push((await mainThreadCpu(browser, staticUrl, false)).first);
        bareCpu.push((await mainThreadCpu(browser, withoutProgramUrl, false)).first);
        const lessonCpu = await mainThreadCpu(browser, pageUrl, true);
        cpu.push(lessonCpu.first);
        programCpu.push(lessonCpu.program);
      }
      console.log(`  main-thread CPU time, navigation start to the first frame on screen: ${spread(cpu)}; ` +
        `the static page ${spread(floorCpu)}; the page without its program and panel ${spread(bareCpu)}; ` +
        `ratio ${(median(cpu) / median(floorCpu)).toFixed(2)}`);
      console.log(`  main-thread CPU time, navigation start to the program's own first screen on screen: ${spread(programCpu)}`);
    }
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
    const urls = writeStaticPages(dir);
    for (const engine of engines) {
      await measure(engine, urls).catch(error => console.log(`${engine}: not measured: ${error.message}`));
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
})();
