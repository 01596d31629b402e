// The lesson page in a real browser engine, opened from file://. After
// every key the console's text (#terminal's innerText: scroll-back and
// window, one line per row) must equal the hand-written transcript through
// the snapshot reached, with the cursor at the start of the row after it.
// Also: extended keys (the last snapshot after one included), keys typed
// ahead, pastes and a phone keyboard's text, the end, Start again, Ctrl+C,
// the phone layout, pages that cannot run and what their controls do, a
// browser without DecompressionStream, storage that throws, and axe-core's
// WCAG 2.1 AA rules. One test per browser session, a subtest per check.
//
// Usage: node lesson_test.js [chromium|firefox|webkit] [SCREENSHOT_DIR]
//   With SCREENSHOT_DIR the test writes web-page.png (desktop) and
//   web-page-phone.png there.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pageFile, pageUrl, launch, withScriptFirst} from './browser.js';
import {accessibilityViolations} from './accessibility.js';
import {linesAt} from './lesson_expectation.js';
import {texts} from '../panel/lesson_texts.js';

const engine = process.argv[2] || 'chromium';
const screenshotDir = process.argv[3] || null;
const WaitMs = 10000;

// The check of the part under way: a subtest of its own, which fails
// without stopping the part.
let check = null;
function checksOf(t) {
  return (name, ok, detail) => t.test(name, () => assert.ok(ok, detail ? String(detail) : undefined));
}

const transcript = linesAt;

// In the page: the console's lines as its innerText gives them, trailing
// blanks left out, and the cursor's row and column (from 0).
function readScreen() {
  const pre = document.getElementById('terminal');
  const lines = pre.innerText.split('\n').map(line => line.replace(/\s+$/, ''));
  const rows = Array.from(pre.querySelectorAll('.row'));
  const cursor = pre.querySelector('.cursor');
  let column = -1;
  if (cursor) {
    column = 0;
    for (let node = cursor.previousSibling; node; node = node.previousSibling) column += Array.from(node.textContent).length;
  }
  return {lines, rows: rows.length, cursorRow: cursor ? rows.indexOf(cursor.parentElement) : -1, cursorColumn: column,
    state: window.kupacDemo.state, idle: window.kupacDemo.idle()};
}

// Snapshot k's transcript above the cursor, the cursor at the start of the
// next row, nothing below, and the window's 25 rows at least.
function screenShows(screen, expected) {
  if (screen.cursorRow !== expected.length || screen.cursorColumn !== 0) return false;
  if (screen.lines.length !== Math.max(expected.length + 1, 25) || screen.rows !== screen.lines.length) return false;
  return expected.every((line, i) => screen.lines[i] === line) &&
    screen.lines.slice(expected.length).every(line => line === '');
}

function firstDifference(screen, expected) {
  for (let i = 0; i < Math.max(screen.lines.length, expected.length); i++) {
    if (screen.lines[i] !== expected[i] && !(i >= expected.length && screen.lines[i] === '')) {
      return `line ${i + 1}: got ${JSON.stringify(screen.lines[i])}, expected ${JSON.stringify(expected[i])}`;
    }
  }
  return `${screen.lines.length} lines, ${screen.rows} rows, cursor at row ${screen.cursorRow + 1} column ${screen.cursorColumn + 1}`;
}

// Waits (bounded) until the page is idle in `state` with snapshot k on the
// console, then checks exactly that.
async function expectSnapshot(page, k, label, state = 'waiting') {
  const expected = transcript(k);
  await page.waitFor((want, wantState) => {
    const demo = window.kupacDemo;
    if (!demo || !demo.idle() || demo.state !== wantState) return false;
    const text = document.getElementById('terminal').innerText.split('\n').map(line => line.replace(/\s+$/, ''));
    return want.every((line, i) => text[i] === line) && text.slice(want.length).every(line => line === '');
  }, [expected, state], WaitMs);
  const screen = await page.evaluate(readScreen);
  await check(`${label}: state ${state}`, screen.state === state, `state is ${screen.state}`);
  await check(`${label}: the console shows snapshot ${k}, the cursor at the start of the row after it`,
    screenShows(screen, expected), firstDifference(screen, expected));
}

