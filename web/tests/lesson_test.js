// The lesson page in a real browser engine, opened from file://. After
// every key the console's text (#terminal's innerText: scroll-back and
// window, one line per row) must equal the hand-written transcript through
// the snapshot reached, with the cursor at the start of the row after it.
// Also: extended keys, keys typed ahead, pastes and a phone keyboard's text,
// the end, Start again, Ctrl+C, the phone layout, pages that cannot run,
// and axe-core's WCAG 2.1 AA rules. Prints a TAP line per check;
// exit status 1 on any failure.
//
// Usage: node lesson_test.js [chromium|firefox|webkit] [SCREENSHOT_DIR]
//   With SCREENSHOT_DIR the test writes web-page.png (desktop) and
//   web-page-phone.png there.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {root, pageFile, pageUrl, launch, withScriptFirst, withLanguages, sleep} = require('./browser');
const {accessibilityViolations} = require('./accessibility');
const {tapChecks} = require('./tap');
const {texts} = require('../panel/lesson_texts');
const {pack} = require('../inflate');

const engine = process.argv[2] || 'chromium';
const screenshotDir = process.argv[3] || null;
const WaitMs = 10000;

const {check, finish} = tapChecks(`${engine}: `);

const transcripts = new Map();
function transcript(k) {
  if (!transcripts.has(k)) {
    const text = execFileSync('bash', [path.join(root, 'tests/run/expected_transcript.sh'), String(k)],
      {encoding: 'utf8'});
    transcripts.set(k, text.replace(/\n$/, '').split('\n'));
  }
  return transcripts.get(k);
}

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
  check(`${label}: state ${state}`, screen.state === state, `state is ${screen.state}`);
  check(`${label}: the console shows snapshot ${k}, the cursor at the start of the row after it`,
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
  check(`${label}: nothing reported as an error`, seen.errors.length === 0, seen.errors.join(' | '));
  check(`${label}: no request left the page`, seen.resources.length === 0 && seen.blocked.length === 0,
    seen.resources.concat(seen.blocked).join(' '));
  check(`${label}: the page was loaded once`, seen.navigations === 1, `${seen.navigations} navigations`);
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
  check(`${label}: a new run`, await page.evaluate(() => window.kupacDemo.runs) === runs + 1);
  check(`${label}: the console has the keyboard`, await keysFocused(page));
}

async function checkAccessible(page, label) {
  const violations = await accessibilityViolations(page);
  check(`${label}: axe-core finds no WCAG 2.1 AA violation`, violations.length === 0, violations.join(' | '));
}

