// A seeded random run of the lesson page in one browser engine: plain and
// extended keys, bursts of keys, Next, Previous and step jumps (some while
// the page is still busy with the one before), language switches, resizes
// between a phone's width and a desktop's, taps and Start again. After
// each action settles, the page's step and state must be what this test's
// own model of the lesson says, the console must equal the transcript at
// that step, the panel what the test expects there (views.js), and no page
// error or request may have happened.
//
// The seed is fixed, so that a run is the same every time; give
// KUPAC_RANDOM_SEED=N for another (KUPAC_RANDOM_ACTIONS=N: N actions, not
// 250). A failure prints the seed and the shortest list of actions found
// that still fails, to replay with KUPAC_RANDOM_REPLAY='[...]'.
//
// Usage: node random_test.js [chromium|firefox|webkit]
import test from 'node:test';
import assert from 'node:assert/strict';
import {isDeepStrictEqual} from 'node:util';
import {pageUrl, launch} from './browser.js';
import * as lesson from './lesson_expectation.js';
import {readView, heapAndConsoleAt, difference} from './views.js';

const engine = process.argv[2] || 'chromium';
const FixedSeed = 20270102;
const seed = Number(process.env.KUPAC_RANDOM_SEED || FixedSeed);
const actionCount = Number(process.env.KUPAC_RANDOM_ACTIONS || 250);
const Desktop = {width: 1280, height: 800};
const Phone = {width: 390, height: 844};
const Steps = lesson.steps;