// Page errors and requests are caught inside the page (WebKit forwards no
// console messages): every error event, every resource fetched and every
// request the page's Content-Security-Policy stopped.
function watchPage() {
  window.kupacWatch = {errors: [], blocked: []};
  window.addEventListener('error', event => window.kupacWatch.errors.push(String(event.message)));
  window.addEventListener('unhandledrejection', event => window.kupacWatch.errors.push(String(event.reason)));
  document.addEventListener('securitypolicyviolation', event => window.kupacWatch.blocked.push(event.blockedURI));
  window.announced = [];
  const region = document.getElementById('announce');
  if (region) {
    new MutationObserver(records => {
      for (const record of records) for (const node of record.addedNodes) window.announced.push(node.textContent);
    }).observe(region, {childList: true});
  }
  window.keptFromBrowser = {};
  window.addEventListener('keydown', event => {
    setTimeout(() => { window.keptFromBrowser[event.key] = event.defaultPrevented; });
  }, true);
}

async function openPage(browser, viewport, url = pageUrl) {
  const page = await browser.newPage(viewport);
  await page.goto(url);
  await page.evaluate(watchPage);
  return page;
}

async function checkNothingLeft(page, label) {
  const seen = await page.evaluate(() => ({
    errors: window.kupacWatch.errors,
    blocked: window.kupacWatch.blocked,
    resources: performance.getEntriesByType('resource').map(entry => entry.name),
    navigations: performance.getEntriesByType('navigation').length,
  }));
  await check(`${label}: nothing reported as an error`, seen.errors.length === 0, seen.errors.join(' | '));
  await check(`${label}: no request left the page`, seen.resources.length === 0 && seen.blocked.length === 0,
    seen.resources.concat(seen.blocked).join(' '));
  await check(`${label}: the page was loaded once`, seen.navigations === 1, `${seen.navigations} navigations`);
}

function keysFocused(page) {
  return page.evaluate(() => document.activeElement === document.getElementById('keys'));
}

async function statusSays(page) {
  return page.evaluate(() => ({
    text: document.getElementById('status').textContent,
    againShown: !document.getElementById('again').hidden,
    exitStatus: window.kupacDemo ? window.kupacDemo.exitStatus : null,
  }));
}

async function startAgain(page, label) {
  const runs = await page.evaluate(() => window.kupacDemo.runs);
  await page.click('#again');
  await expectSnapshot(page, 1, label);
  await check(`${label}: a new run`, await page.evaluate(() => window.kupacDemo.runs) === runs + 1);
  await check(`${label}: the console has the keyboard`, await keysFocused(page));
}

async function checkAccessible(page, label) {
  const violations = await accessibilityViolations(page);
  await check(`${label}: axe-core finds no WCAG 2.1 AA violation`, violations.length === 0, violations.join(' | '));
}

