// The lesson page in headless Chromium, opened from file://. After every
// key the terminal's whole text (scroll-back and screen) must equal the
// hand-written transcript through the snapshot reached, with the cursor at
// the start of the row after it. Prints "N passed, N failed"; exit status 1
// on any failure.
//
// Usage: node lesson_test.js [SCREENSHOT.png]
'use strict';
const {execFileSync} = require('child_process');
const path = require('path');
const {root, pageUrl, launch, readTerminal} = require('./browser');

const screenshotFile = process.argv[2] || path.join(root, 'docs', 'web-page.png');
const WaitMs = 10000;

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.log('FAIL ' + name + (detail ? '\n  ' + detail : ''));
  }
}

const transcripts = new Map();
function transcript(k) {
  if (!transcripts.has(k)) {
    const text = execFileSync('bash', [path.join(root, 'tests/run/expected_transcript.sh'), String(k)],
      {encoding: 'utf8'});
    transcripts.set(k, text.replace(/\n$/, ''));
  }
  return transcripts.get(k);
}

function firstDifference(actual, expected) {
  const a = actual.split('\n');
  const e = expected.split('\n');
  for (let i = 0; i < Math.max(a.length, e.length); i++) {
    if (a[i] !== e[i]) return `line ${i + 1}: got ${JSON.stringify(a[i])}, expected ${JSON.stringify(e[i])}`;
  }
  return 'same lines';
}

// Waits (bounded) until the page is idle in `state` with snapshot k's
// transcript on the terminal, then checks exactly that.
async function expectSnapshot(page, k, label, state = 'waiting') {
  const expected = transcript(k);
  try {
    await page.waitForFunction(
      (want, expectedState) => {
        const demo = window.kupacDemo;
        if (!demo || !demo.idle() || demo.state !== expectedState) return false;
        const buffer = demo.term.buffer.active;
        const lines = [];
        for (let i = 0; i < buffer.baseY + buffer.cursorY; i++) lines.push(buffer.getLine(i).translateToString(true));
        return lines.join('\n') === want;
      },
      {timeout: WaitMs, polling: 20}, expected, state);
  } catch (e) {
    // Fall through: the checks below say what differs.
  }
  const seen = await readTerminal(page);
  const seenState = await page.evaluate(() => window.kupacDemo.state);
  check(`${label}: state ${state}`, seenState === state, `state is ${seenState}`);
  check(`${label}: terminal shows snapshot ${k}`, seen.text === expected, firstDifference(seen.text, expected));
  check(`${label}: cursor at the start of the row after it`, seen.cursorX === 0 && seen.restEmpty,
    `cursor column ${seen.cursorX + 1}, rows below empty: ${seen.restEmpty}`);
}

async function openPage(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const watch = {requests: [], documents: 0, errors: []};
  await page.setRequestInterception(true);
  page.on('request', request => {
    if (request.url() === pageUrl && request.isNavigationRequest()) {
      watch.documents++;
      request.continue();
    } else {
      watch.requests.push(request.url());
      request.abort();
    }
  });
  page.on('console', message => {
    if (message.type() === 'error') watch.errors.push(message.text());
  });
  page.on('pageerror', error => watch.errors.push(String(error)));
  await page.goto(pageUrl);
  // Whether the page kept each key from the browser, seen once the event
  // has gone through every handler.
  await page.evaluate(() => {
    window.keptFromBrowser = {};
    window.addEventListener('keydown', event => {
      setTimeout(() => { window.keptFromBrowser[event.key] = event.defaultPrevented; });
    }, true);
  });
  return {page, watch};
}

async function press(page, key) {
  await page.keyboard.press(key);
}

async function startAgain(page, label) {
  const runs = await page.evaluate(() => window.kupacDemo.runs);
  await page.click('#again');
  await expectSnapshot(page, 1, label);
  check(`${label}: a new run`, await page.evaluate(() => window.kupacDemo.runs) === runs + 1);
  check(`${label}: the terminal has the keyboard`, await terminalFocused(page));
}

