// The pictures README.md and docs/web-page.md show, taken in Chromium from
// the page as built: the page at step 7, on a phone held upright at step
// 4, in Hungarian at step 10, the panel on a phone at step 10, with the
// switch to predict on: the question about step 10 open, and its verdict,
// on a desktop and on a phone; and the page of the printed worksheet (A4,
// English) that holds step 10, turned into a picture by poppler's pdftoppm.
//
// Usage: node screenshots.js DIR   (make screenshots: build/screenshots/)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pageFile, pageUrl, launch, withLanguages} from './browser.js';

const Phone = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1};

async function atStep(page, url, step) {
  await page.goto(url);
  if (!await page.waitFor(() => window.kupacDemo && window.kupacDemo.idle())) throw new Error('the page did not start');
  if (step > 1) {
    await page.click(`#step-list button[data-step="${step}"]`);
    const reached = await page.waitFor(want => window.kupacDemo.idle() && window.kupacDemo.step() === want, [step]);
    if (!reached) throw new Error(`step ${step} not reached`);
  }
  await page.evaluate(() => document.activeElement.blur());
}

// The worksheet printed to PDF on A4, and its page that holds `heading` as
// a PNG.
async function worksheetPage(browser, heading, file) {
  const page = await browser.newPage({width: 1100, height: 760});
  await page.goto(pageUrl);
  if (!await page.waitFor(() => document.querySelector('#worksheet .ws-key') !== null)) throw new Error('no worksheet');
  const pdf = path.join(copies, 'worksheet.pdf');
  await page.page.pdf({path: pdf, format: 'A4'});
  await page.close();
  const pages = Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [pdf], {encoding: 'utf8'}))[1]);
  for (let i = 1; i <= pages; i++) {
    const text = execFileSync('pdftotext', ['-f', String(i), '-l', String(i), pdf, '-'], {encoding: 'utf8'});
    if (!text.includes(heading)) continue;
    execFileSync('pdftoppm', ['-png', '-r', '90', '-f', String(i), '-l', String(i), '-singlefile', pdf, file.replace(/\.png$/, '')]);
    console.log(file);
    return;
  }
  throw new Error(`no page of the worksheet holds "${heading}"`);
}

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node screenshots.js DIR');
  process.exit(2);
}
fs.mkdirSync(dir, {recursive: true});
const copies = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-shots-'));
const hungarian = path.join(copies, 'hu.html');
fs.writeFileSync(hungarian, withLanguages(fs.readFileSync(pageFile, 'utf8'), ['hu-HU', 'hu']));
const browser = await launch('chromium');
try {
  const shots = [
    ['web-page.png', {width: 1100, height: 760}, pageUrl, 7],
    ['web-page-phone.png', Phone, pageUrl, 4],
    ['web-page-hu.png', {width: 1280, height: 800}, 'file://' + hungarian, 10],
    ['web-page-phone-panel.png', Phone, pageUrl, 10],
  ];
  for (const [name, viewport, url, step] of shots) {
    const page = await browser.newPage(viewport);
    await atStep(page, url, step);
    if (name === 'web-page-phone-panel.png') await page.evaluate(() => document.getElementById('panel').scrollIntoView());
    await page.screenshot(path.join(dir, name));
    await page.close();
    console.log(path.join(dir, name));
  }
  // A wrong choice shows more: the verdict, the right answer and the reason.
  for (const [viewport, suffix] of [[{width: 1100, height: 760}, ''], [Phone, '-phone']]) {
    const page = await browser.newPage(viewport);
    await atStep(page, pageUrl, 9);
    await page.click('[data-predict-toggle]');
    await page.click('#next');
    if (!await page.waitFor(() => document.querySelector('[data-question]'))) throw new Error('no question opened');
    await page.evaluate(() => document.getElementById('predict').scrollIntoView({block: 'start'}));
    await page.screenshot(path.join(dir, `web-page-question${suffix}.png`));
    await page.click('[data-choice="1,3"]');
    if (!await page.waitFor(() => window.kupacDemo.idle() && window.kupacDemo.step() === 10)) throw new Error('step 10 not shown');
    await page.evaluate(() => {
      document.activeElement.blur();
      document.getElementById('predict').scrollIntoView({block: 'start'});
    });
    await page.screenshot(path.join(dir, `web-page-verdict${suffix}.png`));
    await page.close();
    console.log(path.join(dir, `web-page-question${suffix}.png`), path.join(dir, `web-page-verdict${suffix}.png`));
  }
  await worksheetPage(browser, 'Step 10 of 15', path.join(dir, 'web-worksheet.png'));
} finally {
  await browser.close();
  fs.rmSync(copies, {recursive: true, force: true});
}