// Plain keys one at a time through the whole lesson.
async function plainRun(page) {
  await expectSnapshot(page, 1, 'on open');
  await check('on open: the console has the keyboard', await keysFocused(page));
  await checkAccessible(page, 'on open');
  const announced = await page.evaluate(() => {
    const region = document.getElementById('announce');
    return {live: region.getAttribute('aria-live'), text: region.textContent};
  });
  await check('on open: snapshot 1 goes to the polite live region',
    announced.live === 'polite' && announced.text.includes('Elemszám:0,  hibás-e:Nem'), JSON.stringify(announced));

  const keys = ['Space', 'x', 'Enter', '7', 'Escape', 'Z', '0', 'Space', 'q', 'Tab', '5', 'Escape'];
  for (let i = 0; i < keys.length; i++) {
    await page.press(keys[i]);
    await expectSnapshot(page, i + 2, `plain key ${i + 1} (${keys[i]})`);
    if (i + 2 === 7 && screenshotDir) await page.screenshot(path.join(screenshotDir, 'web-page.png'));
  }
  // What the live region was given since the test watched it: snapshots 1
  // (unless it came before) to 13, each once, in order.
  const live = await page.evaluate(() => window.announced);
  const lines = k => transcript(k).map(line => line.trim()).filter(line => line !== '');
  const allLive = lines(13).join('\n');
  const laterLive = lines(13).slice(lines(1).length).join('\n');
  await check('each snapshot is announced once, in order', live.join('\n') === allLive || live.join('\n') === laterLive,
    `${live.length} announcements: ${JSON.stringify(live.join('\n').slice(0, 300))}`);
  // A click elsewhere takes the keyboard away; a click on the console gives it back.
  await page.evaluate(() => document.activeElement.blur());
  await check('blurred: the console has lost the keyboard', !(await keysFocused(page)));
  await page.click('#screen');
  await check('a click gives the console the keyboard back', await keysFocused(page));
  await page.press('Backspace');
  await expectSnapshot(page, 14, 'plain key 13 (Backspace)');
  // A letter of another keyboard layout, as its text arrives.
  await page.evaluate(() => {
    const keys = document.getElementById('keys');
    keys.dispatchEvent(new KeyboardEvent('keydown', {key: 'é', code: 'Semicolon', bubbles: true, cancelable: true}));
  });
  await expectSnapshot(page, 15, 'plain key 14 (é, a Hungarian keyboard)');

  await page.press('Space');
  await expectSnapshot(page, 15, 'after the fifteenth wait', 'ended');
  const status = await statusSays(page);
  await check('ended: exit status 0', status.exitStatus === 0, `exit status ${status.exitStatus}`);
  await check('ended: the page says so and how to start again',
    /lesson has ended/.test(status.text) && /Start again/.test(status.text) && status.againShown, status.text);
  await checkAccessible(page, 'ended');
  await page.press('Enter');
  await expectSnapshot(page, 15, 'a key after the end changes nothing', 'ended');
}

// Extended keys end two waits each; Esc and Enter one.
async function extendedRun(page) {
  await page.evaluate(() => { window.notReloaded = true; });
  const steps = [['ArrowDown', 3], ['F5', 5], ['Home', 7], ['PageDown', 9], ['Delete', 11], ['ArrowLeft', 13],
    ['Escape', 14], ['Enter', 15]];
  for (const [key, k] of steps) {
    await page.press(key);
    await expectSnapshot(page, k, `${key}`);
  }
  await check('F5 did not reload the page', await page.evaluate(() => window.notReloaded === true));
  await page.press('F1');
  await expectSnapshot(page, 15, 'F1 after the last snapshot ends the lesson', 'ended');
}

// Fourteen keys at once reach snapshot 15; a paste and a phone keyboard's
// text are one key per character.
async function typedAheadRun(page) {
  const burst = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n'];
  await page.pressTogether(burst);
  await expectSnapshot(page, 15, 'a burst of 14 keys');
  await page.press('Space');
  await expectSnapshot(page, 15, 'the key after the burst ends the lesson', 'ended');

  await startAgain(page, 'start again after the burst');
  // A paste as the browser hands it to the page (Firefox gives a script's
  // own paste event no text: there the three keys are typed instead).
  const pasted = await page.evaluate(() => {
    if (typeof DataTransfer !== 'function') return false;
    const data = new DataTransfer();
    data.setData('text/plain', 'xy\r\n');
    const paste = new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true});
    if (!paste.clipboardData || paste.clipboardData.getData('text/plain') !== 'xy\r\n') return false;
    document.getElementById('keys').dispatchEvent(paste);
    return true;
  });
  if (!pasted) {
    console.log(`note ${engine}: a script's paste event carries no text here; x, y and Enter typed instead`);
    for (const key of ['x', 'y', 'Enter']) await page.press(key);
  }
  await expectSnapshot(page, 4, pasted ? 'a paste of x, y and a line end' : 'x, y and Enter');
  await page.evaluate(() => {
    const keys = document.getElementById('keys');
    keys.value = 'ő ';
    keys.dispatchEvent(new InputEvent('input', {inputType: 'insertText', data: 'ő ', bubbles: true}));
  });
  await expectSnapshot(page, 6, 'a phone keyboard\'s text, two characters');
  await page.evaluate(() => {
    const keys = document.getElementById('keys');
    keys.dispatchEvent(new CompositionEvent('compositionstart', {bubbles: true}));
    keys.value = 'ű';
    keys.dispatchEvent(new InputEvent('input', {inputType: 'insertCompositionText', data: 'ű', isComposing: true, bubbles: true}));
  });
  await expectSnapshot(page, 6, 'a composition under way is no key yet');
  await page.evaluate(() => {
    document.getElementById('keys').dispatchEvent(new CompositionEvent('compositionend', {data: 'ű', bubbles: true}));
  });
  await expectSnapshot(page, 7, 'a finished composition is a key');
}