// A key with a character the US layout lacks, as a keyboard of another
// layout sends it (é is on the semicolon key of a Hungarian keyboard).
async function pressLayoutKey(page, character, code, keyCode) {
  const session = await page.createCDPSession();
  const key = {key: character, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode};
  await session.send('Input.dispatchKeyEvent', {type: 'keyDown', text: character, unmodifiedText: character, ...key});
  await session.send('Input.dispatchKeyEvent', {type: 'keyUp', ...key});
  await session.detach();
}

// Text pasted into the terminal: one piece of input with a key per character.
function paste(page, text) {
  return page.evaluate(pasted => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    document.querySelector('.xterm-helper-textarea').dispatchEvent(
      new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
  }, text);
}

function terminalFocused(page) {
  return page.evaluate(() => document.activeElement !== null &&
    document.activeElement.classList.contains('xterm-helper-textarea'));
}

async function statusSays(page) {
  return page.evaluate(() => ({
    text: document.getElementById('status').textContent,
    againShown: !document.getElementById('again').hidden,
    exitStatus: window.kupacDemo.exitStatus,
  }));
}

// Plain keys one at a time through the whole lesson.
async function plainRun(page) {
  await expectSnapshot(page, 1, 'on open');
  check('on open: the terminal has the keyboard', await terminalFocused(page));
  check('on open: 80 x 25, screen-reader mode', await page.evaluate(() => {
    const term = window.kupacDemo.term;
    return term.cols === 80 && term.rows === 25 && term.options.screenReaderMode === true;
  }));
  // The screen reader's copy of the rows follows the screen shortly after.
  const readable = await page.waitForFunction(() => {
    const tree = document.querySelector('.xterm-accessibility');
    return tree !== null && tree.textContent.includes('Elemszám:0,  hibás-e:Nem');
  }, {timeout: WaitMs, polling: 50}).then(() => true, () => false);
  check('on open: a screen reader can read the snapshot', readable);

  const keys = ['Space', 'x', 'Enter', '7', 'Escape', 'Z', '0', 'Space', 'q', 'Enter', '5', 'Escape', 'a'];
  for (let i = 0; i < keys.length; i++) {
    await press(page, keys[i]);
    await expectSnapshot(page, i + 2, `plain key ${i + 1} (${keys[i]})`);
    if (i + 2 === 7) await page.screenshot({path: screenshotFile});
  }
  // A click elsewhere takes the keyboard away; a click on the terminal gives it back.
  await page.evaluate(() => document.activeElement.blur());
  check('blurred: the terminal has lost the keyboard', !(await terminalFocused(page)));
  await page.click('#terminal');
  check('a click gives the terminal the keyboard back', await terminalFocused(page));
  await pressLayoutKey(page, 'é', 'Semicolon', 186);
  await expectSnapshot(page, 15, 'plain key 14 (é, a Hungarian keyboard)');

  await press(page, 'Space');
  await expectSnapshot(page, 15, 'after the fifteenth wait', 'ended');
  const status = await statusSays(page);
  check('ended: exit status 0', status.exitStatus === 0, `exit status ${status.exitStatus}`);
  check('ended: the page says so and how to start again',
    /lesson has ended/.test(status.text) && /Start again/.test(status.text) && status.againShown, status.text);
  await press(page, 'Enter');
  await expectSnapshot(page, 15, 'a key after the end changes nothing', 'ended');
}

// Extended keys end two waits each; Esc and Enter one.
async function extendedRun(page) {
  await page.evaluate(() => { window.notReloaded = true; });
  const steps = [['ArrowDown', 3], ['F5', 5], ['Home', 7], ['PageDown', 9], ['Delete', 11], ['F12', 13],
    ['Escape', 14], ['Enter', 15]];
  for (const [key, k] of steps) {
    await press(page, key);
    await expectSnapshot(page, k, `${key}`);
  }
  check('F5 did not reload the page', await page.evaluate(() => window.notReloaded === true));
  await press(page, 'F1');
  await expectSnapshot(page, 15, 'F1 after the last snapshot ends the lesson', 'ended');
}

