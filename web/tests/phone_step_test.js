// A phone held upright (390 x 844), in one browser engine, opened from
// file://: after Next, and after a key in the console, the step's tree, the
// first paragraph of its explanation (the sentence that says what
// happened) and Next are all in view together, none under another, with
// the panel and the console at that step as the hand-written transcript has
// them. One browser session, a subtest per check.
//
// Usage: node phone_step_test.js [ENGINE]   (chromium, firefox or webkit)
import test from 'node:test';
import assert from 'node:assert/strict';
import {isDeepStrictEqual} from 'node:util';
import {pageUrl, launch} from './browser.js';
import * as lesson from './lesson_expectation.js';
import {readView, heapAndConsoleAt, difference} from './views.js';

const engine = process.argv[2] || 'chromium';
const Phone = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1};

let check = null;
function checksOf(t) {
  return (name, ok, detail) => t.test(name, () => assert.ok(ok, detail ? String(detail) : undefined));
}

// Where the three stand in the window, in CSS pixels.
function placesInView() {
  const rect = selector => {
    const box = document.querySelector(selector).getBoundingClientRect();
    return {top: Math.round(box.top), bottom: Math.round(box.bottom)};
  };
  return {height: window.innerHeight, tree: rect('#panel .tree'), first: rect('#panel .explanation p'),
    next: rect('#next')};
}

function allInView(places) {
  const inside = box => box.top >= 0 && box.bottom <= places.height;
  return inside(places.tree) && inside(places.first) && inside(places.next) &&
    places.tree.bottom <= places.first.top && places.first.bottom <= places.next.top;
}

async function stepInView(page, k, label) {
  await page.waitFor(step => window.kupacDemo && window.kupacDemo.idle() &&
    document.getElementById('panel').dataset.step === String(step), [k]);
  const seen = await page.evaluate(readView);
  const expected = {step: k, ...heapAndConsoleAt(k), state: 'waiting', jumping: false};
  const same = isDeepStrictEqual(seen, expected);
  await check(`${label}: panel and console at step ${k}`, same, same ? '' : difference(seen, expected));
  const places = await page.evaluate(placesInView);
  await check(`${label}: the tree, the first sentence and Next in view at step ${k}`, allInView(places),
    JSON.stringify(places));
}

test(`a phone held upright in ${engine}`, async t => {
  const browser = await launch(engine);
  t.after(() => browser.close());
  const page = await browser.newPage(Phone);
  await t.test('Next and keys', async t => {
    check = checksOf(t);
    await page.goto(pageUrl);
    await page.waitFor(() => window.kupacDemo && window.kupacDemo.idle());
    for (let k = 2; k <= lesson.steps; k++) {
      if (k % 4 === 0) {
        await page.evaluate(() => document.getElementById('keys').focus());
        await page.press('Space');
        await stepInView(page, k, 'a key in the console');
      } else {
        await page.tap('#next');
        await stepInView(page, k, 'Next');
      }
    }
  });
});