// Keys that come before a new run's first snapshot is on the page are kept
// for it; so are keys given to a run before it starts to load.
async function typedWhileLoading(page) {
  const atKeys = await page.evaluate(() => {
    document.getElementById('again').click();
    const seen = {state: window.kupacDemo.state, waits: window.kupacDemo.run.waits};
    const keys = document.getElementById('keys');
    for (const key of [' ', 'ArrowDown']) keys.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
    return seen;
  });
  await check('keys typed while loading: the run had not passed its first wait', atKeys.waits <= 1, JSON.stringify(atKeys));
  await expectSnapshot(page, 4, 'keys typed while loading');
  const run = await page.evaluate(async () => {
    const run = window.kupacDemo.newRun();
    run.keys([' ', 'ArrowDown', 'F1']);
    const stateBefore = run.state;
    const snapshots = [];
    run.addEventListener('snapshot', () => snapshots.push(run.waits));
    run.start();
    for (let i = 0; i < 100 && run.waits < 6; i++) await new Promise(resolve => setTimeout(resolve, 20));
    return {stateBefore, state: run.state, snapshots, rows: run.screen.rows.slice(0, run.screen.cursor.row - 1),
      cursor: run.screen.cursor, shownRuns: window.kupacDemo.runs};
  });
  await check('a run fed keys before it loads tells of wait 6 only, where they run out, drawing nothing on the page',
    run.stateBefore === 'loading' && run.state === 'waiting' && run.snapshots.join() === '6' &&
    run.rows.join('\n') === transcript(6).join('\n') && run.cursor.column === 1, JSON.stringify(run).slice(0, 300));
  await expectSnapshot(page, 4, 'the page still shows its own run');
}

async function interruptRun(page) {
  const steps = [['F3', 9], ['F11', 11], ['Backspace', 12], ['Space', 13]];
  for (const [key, k] of steps) {
    await page.press(key);
    await expectSnapshot(page, k, `${key}`);
  }
  const kept = await page.evaluate(() => window.keptFromBrowser);
  for (const key of ['F1', 'F3', 'F5', 'F11', 'Backspace', 'ArrowDown', 'Home', 'PageDown', 'Delete', ' ', 'Tab']) {
    await check(`${JSON.stringify(key)} is kept from the browser`, kept[key] === true, `seen: ${kept[key]}`);
  }
  await page.pressWithControl('c');
  await expectSnapshot(page, 13, 'Ctrl+C', 'interrupted');
  const status = await statusSays(page);
  await check('Ctrl+C: the page says the run was ended and how to start again',
    /Ctrl\+C ended the run/.test(status.text) && status.againShown, status.text);
  await page.press('Space');
  await expectSnapshot(page, 13, 'a key after Ctrl+C changes nothing', 'interrupted');
}