// A small seeded generator (mulberry32): the same seed, the same actions.
function generator(seedValue) {
  let state = seedValue >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const PlainKeys = ['Space', 'Enter', 'a', '7', 'Escape'];
const ExtendedKeys = ['ArrowDown', 'F5', 'PageUp', 'Delete', 'Home', 'F1'];

function randomActions(count, seedValue) {
  const random = generator(seedValue);
  const pick = list => list[Math.floor(random() * list.length)];
  const step = () => 1 + Math.floor(random() * Steps);
  const kinds = [
    [20, () => ({key: pick(PlainKeys)})],
    [10, () => ({key: pick(ExtendedKeys)})],
    [6, () => ({burst: Array.from({length: 2 + Math.floor(random() * 4)}, () => pick([...PlainKeys, ...ExtendedKeys]))})],
    [10, () => ({click: 'next'})],
    [4, () => ({tap: 'next'})],
    [10, () => ({click: 'back'})],
    [10, () => ({jump: step()})],
    [5, () => ({jump: step(), then: pick(['Space', 'ArrowDown', 'next', 'back'])})],
    [5, () => ({quick: [pick([' ', 'ArrowDown', 'next']), pick([' ', 'next', 'back'])]})],
    [4, () => ({language: true})],
    [4, () => ({resize: random() < 0.5 ? 'phone' : 'desktop'})],
    [4, () => ({again: true})],
  ];
  const total = kinds.reduce((sum, [weight]) => sum + weight, 0);
  const actions = [];
  for (let i = 0; i < count; i++) {
    let roll = random() * total;
    const [, make] = kinds.find(([weight]) => (roll -= weight) < 0);
    actions.push(make());
  }
  return actions;
}

// The lesson as this test models it: the step the console shows and the
// run's state. A plain key ends one wait, an extended key two; the key at
// the last wait ends the run, which keeps the last snapshot.
const Extended = new Set([...ExtendedKeys, 'ArrowDown']);
function modelKey(model, key) {
  if (model.state !== 'waiting') return;
  const step = model.step + (Extended.has(key) ? 2 : 1);
  if (step > Steps) model.state = 'ended';
  model.step = Math.min(step, Steps);
}
function modelBack(model) {
  if (model.step > 1) Object.assign(model, {step: model.step - 1, state: 'waiting'});
}
function modelJump(model, step) {
  Object.assign(model, {step, state: 'waiting'});
}

// What one action does to the model, and to the page.
async function perform(page, action, model, viewport) {
  const focusConsole = () => page.evaluate(() => document.getElementById('keys').focus());
  if (action.key) {
    await focusConsole();
    await page.press(action.key);
    modelKey(model, action.key);
  } else if (action.burst) {
    await focusConsole();
    await page.pressTogether(action.burst);
    for (const key of action.burst) modelKey(model, key);
  } else if (action.click === 'next' || action.tap === 'next') {
    await (action.tap && viewport.current === 'phone' ? page.tap('#next') : page.click('#next'));
    modelKey(model, 'Space');
  } else if (action.click === 'back') {
    await page.click('#back');
    modelBack(model);
  } else if (action.jump) {
    await page.click(`#step-list button[data-step="${action.jump}"]`);
    modelJump(model, action.jump);
    if (action.then === 'next' || action.then === 'back') {
      await page.click('#' + action.then);
      if (action.then === 'next') modelKey(model, 'Space');
      else modelBack(model);
    } else if (action.then) {
      await focusConsole();
      await page.press(action.then);
      modelKey(model, action.then);
    }
  } else if (action.quick) {
    // Two presses in one task, before any frame.
    await page.evaluate(presses => {
      const input = document.getElementById('keys');
      for (const press of presses) {
        if (press === 'next' || press === 'back') document.getElementById(press).click();
        else input.dispatchEvent(new KeyboardEvent('keydown', {key: press, bubbles: true, cancelable: true}));
      }
    }, action.quick);
    for (const press of action.quick) {
      if (press === 'back') modelBack(model);
      else modelKey(model, press === 'ArrowDown' ? 'ArrowDown' : 'Space');
    }
  } else if (action.language) {
    await page.click('#language');
  } else if (action.resize) {
    await page.resize(action.resize === 'phone' ? Phone : Desktop);
    viewport.current = action.resize;
  } else if (action.again) {
    const shown = await page.evaluate(() => !document.getElementById('again').hidden);
    if (shown) {
      await page.click('#again');
      modelJump(model, 1);
    }
  }
}

function watchPage() {
  window.kupacWatch = {errors: [], blocked: []};
  window.addEventListener('error', event => window.kupacWatch.errors.push(String(event.message)));
  window.addEventListener('unhandledrejection', event => window.kupacWatch.errors.push(String(event.reason)));
  document.addEventListener('securitypolicyviolation', event => window.kupacWatch.blocked.push(event.blockedURI));
}

// Whether the page, settled, is what the model says; '' when it is.
async function mismatch(page, model) {
  const settled = await page.waitFor(state => window.kupacDemo.idle() && window.kupacDemo.state === state,
    [model.state], 5000);
  const seen = await page.evaluate(readView);
  const extra = await page.evaluate(() => ({pageStep: window.kupacDemo.step(), errors: window.kupacWatch.errors,
    requests: performance.getEntriesByType('resource').length + window.kupacWatch.blocked.length}));
  const expected = {step: model.step, ...heapAndConsoleAt(model.step), state: model.state, jumping: false};
  const problems = [];
  if (!settled) problems.push(`not settled in state ${model.state}`);
  if (!isDeepStrictEqual(seen, expected)) problems.push(difference(seen, expected));
  if (extra.pageStep !== model.step) problems.push(`the page's step is ${extra.pageStep}, not ${model.step}`);
  if (extra.errors.length > 0) problems.push('errors: ' + extra.errors.join(' | '));
  if (extra.requests > 0) problems.push(`${extra.requests} requests`);
  return problems.join('\n  ');
}

// Runs `actions` on a fresh page; resolves to the first failure
// ({at, problem}) or null.
async function replay(browser, actions) {
  const page = await browser.newPage(Desktop);
  try {
    await page.goto(pageUrl);
    await page.evaluate(watchPage);
    const model = {step: 1, state: 'waiting'};
    const viewport = {current: 'desktop'};
    const atStart = await mismatch(page, model);
    if (atStart !== '') return {at: -1, problem: atStart};
    for (let i = 0; i < actions.length; i++) {
      await perform(page, actions[i], model, viewport);
      const problem = await mismatch(page, model);
      if (problem !== '') return {at: i, problem};
    }
    return null;
  } finally {
    await page.close();
  }
}

// The shortest list of actions found that still fails: chunks of the list
// left out while it fails, halving the chunks down to single actions, in a
// bounded time.
async function shrink(browser, actions, budgetMs = 120000) {
  const deadline = Date.now() + budgetMs;
  let shortest = actions;
  for (let size = Math.ceil(shortest.length / 2); size >= 1 && Date.now() < deadline; size = Math.floor(size / 2)) {
    for (let from = 0; from < shortest.length && Date.now() < deadline;) {
      const candidate = [...shortest.slice(0, from), ...shortest.slice(from + size)];
      const failure = candidate.length > 0 ? await replay(browser, candidate) : null;
      if (failure !== null) shortest = candidate.slice(0, failure.at + 1);
      else from += size;
    }
  }
  return shortest;
}

test(`random actions in ${engine} (seed ${seed})`, async t => {
  const browser = await launch(engine);
  t.after(() => browser.close());
  const actions = process.env.KUPAC_RANDOM_REPLAY ? JSON.parse(process.env.KUPAC_RANDOM_REPLAY)
    : randomActions(actionCount, seed);
  const failure = await replay(browser, actions);
  if (failure === null) return;
  const shortest = await shrink(browser, actions.slice(0, failure.at + 1));
  const last = await replay(browser, shortest);
  assert.fail(`seed ${seed}: action ${failure.at + 1} of ${actions.length} (${JSON.stringify(actions[failure.at])}):\n  ` +
    `${failure.problem}\nthe shortest list found that still fails (${shortest.length} actions):\n` +
    `KUPAC_RANDOM_REPLAY='${JSON.stringify(shortest)}'\n  ` + (last ? last.problem : '(it passed when run again)'));
});
