// The page's address and the lesson's step, in one browser engine, opened
// from file://: opening #step=N for every N shows step N, the console and
// the panel as the hand-written transcript has them (lesson_expectation.js);
// an address out of range or malformed opens step 1 and says #step=1; an
// address of the student's own heap (#own...) is left alone; the address
// follows Next, a key, Back, the step list and an address typed in; "Copy a
// link to this step" puts the link on the clipboard, or, where the browser
// refuses, shows it selected. One browser session, a subtest per check.
//
// Usage: node step_link_test.js [ENGINE]   (chromium, firefox or webkit)
import test from 'node:test';
import assert from 'node:assert/strict';
import {isDeepStrictEqual} from 'node:util';
import {pageUrl, launch} from './browser.js';
import * as lesson from './lesson_expectation.js';
import {readView, heapAndConsoleAt, difference} from './views.js';

const engine = process.argv[2] || 'chromium';

let check = null;
function checksOf(t) {
  return (name, ok, detail) => t.test(name, () => assert.ok(ok, detail ? String(detail) : undefined));
}

const hash = page => page.evaluate(() => location.hash);

// Waits (bounded) until the page is idle at step k, then checks the panel,
// the console and the address.
async function expectStep(page, k, label, address = `#step=${k}`) {
  await page.waitFor(step => {
    const demo = window.kupacDemo;
    return demo && demo.idle() && document.getElementById('panel').dataset.step === String(step);
  }, [k]);
  const seen = await page.evaluate(readView);
  const expected = {step: k, ...heapAndConsoleAt(k), state: 'waiting', jumping: false};
  const same = isDeepStrictEqual(seen, expected);
  await check(`${label}: panel and console at step ${k}`, same, same ? '' : difference(seen, expected));
  const shown = await hash(page);
  await check(`${label}: the address is ${address}`, shown === address, shown);
}

// Each address opened as a page of its own (the query makes it another
// document, not a move within this one).
let opened = 0;
const open = (page, fragment) => page.goto(`${pageUrl}?open=${++opened}${fragment}`);

async function everyStep(page) {
  for (let k = 1; k <= lesson.steps; k++) {
    await open(page, `#step=${k}`);
    await expectStep(page, k, `#step=${k} opened`);
  }
}

async function wrongAddresses(page) {
  for (const fragment of ['', '#', '#step=0', '#step=16', '#step=-3', '#step=', '#step=x', '#step=3x', '#step=03',
    '#step=1e1', '#step=99999999999', '#Step=4', '#steps=4', '#4']) {
    await open(page, fragment);
    await expectStep(page, 1, `"${fragment}" opened`);
  }
  // An address beginning #own is the own heap's: the lesson's step leaves
  // it to that mode (which opens the empty heap for one that is no heap's).
  for (const [fragment, kept] of [['#own', '#own'], ['#own=B,C', '#own']]) {
    await open(page, fragment);
    const opened = await page.waitFor(() => window.kupacDemo && window.kupacDemo.own.active() && window.kupacDemo.state === 'waiting');
    const shown = await hash(page);
    await check(`"${fragment}" opens the own heap, not a step of the lesson`, opened && shown === kept, shown);
  }
}

async function following(page) {
  await open(page, '#step=5');
  await expectStep(page, 5, 'opened at 5');
  await page.click('#next');
  await expectStep(page, 6, 'Next');
  await page.click('#screen');
  await page.press('Space');
  await expectStep(page, 7, 'a key');
  await page.click('#back');
  await expectStep(page, 6, 'Back');
  await page.click('#step-list button[data-step="12"]');
  await expectStep(page, 12, 'step 12 of the list');
  await page.evaluate(() => { location.hash = '#step=3'; });
  await expectStep(page, 3, 'an address typed in');
  await page.evaluate(() => { location.hash = '#step=77'; });
  await expectStep(page, 1, 'an address out of range typed in');
  const length = await page.evaluate(() => history.length);
  await page.click('#next');
  await expectStep(page, 2, 'Next after it');
  await check('following the step adds nothing to the history', await page.evaluate(() => history.length) === length);
}

// The copy, with the clipboard taken over by the test: one that takes the
// text, and one that refuses it.
async function copying(page) {
  await open(page, '#step=8');
  await expectStep(page, 8, 'before the copy');
  const link = `${pageUrl}?open=${opened}#step=8`;
  const copied = await page.evaluate(() => {
    let written = null;
    Object.defineProperty(navigator, 'clipboard', {configurable: true,
      value: {writeText: text => { written = text; return Promise.resolve(); }}});
    document.getElementById('copy-link').click();
    return new Promise(resolve => setTimeout(() => resolve({written,
      told: document.getElementById('step-link-told').textContent,
      fieldShown: !document.getElementById('step-link-text').hidden}), 100));
  });
  await check('the link to the step is on the clipboard', copied.written === link, JSON.stringify(copied));
  await check('the page says so, and shows no field', copied.told !== '' && !copied.fieldShown, JSON.stringify(copied));
  const refused = await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', {configurable: true,
      value: {writeText: () => Promise.reject(new DOMException('refused', 'NotAllowedError'))}});
    document.getElementById('copy-link').click();
    return new Promise(resolve => setTimeout(() => {
      const field = document.getElementById('step-link-text');
      resolve({shown: !field.hidden && field.getBoundingClientRect().width > 0, value: field.value,
        selected: field.value.slice(field.selectionStart, field.selectionEnd),
        focused: document.activeElement === field, told: document.getElementById('step-link-told').textContent});
    }, 100));
  });
  await check('a refused clipboard: the link shown, selected and focused',
    refused.shown && refused.value === link && refused.selected === link && refused.focused, JSON.stringify(refused));
  await check('a refused clipboard: the page says how to copy it', refused.told !== '', JSON.stringify(refused));
  const none = await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', {configurable: true, value: undefined});
    document.getElementById('step-link-text').hidden = true;
    document.getElementById('copy-link').click();
    return new Promise(resolve => setTimeout(() => resolve(!document.getElementById('step-link-text').hidden), 100));
  });
  await check('no clipboard at all: the link shown', none);
}

test(`the address and the step in ${engine}`, async t => {
  const browser = await launch(engine);
  t.after(() => browser.close());
  const page = await browser.newPage({width: 1280, height: 800});
  for (const [name, part] of [['every step', everyStep], ['wrong addresses', wrongAddresses],
    ['the address follows', following], ['copying the link', copying]]) {
    await t.test(name, async t => {
      check = checksOf(t);
      await part(page);
    });
  }
});