// Plain keys one at a time through the whole lesson.
async function plainRun(page) {
  await expectSnapshot(page, 1, 'on open');
  check('on open: the console has the keyboard', await keysFocused(page));
  await checkAccessible(page, 'on open');
  const announced = await page.evaluate(() => {
    const region = document.getElementById('announce');
    return {live: region.getAttribute('aria-live'), text: region.textContent};
  });
  check('on open: snapshot 1 goes to the polite live region',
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
  check('each snapshot is announced once, in order', live.join('\n') === allLive || live.join('\n') === laterLive,
    `${live.length} announcements: ${JSON.stringify(live.join('\n').slice(0, 300))}`);
  // A click elsewhere takes the keyboard away; a click on the console gives it back.
  await page.evaluate(() => document.activeElement.blur());
  check('blurred: the console has lost the keyboard', !(await keysFocused(page)));
  await page.click('#screen');
  check('a click gives the console the keyboard back', await keysFocused(page));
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
  check('ended: exit status 0', status.exitStatus === 0, `exit status ${status.exitStatus}`);
  check('ended: the page says so and how to start again',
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
  check('F5 did not reload the page', await page.evaluate(() => window.notReloaded === true));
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
    const seen = {state: window.kupacDemo.state, waits: window.kupacDemo.run.waits, drawn: window.kupacDemo.drawnCount};
    const keys = document.getElementById('keys');
    for (const key of [' ', 'ArrowDown']) keys.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
    return seen;
  });
  check('keys typed while loading: the run had not passed its first wait', atKeys.waits <= 1, JSON.stringify(atKeys));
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
  check('a run fed keys before it loads reaches wait 6, through waits 1, 2 and 4, drawing nothing on the page',
    run.stateBefore === 'loading' && run.state === 'waiting' && run.snapshots.join() === '1,2,4,6' &&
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
    check(`${JSON.stringify(key)} is kept from the browser`, kept[key] === true, `seen: ${kept[key]}`);
  }
  await page.pressWithControl('c');
  await expectSnapshot(page, 13, 'Ctrl+C', 'interrupted');
  const status = await statusSays(page);
  check('Ctrl+C: the page says the run was ended and how to start again',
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
  check('phone: the page does not scroll sideways', phone.pageWidth <= phone.width && phone.boxRight <= phone.width,
    JSON.stringify(phone));
  check('phone: the console\'s text is at least 11 px', phone.font >= 11, JSON.stringify(phone));
  check('phone: the console\'s box scrolls sideways', phone.boxScrolls, JSON.stringify(phone));
  check('phone: pinch zoom is allowed', !/user-scalable\s*=\s*no|maximum-scale/.test(phone.viewport), phone.viewport);
  // Only Chromium's driver makes the screen a touch screen, where the control grows.
  const wide = engine === 'chromium' ? 150 : 44;
  check('phone: the next control is large', phone.nextHeight >= 44 && phone.nextWidth >= wide, JSON.stringify(phone));
  await checkAccessible(page, 'phone');
  await page.evaluate(() => { document.getElementById('screen').scrollLeft = 300; });
  for (let k = 2; k <= 4; k++) {
    await page.tap('#next');
    await expectSnapshot(page, k, `phone: tap ${k - 1}`);
  }
  const after = await layout();
  check('phone: the box brought the cursor\'s column back into view', after.cursorShown && after.scrollLeft === 0,
    JSON.stringify(after));
  if (screenshotDir) await page.screenshot(path.join(screenshotDir, 'web-page-phone.png'));
  await page.click('#fit');
  const fitted = await layout();
  const pressed = await page.evaluate(() => document.getElementById('fit').getAttribute('aria-pressed'));
  check('phone: "Fit the width" shows all 80 columns', !fitted.boxScrolls && fitted.pageWidth <= fitted.width &&
    pressed === 'true', JSON.stringify(fitted));
  await page.click('#fit');
  const back = await layout();
  check('phone: pressed again, the readable size is back', back.font === phone.font && back.boxScrolls, JSON.stringify(back));
  await checkNothingLeft(page, 'phone');
  await page.close();
}

// Copies of the page that cannot run: a damaged program, a browser
// without WebAssembly, and a program that cannot be linked. Each says so.
async function failingPages(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-failing-'));
  const html = fs.readFileSync(pageFile, 'utf8');
  // The program's WebAssembly damaged (its magic number), packed again as
  // the page packs it; and the packed program damaged (its header).
  const programTag = /(<script type="application\/octet-stream" id="program-wasm">)([^<]*)/;
  const wasm = zlib.inflateSync(Buffer.from(html.match(programTag)[2], 'base64'));
  const damagedWasm = Buffer.concat([Buffer.from('\0asx'), wasm.subarray(4)]);
  const damaged = html.replace(programTag, (_, tag) => tag + pack(damagedWasm));
  const unpackable = html.replace(programTag, (_, tag, text) => tag + 'AAAAAAAA' + text.slice(8));
  const noWasm = withScriptFirst(html, 'delete window.WebAssembly;');
  // A program that compiles but cannot be linked, as in a browser whose
  // WebAssembly lacks something the program needs: another try may help.
  const unlinkable = withScriptFirst(html, 'WebAssembly.Instance = function () { ' +
    'throw new WebAssembly.LinkError(\'import missing\'); };');
  check('the failing copies differ', wasm.subarray(0, 4).toString('latin1') === '\0asm' &&
    ![damaged, unpackable, noWasm, unlinkable].includes(html));
  const cases = [
    ['a damaged program', damaged, /program is damaged and cannot run \(CompileError: (?!it cannot be unpacked)/, false],
    ['a program that cannot be unpacked', unpackable, /program is damaged and cannot run \(CompileError: it cannot be unpacked/, false],
    ['no WebAssembly', noWasm, /no WebAssembly/, false],
    ['a program that cannot be linked', unlinkable, /could not run in this browser \(LinkError: import missing\)/, true],
  ];
  try {
    for (const [label, text, says, offersAgain] of cases) {
      const file = path.join(dir, label.replace(/\W+/g, '-') + '.html');
      fs.writeFileSync(file, text);
      const page = await openPage(browser, {width: 1100, height: 760}, 'file://' + file);
      await page.waitFor(() => window.kupacDemo && window.kupacDemo.state === 'failed', [], WaitMs);
      const status = await statusSays(page);
      const state = await page.evaluate(() => window.kupacDemo && window.kupacDemo.state);
      check(`${label}: the page says it cannot run`, state === 'failed' && says.test(status.text), `${state}: ${status.text}`);
      check(`${label}: Start again ${offersAgain ? 'offered' : 'not offered, it cannot help'}`, status.againShown === offersAgain);
      // The page is built showing the lesson's first screen; a page that
      // cannot run the lesson does not go on showing it.
      const left = await page.evaluate(() => ({console: document.getElementById('terminal').textContent,
        step: document.getElementById('panel').dataset.step}));
      check(`${label}: the console emptied, the panel at no step`, left.console === '' && left.step === '0', JSON.stringify(left));
      await checkAccessible(page, label);
      // The switch words the failure again (without WebAssembly it is said
      // before the panel has started).
      await page.click('#language');
      const switched = await statusSays(page);
      check(`${label}: the other language says it too`, switched.text !== '' && switched.text !== status.text,
        `${status.text} -> ${switched.text}`);
      await page.close();
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// The page is hidden from a script in its head until the script at its
// end has put it in the reader's language. Copies where that cannot go as
// planned are shown all the same: one whose scripts a policy blocks, as
// built, the console at snapshot 1; one whose Hungarian texts are damaged,
// for a Hungarian reader, in English, and the lesson runs; one whose end
// never runs (its load stopped), after 3 s; and ones whose scripts cannot
// be unpacked or do not run, as built, saying so in the reader's language.
async function pagesShownAnyway(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-shown-'));
  const html = fs.readFileSync(pageFile, 'utf8');
  const blocked = html.replace("script-src 'unsafe-inline' 'wasm-unsafe-eval'", "script-src 'none'");
  const damagedHungarian = withLanguages(html, ['hu-HU', 'hu'])
    .replace(/(<script type="application\/json" id="first-frame-hu">)\s*\{/, '$1{,');
  const endless = html.replace(/<script>(?:(?!<\/script>)[\s\S])*<\/script>\s*<span id="page-end"/, '<span id="page-end"');
  const scriptsTag = /(<script type="application\/octet-stream" id="page-script">\s*)[^<]*/;
  const unpackable = [
    ['scripts damaged', withLanguages(html, ['hu-HU', 'hu']).replace(scriptsTag, (_, tag) => tag + 'AAAAAAAA'), 'hu'],
    ['no DecompressionStream', withScriptFirst(html, 'delete window.DecompressionStream;'), 'en'],
    ['scripts that do not parse', html.replace(scriptsTag, (_, tag) => tag + pack(Buffer.from('kupacDemo = ('))), 'en'],
  ];
  check('the copies shown anyway differ', blocked !== html && damagedHungarian.includes('first-frame-hu">{,') &&
    endless.length < html.length && endless.includes('id="page-script"') &&
    unpackable.every(([label, text]) => text !== html &&
      (!label.startsWith('scripts') || !text.includes(html.match(scriptsTag)[0]))));
  const open = async (name, text) => {
    const file = path.join(dir, name + '.html');
    fs.writeFileSync(file, text);
    const page = await browser.newPage({width: 1100, height: 760});
    await page.goto('file://' + file);
    return page;
  };
  const shown = page => page.evaluate(() => ({ran: window.kupacDemo !== undefined,
    visibility: getComputedStyle(document.body).visibility,
    lines: document.getElementById('terminal').innerText.split('\n').map(line => line.replace(/\s+$/, ''))}));
  const atSnapshot1 = lines => transcript(1).every((line, i) => lines[i] === line) &&
    lines.slice(transcript(1).length).every(line => line === '');
  try {
    let page = await open('blocked', blocked);
    let seen = await shown(page);
    check('scripts blocked: the page shown as built, the console at snapshot 1',
      !seen.ran && seen.visibility === 'visible' && atSnapshot1(seen.lines), JSON.stringify(seen).slice(0, 300));
    await page.close();

    page = await open('damaged-hungarian', damagedHungarian);
    const waiting = await page.waitFor(() => window.kupacDemo && window.kupacDemo.state === 'waiting', [], WaitMs);
    seen = await shown(page);
    check('damaged Hungarian texts: the page shown, the lesson runs', waiting && seen.visibility === 'visible' &&
      atSnapshot1(seen.lines), JSON.stringify(seen).slice(0, 300));
    await page.close();

    page = await open('endless', endless);
    const before = await shown(page);
    await sleep(3500);
    seen = await shown(page);
    check('its end never run: the page hidden at first, shown after 3 s',
      !seen.ran && before.visibility === 'hidden' && seen.visibility === 'visible',
      `${before.visibility} -> ${seen.visibility}`);
    await page.close();

    for (const [label, text, language] of unpackable) {
      page = await open(label.replace(/\W+/g, '-'), text);
      const said = await page.waitFor(() => !document.getElementById('cannot-start').hidden, [], WaitMs);
      seen = await shown(page);
      const message = await page.evaluate(() => document.getElementById('cannot-start').textContent);
      check(`${label}: the page shown as built, saying the lesson cannot start`, said && !seen.ran &&
        seen.visibility === 'visible' && atSnapshot1(seen.lines) && message === texts[language].ui.cannotStart,
        JSON.stringify({message, ...seen}).slice(0, 300));
      await page.close();
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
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

// Each part on its own: one that stops early does not hide the others.
(async () => {
  let browser = null;
  try {
    browser = await launch(engine);
    for (const [name, part] of [['desktop', desktopRun], ['phone', phoneRun], ['failing pages', failingPages],
      ['pages shown anyway', pagesShownAnyway]]) {
      await part(browser).catch(error => check(`${name}: the test ran to its end`, false, error.stack));
    }
  } catch (error) {
    check('the browser started', false, error.stack);
  } finally {
    if (browser) await browser.close();
  }
  finish();
})();