// A phone held upright: the page never scrolls sideways, the console's text
// stays readable and its box scrolls sideways instead, keeping the cursor's
// column in view; a control fits the whole width for an overview.
async function phoneRun(browser) {
  const page = await openPage(browser, {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  await expectSnapshot(page, 1, 'phone: on open');
  const layout = () => page.evaluate(() => {
    const box = document.getElementById('screen');
    const next = document.getElementById('next').getBoundingClientRect();
    const cursor = box.querySelector('.cursor').getBoundingClientRect();
    const boxRect = box.getBoundingClientRect();
    return {pageWidth: document.documentElement.scrollWidth, width: window.innerWidth,
      font: parseFloat(getComputedStyle(box).fontSize), boxScrolls: box.scrollWidth > box.clientWidth,
      boxRight: boxRect.right, scrollLeft: box.scrollLeft,
      cursorShown: cursor.left >= boxRect.left && cursor.right <= boxRect.right,
      nextHeight: next.height, nextWidth: next.width,
      viewport: document.querySelector('meta[name=viewport]').content};
  });
  const phone = await layout();
  if (phone.width !== 390) console.log(`note ${engine}: the narrowest window gives a ${phone.width} px wide page`);
  await check('phone: the page does not scroll sideways', phone.pageWidth <= phone.width && phone.boxRight <= phone.width,
    JSON.stringify(phone));
  await check('phone: the console\'s text is at least 11 px', phone.font >= 11, JSON.stringify(phone));
  await check('phone: the console\'s box scrolls sideways', phone.boxScrolls, JSON.stringify(phone));
  await check('phone: pinch zoom is allowed', !/user-scalable\s*=\s*no|maximum-scale/.test(phone.viewport), phone.viewport);
  // Only Chromium's driver makes the screen a touch screen, where the control grows.
  const wide = engine === 'chromium' ? 150 : 44;
  await check('phone: the next control is large', phone.nextHeight >= 44 && phone.nextWidth >= wide, JSON.stringify(phone));
  await checkAccessible(page, 'phone');
  await page.evaluate(() => { document.getElementById('screen').scrollLeft = 300; });
  for (let k = 2; k <= 4; k++) {
    await page.tap('#next');
    await expectSnapshot(page, k, `phone: tap ${k - 1}`);
  }
  const after = await layout();
  await check('phone: the box brought the cursor\'s column back into view', after.cursorShown && after.scrollLeft === 0,
    JSON.stringify(after));
  if (screenshotDir) await page.screenshot(path.join(screenshotDir, 'web-page-phone.png'));
  await page.click('#fit');
  const fitted = await layout();
  const pressed = await page.evaluate(() => document.getElementById('fit').getAttribute('aria-pressed'));
  await check('phone: "Fit the width" shows all 80 columns', !fitted.boxScrolls && fitted.pageWidth <= fitted.width &&
    pressed === 'true', JSON.stringify(fitted));
  await page.click('#fit');
  const back = await layout();
  await check('phone: pressed again, the readable size is back', back.font === phone.font && back.boxScrolls, JSON.stringify(back));
  await checkNothingLeft(page, 'phone');
  await page.close();
}

// Writes copies of the page into a directory of their own, removed after `use`.
async function withCopies(copies, use) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-copies-'));
  try {
    const files = {};
    for (const [name, text] of Object.entries(copies)) {
      files[name] = path.join(dir, name + '.html');
      fs.writeFileSync(files[name], text);
    }
    await use(name => 'file://' + files[name]);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

const programTag = /(<script type="application\/octet-stream" id="program-wasm">)([^<]*)/;

// Copies of the page that cannot run: a damaged program, one that cannot
// be decoded, a browser without WebAssembly, and a program that cannot be
// linked. Each says so, and its controls change nothing of that: the
// reason stays, and nothing throws.
async function failingPages(browser) {
  const html = fs.readFileSync(pageFile, 'utf8');
  const wasm = Buffer.from(html.match(programTag)[2], 'base64');
  const damagedWasm = Buffer.concat([Buffer.from('\0asx'), wasm.subarray(4)]);
  const copies = {
    damaged: html.replace(programTag, (_, tag) => tag + damagedWasm.toString('base64')),
    undecodable: html.replace(programTag, (_, tag, text) => tag + '%%%%' + text.slice(4)),
    noWasm: withScriptFirst(html, 'delete window.WebAssembly;'),
    // A program that compiles but cannot be linked, as in a browser whose
    // WebAssembly lacks something the program needs: another try may help.
    unlinkable: withScriptFirst(html, 'WebAssembly.Instance = function () { ' +
      'throw new WebAssembly.LinkError(\'import missing\'); };'),
  };
  await check('the failing copies differ', wasm.subarray(0, 4).toString('latin1') === '\0asm' &&
    !Object.values(copies).includes(html));
  const cases = [
    ['a damaged program', 'damaged', /program is damaged and cannot run \(CompileError: (?!it cannot be decoded)/, false],
    ['a program that cannot be decoded', 'undecodable', /program is damaged and cannot run \(CompileError: it cannot be decoded/, false],
    ['no WebAssembly', 'noWasm', /no WebAssembly/, false],
    ['a program that cannot be linked', 'unlinkable', /could not run in this browser \(LinkError: import missing\)/, true],
  ];
  await withCopies(copies, async url => {
    for (const [label, name, says, offersAgain] of cases) {
      const page = await openPage(browser, {width: 1100, height: 760}, url(name));
      await page.waitFor(() => window.kupacDemo && window.kupacDemo.state === 'failed', [], WaitMs);
      const status = await statusSays(page);
      const state = await page.evaluate(() => window.kupacDemo && window.kupacDemo.state);
      await check(`${label}: the page says it cannot run`, state === 'failed' && says.test(status.text), `${state}: ${status.text}`);
      await check(`${label}: Start again ${offersAgain ? 'offered' : 'not offered, it cannot help'}`, status.againShown === offersAgain);
      const left = await page.evaluate(() => ({console: document.getElementById('terminal').textContent,
        step: document.getElementById('panel').dataset.step}));
      await check(`${label}: the console empty, the panel at no step`, left.console === '' && left.step === '0', JSON.stringify(left));
      await checkAccessible(page, label);
      // Every control of the lesson: the reason stays, and nothing throws.
      await page.click('#step-list button[data-step="5"]');
      await page.click('#next');
      await page.click('#back');
      await page.press('Space');
      await page.waitFor(() => window.kupacDemo.state === 'failed', [], WaitMs);
      const after = await statusSays(page);
      await check(`${label}: a step button, Next, Back and a key leave the reason`, after.text === status.text,
        `${status.text} -> ${after.text}`);
      // The switch words the failure again.
      await page.click('#language');
      const switched = await statusSays(page);
      await check(`${label}: the other language says it too`, switched.text !== '' && switched.text !== status.text,
        `${status.text} -> ${switched.text}`);
      await checkNothingLeft(page, label);
      await page.close();
    }
  });
}

// A page whose script cannot run (as in a browser too old to parse it)
// says that the lesson cannot start there.
async function scriptsThatCannotRun(browser) {
  const html = fs.readFileSync(pageFile, 'utf8');
  const copies = {unparsable: html.replace('<script>\n(', () => '<script>\n)(')};
  await check('the copy that cannot run differs', copies.unparsable !== html);
  await withCopies(copies, async url => {
    const page = await browser.newPage({width: 1100, height: 760});
    await page.goto(url('unparsable'));
    const said = await page.waitFor(() => !document.getElementById('cannot-start').hidden, [], WaitMs);
    const seen = await page.evaluate(() => ({ran: window.kupacDemo !== undefined,
      message: document.getElementById('cannot-start').textContent}));
    await check('a script that does not parse: the page says the lesson cannot start', said && !seen.ran &&
      seen.message === texts.en.ui.cannotStart, JSON.stringify(seen));
    await page.close();
  });
}

// The lesson where its users are: in a browser without DecompressionStream
// (Safari before 16.4, Firefox before 113), and where storage throws (as
// with cookies blocked), the lesson starts and runs, and the language
// switch works.
async function reach(browser) {
  const html = fs.readFileSync(pageFile, 'utf8');
  const throwing = ['localStorage', 'sessionStorage'].map(name =>
    `Object.defineProperty(window, '${name}', {get() { throw new DOMException('denied', 'SecurityError'); }});`).join('');
  const copies = {
    noDecompression: withScriptFirst(html, 'delete window.DecompressionStream; delete window.CompressionStream;'),
    storageThrows: withScriptFirst(html, throwing),
  };
  await withCopies(copies, async url => {
    for (const [label, name] of [['no DecompressionStream', 'noDecompression'], ['storage that throws', 'storageThrows']]) {
      const page = await openPage(browser, {width: 1100, height: 760}, url(name));
      const gone = await page.evaluate(() => ({decompression: typeof DecompressionStream,
        storage: (() => { try { return typeof localStorage.getItem; } catch (error) { return 'throws'; } })()}));
      await check(`${label}: the copy lacks it`, name === 'noDecompression' ? gone.decompression === 'undefined'
        : gone.storage === 'throws', JSON.stringify(gone));
      await expectSnapshot(page, 1, `${label}: on open`);
      await page.press('Space');
      await expectSnapshot(page, 2, `${label}: a key`);
      await page.press('ArrowDown');
      await expectSnapshot(page, 4, `${label}: an extended key`);
      const lang = await page.evaluate(() => document.documentElement.lang);
      await page.click('#language');
      const switched = await page.evaluate(() => document.documentElement.lang);
      await check(`${label}: the language switch works`, switched !== lang, `${lang} -> ${switched}`);
      await checkNothingLeft(page, label);
      await page.close();
    }
  });
}

// An extended key at the second-last wait ends both last waits: the run
// ends with the last snapshot on the console, the panel at the last step,
// as a terminal shows it.
async function lastSnapshot(browser) {
  const cases = [
    ['13 plain keys, then ArrowDown', [...new Array(13).fill('Space'), 'ArrowDown'], 0],
    ['F5, PageUp and Delete', ['F5', 'PageUp', 'Delete', ...new Array(7).fill('Space'), 'F5'], 0],
    ['a jump to 14, then F1', ['F1'], 14],
  ];
  const page = await openPage(browser, {width: 1100, height: 760});
  for (const [label, keys, jumpTo] of cases) {
    await page.click('#again').catch(() => {});
    await expectSnapshot(page, 1, `${label}: at the start`);
    if (jumpTo) {
      await page.click(`#step-list button[data-step="${jumpTo}"]`);
      await expectSnapshot(page, jumpTo, `${label}: the jump`);
      await page.click('#screen');
    }
    for (const key of keys) await page.press(key);
    await expectSnapshot(page, 15, `${label}: the last snapshot`, 'ended');
    const panelStep = await page.evaluate(() => document.getElementById('panel').dataset.step);
    await check(`${label}: the panel at step 15`, panelStep === '15', panelStep);
  }
  await checkNothingLeft(page, 'the last snapshot');
  await page.close();
}

async function desktopRun(browser) {
  const page = await openPage(browser, {width: 1100, height: 760});
  await plainRun(page);
  await startAgain(page, 'start again');
  await extendedRun(page);
  await startAgain(page, 'start again after the extended keys');
  await typedAheadRun(page);
  await interruptRun(page);
  await typedWhileLoading(page);
  await checkNothingLeft(page, 'desktop');
  await page.close();
}

// One browser session, each part a subtest: one that stops early does
// not hide the others.
test(`the lesson page in ${engine}`, async t => {
  const browser = await launch(engine);
  t.after(() => browser.close());
  for (const [name, part] of [['desktop', desktopRun], ['phone', phoneRun], ['the last snapshot', lastSnapshot],
    ['failing pages', failingPages], ['scripts that cannot run', scriptsThatCannotRun], ['reach', reach]]) {
    await t.test(name, async t => {
      check = checksOf(t);
      await part(browser);
    });
  }
});