// Fourteen keys at once reach snapshot 15; several keys in one piece of
// input are all kept.
async function typedAheadRun(page) {
  const burst = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n'];
  await Promise.all(burst.map(key => page.keyboard.press(key)));
  await expectSnapshot(page, 15, 'a burst of 14 keys');
  await press(page, 'Space');
  await expectSnapshot(page, 15, 'the key after the burst ends the lesson', 'ended');

  await startAgain(page, 'start again after the burst');
  await paste(page, 'xyz');
  await expectSnapshot(page, 4, 'three keys pasted at once');
}

// Keys that come while the new run is still loading are kept for it.
async function typedWhileLoading(page) {
  const stateAtKeys = await page.evaluate(() => {
    document.getElementById('again').click();
    const state = window.kupacDemo.state;
    window.kupacDemo.term.input(' ');       // Space: one wait
    window.kupacDemo.term.input('\x1b[B');  // Down: two waits
    return state;
  });
  check('keys typed while loading: the run was loading', stateAtKeys === 'loading', stateAtKeys);
  await expectSnapshot(page, 4, 'keys typed while loading');
}

async function interruptRun(page) {
  const steps = [['F3', 6], ['F11', 8], ['Backspace', 9], ['Space', 10]];
  for (const [key, k] of steps) {
    await press(page, key);
    await expectSnapshot(page, k, `${key}`);
  }
  const kept = await page.evaluate(() => window.keptFromBrowser);
  for (const key of ['F1', 'F3', 'F5', 'F11', 'F12', 'Backspace', 'ArrowDown', 'Home', 'PageDown', 'Delete']) {
    check(`${key} is kept from the browser`, kept[key] === true, `seen: ${kept[key]}`);
  }
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await expectSnapshot(page, 10, 'Ctrl+C', 'interrupted');
  const status = await statusSays(page);
  check('Ctrl+C: the page says the run was ended and how to start again',
    /Ctrl\+C ended the run/.test(status.text) && status.againShown, status.text);
  await press(page, 'Space');
  await expectSnapshot(page, 10, 'a key after Ctrl+C changes nothing', 'interrupted');
}

// A phone: no keyboard, a narrow screen. Taps on the large control step
// through the lesson; the 80 columns fit the screen's width.
async function touchRun(browser) {
  const {page, watch} = await openPage(browser,
    {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  await expectSnapshot(page, 1, 'phone: on open');
  const fit = await page.evaluate(() => {
    const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
    const next = document.getElementById('next').getBoundingClientRect();
    return {cols: window.kupacDemo.term.cols, right: screen.right, width: window.innerWidth,
      scrollWidth: document.documentElement.scrollWidth, nextHeight: next.height, nextWidth: next.width};
  });
  check('phone: 80 columns fit the screen', fit.cols === 80 && fit.right <= fit.width && fit.scrollWidth <= fit.width,
    JSON.stringify(fit));
  check('phone: the next control is large', fit.nextHeight >= 48 && fit.nextWidth >= 200, JSON.stringify(fit));
  for (let k = 2; k <= 4; k++) {
    await page.tap('#next');
    await expectSnapshot(page, k, `phone: tap ${k - 1}`);
  }
  check('phone: no request left the page', watch.requests.length === 0, watch.requests.join(' '));
  check('phone: nothing logged as an error', watch.errors.length === 0, watch.errors.join(' | '));
  await page.close();
}

(async () => {
  const {browser, close} = await launch();
  try {
    const {page, watch} = await openPage(browser, {width: 1100, height: 760});
    await plainRun(page);
    await startAgain(page, 'start again');
    await extendedRun(page);
    await startAgain(page, 'start again after the extended keys');
    await typedAheadRun(page);
    await interruptRun(page);
    await typedWhileLoading(page);
    check('the page was loaded once', watch.documents === 1, `${watch.documents} loads`);
    check('no request left the page', watch.requests.length === 0, watch.requests.join(' '));
    check('nothing logged as an error', watch.errors.length === 0, watch.errors.join(' | '));
    await touchRun(browser);
  } catch (error) {
    check('the test ran to its end', false, error.stack);
  } finally {
    await close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
})();
