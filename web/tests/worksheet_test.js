// The printed worksheet, in Chromium, opened from file://, in English and in
// Hungarian, on A4 and on Letter: printed to PDF and read back with
// poppler's pdftotext, page by page. Every step's heading, statement and
// snapshot (the hand-written transcript's rows, lesson_expectation.js) on
// one page, in order; the answer key alone on the last page; in print the
// console's text monospace and at least 9 pt, every text black and no
// background colour; the page's button prints. With a directory argument
// the PDFs are kept there.
//
// Usage: node worksheet_test.js [PDF_DIR]
import test from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pageFile, pageUrl, launch, withLanguages} from './browser.js';
import * as lesson from './lesson_expectation.js';
import {texts} from '../panel/lesson_texts.js';

const keep = process.argv[2] || null;
const Frame = '*'.repeat(79);

let check = null;
function checksOf(t) {
  return (name, ok, detail) => t.test(name, () => assert.ok(ok, detail ? String(detail) : undefined));
}

// Spaces as pdftotext may give them: runs of them as one.
const squeezed = text => text.replace(/[ \t\u00a0]+/g, ' ').trim();

// Step k's snapshot rows from the transcript, and its statement (the row
// after the first frame row).
function snapshotAt(k) {
  const lines = lesson.linesAt(k);
  const start = lines.lastIndexOf(Frame, lines.length - 2);
  return lines.slice(start);
}

function pdfPages(file) {
  const count = Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], {encoding: 'utf8'}))[1]);
  const pages = [];
  for (let i = 1; i <= count; i++) {
    pages.push(execFileSync('pdftotext', ['-layout', '-f', String(i), '-l', String(i), file, '-'], {encoding: 'utf8'})
      .split('\n').map(squeezed).filter(line => line !== ''));
  }
  return pages;
}

// Whether `rows` appear in `lines` in order, each a line of its own, from
// index `from`; the index after the last, or -1.
function inOrder(lines, rows, from) {
  let at = from;
  for (const row of rows) {
    const want = squeezed(row);
    while (at < lines.length && lines[at] !== want) at++;
    if (at === lines.length) return -1;
    at++;
  }
  return at;
}

// In print: the console's text in a monospace font of at least 9 pt (12
// px), every element of the worksheet black on no background.
function printStyles() {
  const sheet = document.getElementById('worksheet');
  const consoles = [...sheet.querySelectorAll('.ws-console')].map(pre => getComputedStyle(pre));
  const notBlack = [];
  for (const element of sheet.querySelectorAll('*')) {
    const style = getComputedStyle(element);
    const background = style.backgroundColor;
    if (style.color !== 'rgb(0, 0, 0)' || !(background === 'rgba(0, 0, 0, 0)' || background === 'rgb(255, 255, 255)')) {
      notBlack.push(`${element.tagName}.${element.className}: ${style.color} on ${background}`);
    }
  }
  const shownOutside = [...document.querySelectorAll('main > *')].filter(element => element !== sheet &&
    getComputedStyle(element).display !== 'none').map(element => element.id);
  return {consoles: consoles.length, smallest: Math.min(...consoles.map(style => parseFloat(style.fontSize))),
    monospace: consoles.every(style => /mono/i.test(style.fontFamily)), notBlack, shownOutside};
}

async function worksheet(browser, language, url, format, dir) {
  const words = texts[language].worksheet;
  const page = await browser.newPage({width: 1280, height: 800});
  await page.goto(url);
  const ready = await page.waitFor(() => document.querySelector('#worksheet .ws-key') !== null);
  await check(`${language}: the worksheet is ready`, ready);
  const button = await page.evaluate(() => {
    let printed = 0;
    window.print = () => { printed++; };
    const control = document.getElementById('print-worksheet');
    control.click();
    return {text: control.textContent, printed};
  });
  await check(`${language}: "${words.print}" prints once`, button.text === words.print && button.printed === 1,
    JSON.stringify(button));
  await page.page.emulateMediaType('print');
  const styles = await page.evaluate(printStyles);
  await check(`${language}: fifteen consoles, monospace, at least 9 pt`,
    styles.consoles === lesson.steps && styles.monospace && styles.smallest >= 12, JSON.stringify(styles));
  await check(`${language}: black on white`, styles.notBlack.length === 0, styles.notBlack.slice(0, 5).join('; '));
  await check(`${language}: nothing but the worksheet in print`, styles.shownOutside.length === 0, styles.shownOutside);
  await page.page.emulateMediaType(null);
  const file = path.join(dir, `worksheet-${language}-${format}.pdf`);
  await page.page.pdf({path: file, format});
  await page.close();

  const pages = pdfPages(file);
  const label = `${language}, ${format}, ${pages.length} pages`;
  await check(`${label}: the title and its use on the first page`,
    pages[0].includes(squeezed(words.title)) && pages[0].join(' ').includes(squeezed(words.use).slice(0, 40)));
  for (let k = 1; k <= lesson.steps; k++) {
    const heading = squeezed(words.stepOf(k, lesson.steps));
    const on = pages.map((lines, i) => (lines.includes(heading) ? i : -1)).filter(i => i >= 0);
    const snapshot = snapshotAt(k);
    const statement = squeezed(snapshot[1]);
    const lines = on.length === 1 ? pages[on[0]] : [];
    const from = lines.indexOf(heading);
    const whole = on.length === 1 && lines[from + 1] === squeezed(`${words.statement} ${statement}`) &&
      inOrder(lines, snapshot, from) > 0;
    await check(`${label}: step ${k}'s heading, statement and whole snapshot on one page`, whole,
      `on pages ${on.map(i => i + 1)}: ${JSON.stringify(lines.slice(from, from + 18))}`);
  }
  const last = pages[pages.length - 1];
  const key = pages.map((lines, i) => (lines.includes(squeezed(words.key)) ? i : -1)).filter(i => i >= 0);
  await check(`${label}: the answer key alone on the last page`, key.length === 1 && key[0] === pages.length - 1 &&
    !last.some(line => /^(Step \d+ of|\d+\. lépés \()/.test(line)), `key on pages ${key.map(i => i + 1)}`);
  const answers = last.join(' ');
  const missing = [];
  for (let k = 2; k <= lesson.steps; k++) {
    const heap = lesson.heapAt(k);
    const status = squeezed(`Elemszám:${heap.count}, hibás-e:${heap.error ? 'Igen' : 'Nem'}`);
    const value = lesson.printedAt(k).value;
    if (!answers.includes(status) || (value !== null && !answers.includes(`e:"${value}"`))) missing.push(k);
  }
  await check(`${label}: the key gives each next step's count, flag and value read`, missing.length === 0,
    `steps ${missing}`);
  return pages.length;
}

test('the worksheet in print', async t => {
  const dir = keep || fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-worksheet-'));
  fs.mkdirSync(dir, {recursive: true});
  const hungarian = path.join(dir, 'hu.html');
  fs.writeFileSync(hungarian, withLanguages(fs.readFileSync(pageFile, 'utf8'), ['hu-HU', 'hu']));
  const browser = await launch('chromium');
  t.after(async () => {
    await browser.close();
    if (!keep) fs.rmSync(dir, {recursive: true, force: true});
  });
  for (const [language, url] of [['en', pageUrl], ['hu', 'file://' + hungarian]]) {
    for (const format of ['A4', 'Letter']) {
      await t.test(`${language} on ${format}`, async t => {
        check = checksOf(t);
        const pages = await worksheet(browser, language, url, format, dir);
        t.diagnostic(`${language} ${format}: ${pages} pages`);
      });
    }
  }
});
