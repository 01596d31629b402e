// The panel beside the console, in one browser engine, opened from file://.
// After every step, after Back, and after a jump from every step to every
// other sampled step, the panel must equal what this test computes from the
// hand-written transcript (lesson_expectation.js, not the page's own
// reading of its console), and the console must equal the transcript.
// Also: the language switch changes every text of the page and none of the
// console; the controls work from the keyboard; the explanation is
// announced once per step; a phone in portrait shows the panel above the
// console, with no sideways page scroll and no text under 11 px; the panel
// changes a frame after the console beside it, with it above it, and with
// it at a jump's end; the page's first frame shows snapshot 1 in the
// console and the panel, in the reader's language, before the page's
// scripts run, and their drawing changes nothing of it; and no axe-core
// violation at WCAG 2.1 AA. Prints a TAP line per check.
//
// Usage: node panel_test.js [ENGINE] [SCREENSHOT_DIR]   (chromium, firefox or webkit)
//   With SCREENSHOT_DIR the test writes there web-page-hu.png, the page in
//   Hungarian at step 10, and web-page-phone-panel.png, the panel on a phone.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {isDeepStrictEqual} = require('util');
const {pageFile, pageUrl, launch, withScriptFirst, withLanguages} = require('./browser');
const lesson = require('./lesson_expectation');
const {texts} = require('../panel/lesson_texts');
const {pageTexts: pageTextsIn} = require('../panel/panel_view');
const {accessibilityViolations} = require('./accessibility');
const {tapChecks} = require('./tap');

const engine = process.argv[2] || 'chromium';
const screenshotDir = process.argv[3] || null;
const Sampled = [1, 2, 3, 6, 10, 14, 15];

const {check, finish} = tapChecks(`[${engine}] panel: `);

// What the panel and the console show, read in the page; it uses nothing
// of the page's scripts, so that a script of its own can read it too.
function readView() {
  const panel = document.getElementById('panel');
  const nodes = [...panel.querySelectorAll('[data-slot]')].map(node => ({
    slot: Number(node.dataset.slot), state: node.dataset.state, text: node.textContent,
    changed: node.parentElement.classList.contains('changed'),
    visit: node.parentElement.querySelector('.visit') ? Number(node.parentElement.querySelector('.visit').textContent) : 0,
  }));
  const count = panel.querySelector('[data-count]');
  const error = panel.querySelector('[data-error]');
  const value = panel.querySelector('[data-value]');
  const rows = document.getElementById('terminal').innerText.split('\n').map(row => row.replace(/\s+$/, ''));
  while (rows.length > 0 && rows[rows.length - 1] === '') rows.pop();
  return {
    step: Number(panel.dataset.step),
    nodes,
    count: count && count.dataset.count,
    error: error && error.dataset.error,
    value: value ? value.dataset.value : null,
    console: rows.join('\n'),
    state: window.kupacDemo ? window.kupacDemo.state : null,
    jumping: document.body.classList.contains('jumping'),
  };
}
const pageView = page => page.evaluate(readView);

// Waits (bounded) until the page is idle with the panel at step k, then
// checks the panel and the console against the transcript.
async function expectStep(page, k, label, state = 'waiting') {
  await page.waitFor((step, expectedState) => {
    const demo = window.kupacDemo;
    return demo && demo.idle() && demo.state === expectedState && !document.body.classList.contains('jumping') &&
      document.getElementById('panel').dataset.step === String(step);
  }, [k, state]);
  const seen = await pageView(page);
  const expected = {step: k, ...heapAndConsoleAt(k), state, jumping: false};
  // Key order is the driver's (WebDriver may sort them): compared as values.
  const same = isDeepStrictEqual(seen, expected);
  check(`${label}: panel and console at step ${k}`, same, same ? '' : difference(seen, expected));
  const patched = await patchedAsFresh(page);
  check(`${label}: the panel patched step by step is the panel drawn afresh, at step ${k}`, patched === '', patched);
}

// What the panel's tree and fields and the console show at step k, from
// the transcript.
function heapAndConsoleAt(k) {
  const heap = lesson.heapAt(k);
  const printed = lesson.printedAt(k);
  const changed = lesson.changedAt(k);
  return {
    nodes: heap.slots.map((text, i) => ({
      slot: i + 1, state: heap.states[i], text, changed: changed.includes(i + 1),
      visit: printed.visits.indexOf(i + 1) + 1,
    })),
    count: String(heap.count),
    error: String(heap.error),
    value: printed.value,
    console: lesson.consoleText(k),
  };
}

// The page changes only what differs in the panel from one drawing to the
// next: the result must be the very nodes a fresh drawing of the console's
// text gives. '' when it is, else the first part that differs.
function patchedAsFresh(page) {
  return page.evaluate(() => {
    const {readConsole, panelParts, texts} = globalThis.kupacPanel;
    const view = document.getElementById('panel-view');
    const reading = readConsole(document.getElementById('terminal').textContent);
    const fresh = document.createElement('div');
    fresh.innerHTML = panelParts(reading, texts[window.kupacDemo.panel.language()])
      .map(part => `<div class="panel-part">${part}</div>`).join('');
    if (fresh.childNodes.length !== view.childNodes.length) return `${view.childNodes.length} parts, not ${fresh.childNodes.length}`;
    const differs = [...fresh.childNodes].findIndex((part, i) => !part.isEqualNode(view.childNodes[i]));
    return differs < 0 ? '' : `part ${differs + 1}: ${view.childNodes[differs].innerHTML.slice(0, 300)}`;
  });
}

function difference(seen, expected) {
  return Object.keys(expected).filter(key => !isDeepStrictEqual(seen[key], expected[key]))
    .map(key => `${key}: got ${JSON.stringify(seen[key]).slice(0, 300)}, expected ${JSON.stringify(expected[key]).slice(0, 300)}`)
    .join('\n  ');
}

async function checkAccessible(page, label) {
  const violations = await accessibilityViolations(page);
  check(`${label}: axe-core finds no WCAG 2.1 AA violation`, violations.length === 0, violations.join(' | '));
}

const jumpTo = (page, k) => page.click(`#step-list button[data-step="${k}"]`);

async function forwardAndBack(page) {
  await expectStep(page, 1, 'on open');
  for (let k = 2; k <= lesson.steps; k++) {
    if (k % 2 === 0) await page.click('#next');
    else await page.press('Space');
    await expectStep(page, k, k % 2 === 0 ? 'Next' : 'Space in the console');
  }
  await page.press('Space');
  await expectStep(page, 15, 'the last key ends the lesson', 'ended');
  for (let k = 14; k >= 12; k--) {
    await page.click('#back');
    await expectStep(page, k, 'Back');
  }
  await page.click('#screen');
  await page.press('Space');
  await expectStep(page, 13, 'a key in the console after Back');
  await jumpTo(page, 13);
  await expectStep(page, 13, 'a jump to the step shown');
}

async function jumps(page) {
  for (let from = 1; from <= lesson.steps; from++) {
    for (const to of Sampled) {
      if (to === from) continue;
      await jumpTo(page, from);
      await expectStep(page, from, `jump to ${from}`);
      await jumpTo(page, to);
      await expectStep(page, to, `jump from ${from} to ${to}`);
    }
  }
  // A jump to the last step leaves the program waiting there; its key ends it.
  await jumpTo(page, 15);
  await expectStep(page, 15, 'jump to 15');
  await page.click('#screen');
  await page.press('Enter');
  await expectStep(page, 15, 'after a jump, the last key ends the lesson', 'ended');
  await jumpTo(page, 4);
  await expectStep(page, 4, 'a jump after the end');
}

// Every text of the page outside the console, outside the step's
// announcement (checked on its own), outside what is marked Hungarian
// inside an English page (the program's own texts) and outside what shows
// only where scripts do not run; names and labels too.
function pageTexts(page) {
  return page.evaluate(() => {
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
      const element = node.parentElement;
      if (element.closest('#terminal, #step-announce, script, noscript, [lang="hu"]:not(html)') !== null) continue;
      if (node.textContent.trim() !== '') texts.push(node.textContent.trim());
    }
    for (const element of document.querySelectorAll('[aria-label], [title]')) {
      if (element.closest('#terminal') !== null) continue;
      for (const name of ['aria-label', 'title']) {
        if (element.hasAttribute(name)) texts.push(element.getAttribute(name));
      }
    }
    return {title: document.title, lang: document.documentElement.lang, texts,
      console: document.getElementById('terminal').innerText,
      consoleLang: document.getElementById('terminal').closest('[lang]').lang};
  });
}

// Language-neutral texts: numbers, signs, the program's name.
const Neutral = /^([\d\s.:,()\u25b6\u25c0]*|kupac-demo)$/;

async function languageSwitch(page) {
  await jumpTo(page, 10);
  await expectStep(page, 10, 'before the language switch');
  const first = await pageTexts(page);
  const firstLanguage = first.lang;
  await page.click('#language');
  await expectStep(page, 10, 'after the language switch');
  const second = await pageTexts(page);
  check('the switch changes the page\'s language', first.lang !== second.lang && ['en', 'hu'].includes(second.lang),
    `${first.lang} -> ${second.lang}`);
  check('the switch changes the title', first.title !== second.title, first.title);
  const english = firstLanguage === 'en' ? first : second;
  const hungarian = firstLanguage === 'en' ? second : first;
  const unchanged = english.texts.filter(text => !Neutral.test(text) && hungarian.texts.includes(text));
  check('the switch changes every text of the page', unchanged.length === 0 && english.texts.length > 40,
    `${english.texts.length} texts; the same in both: ${JSON.stringify(unchanged)}`);
  check('the switch changes none of the console', first.console === second.console && first.consoleLang === 'hu' &&
    second.consoleLang === 'hu', `${first.consoleLang} / ${second.consoleLang}`);
  if (screenshotDir && second.lang === 'hu') await page.screenshot(path.join(screenshotDir, 'web-page-hu.png'));
  await checkAccessible(page, `step 10 in ${second.lang}`);
  await page.click('#language');
  check('switching back restores the texts', isDeepStrictEqual(await pageTexts(page), first));
}

// Back and a step from the list, from the keyboard; the explanation is
// announced once per step and not again for a language switch.
async function keyboardAndAnnouncements(page) {
  await jumpTo(page, 6);
  await expectStep(page, 6, 'before the keyboard');
  await page.evaluate(() => {
    window.announced = [];
    new MutationObserver(() => window.announced.push(document.getElementById('step-announce').textContent))
      .observe(document.getElementById('step-announce'), {childList: true, subtree: true, characterData: true});
    document.getElementById('back').focus();
  });
  await page.press('Enter');
  await expectStep(page, 5, 'Enter on Back');
  check('Back keeps the keyboard', await page.evaluate(() => document.activeElement.id === 'back'));
  await page.press('Space');
  await expectStep(page, 4, 'Space on Back');
  await page.evaluate(() => document.querySelector('#step-list button[data-step="9"]').focus());
  await page.press('Enter');
  await expectStep(page, 9, 'Enter on step 9 of the list');
  await page.evaluate(() => document.getElementById('language').focus());
  await page.press('Enter');
  await expectStep(page, 9, 'Enter on the language switch');
  await page.press('Enter');
  await expectStep(page, 9, 'Enter on the language switch again');
  const announced = (await page.evaluate(() => window.announced)).filter(text => text !== '');
  const lang = await page.evaluate(() => document.documentElement.lang);
  const expected = [5, 4, 9].map(k => texts[lang].steps[k - 1]);
  check('each step\'s explanation is announced once, none for a language switch',
    announced.length === expected.length &&
      announced.every((text, i) => text.includes(expected[i].title) && text.includes(expected[i].text.slice(-20))),
    JSON.stringify(announced).slice(0, 500));
}

// Next, then what the frame that shows the console's next snapshot shows
// of the panel, read just before that frame is painted. Beside the console
// the panel follows a frame later, so as not to hold the console's frame
// back; above it (a phone) the panel changes with the console, or the
// console would move in the frame after.
async function panelInTheConsolesFrame(page, label, withTheConsole) {
  const seen = await page.evaluate(() => new Promise(resolve => {
    const panel = document.getElementById('panel');
    const terminal = document.getElementById('terminal');
    const before = {step: Number(panel.dataset.step), console: terminal.textContent};
    document.getElementById('next').click();
    requestAnimationFrame(() => resolve({stepBefore: before.step, step: Number(panel.dataset.step),
      consoleChanged: terminal.textContent !== before.console}));
  }));
  const step = withTheConsole ? seen.stepBefore + 1 : seen.stepBefore;
  check(`${label}: in the frame that shows the console's next snapshot, the panel at step ${step}`,
    seen.consoleChanged && seen.step === step, JSON.stringify(seen));
  await expectStep(page, seen.stepBefore + 1, `${label}: the panel follows`);
}

// A jump from the list of steps is over before a frame is painted: the
// frame that shows the console at that step shows the panel there too,
// and the button the jump came from has the keyboard.
async function jumpInOneFrame(page, k) {
  const seen = await page.evaluate(step => new Promise(resolve => {
    const button = document.querySelector(`#step-list button[data-step="${step}"]`);
    button.focus();
    button.click();
    requestAnimationFrame(() => resolve({jumping: document.body.classList.contains('jumping'),
      step: Number(document.getElementById('panel').dataset.step), buttonFocused: document.activeElement === button}));
  }), k);
  check(`desktop: a jump to step ${k} is over in the frame that shows it`,
    !seen.jumping && seen.step === k && seen.buttonFocused, JSON.stringify(seen));
  await expectStep(page, k, `desktop: the jump to step ${k}`);
}

// The page's first frame, read while it is made. The page is built showing
// snapshot 1, the console and the panel drawn for it, in English and, for
// a reader who prefers it, in Hungarian. The first frame that shows
// anything of the page shows all of it, before the page's scripts run, in
// the reader's language (every text of the page), and the page's own
// drawing afterwards changes nothing of the panel (not a node, an
// attribute or a text) and of the console's HTML, nor moves or scrolls the
// console.
async function firstFrame(browser, reader, viewport) {
  const label = `first frame, ${reader === 'hu' ? 'Hungarian' : 'English'} reader, ${viewport.width} px`;
  const words = texts[reader];
  const expectedTexts = pageTextsIn(words, texts[reader === 'hu' ? 'en' : 'hu']);
  const readFirstFrame = `requestAnimationFrame(function read() {
    if (document.getElementById('page-end') === null) window.framesBeforeEnd = (window.framesBeforeEnd || 0) + 1;
    if (document.body === null || getComputedStyle(document.body).visibility === 'hidden') {
      requestAnimationFrame(read);
      return;
    }
    // The page's visible part is all before its <noscript>.
    if (document.querySelector('noscript') === null) {
      window.firstFrameSeen = {whole: false};
      return;
    }
    const screen = document.getElementById('screen');
    const box = () => ({top: screen.getBoundingClientRect().top, scrollTop: screen.scrollTop, scrollLeft: screen.scrollLeft});
    window.readScreenBox = box;
    window.firstFrameSeen = Object.assign((${readView})(), {
      whole: true,
      framesBeforeEnd: window.framesBeforeEnd || 0,
      scriptsRan: window.kupacDemo !== undefined,
      pageTexts: ${JSON.stringify(expectedTexts.map(([id, property]) => [id, property]))}.map(([id, property]) => {
        const element = document.getElementById(id);
        return [id, property, property === 'textContent' ? element.textContent : element.getAttribute(property)];
      }),
      title: (document.querySelector('#panel h2') || {textContent: null}).textContent,
      screenBox: box(),
      consoleHtml: document.getElementById('terminal').innerHTML});
    window.panelChanges = 0;
    const changes = new MutationObserver(records => { window.panelChanges += records.length; });
    for (const id of ['panel-view', 'step-list']) {
      changes.observe(document.getElementById(id), {subtree: true, childList: true, attributes: true, characterData: true});
    }
  });`;
  const languages = reader === 'hu' ? ['hu-HU', 'hu'] : ['en-US', 'en'];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-first-frame-'));
  const copy = path.join(dir, 'page.html');
  // The reading is registered in the page's head, so that every frame is
  // read, however early: the first that shows anything of the page must
  // show all of it, in the reader's language. Chromium and WebKit make no
  // frame before the page's end is parsed; Firefox may, with the page
  // hidden. After the page's visible part the copy has many comments, so
  // that the parser stops on its way and a browser that would paint early
  // gets the chance.
  fs.writeFileSync(copy, withScriptFirst(withLanguages(fs.readFileSync(pageFile, 'utf8'), languages), readFirstFrame)
    .replace('</main>', () => '</main>' + '<!-- -->'.repeat(10000)));
  const page = await browser.newPage(viewport);
  try {
    await page.goto('file://' + copy);
    const read = await page.waitFor(() => window.firstFrameSeen !== undefined, []);
    check(`${label}: read`, read, read ? '' : JSON.stringify(await page.evaluate(() => ({
      classes: document.documentElement.className, framesBeforeEnd: window.framesBeforeEnd}))));
    if (!read) return;
    const first = await page.evaluate(() => window.firstFrameSeen);
    check(`${label}: the first frame that shows the page shows all of it`, first.whole);
    if (!first.whole) return;
    if (engine !== 'firefox') {
      check(`${label}: no frame made before the page's end is parsed`, first.framesBeforeEnd === 0, `${first.framesBeforeEnd}`);
    }
    const {nodes, count, error, value, console: consoleText} = first;
    const expected = heapAndConsoleAt(1);
    const seen = {nodes, count, error, value, console: consoleText};
    check(`${label}: snapshot 1 in the console and the panel`, isDeepStrictEqual(seen, expected), difference(seen, expected));
    const wrongTexts = first.pageTexts.filter((entry, i) => !isDeepStrictEqual(entry, expectedTexts[i]));
    check(`${label}: every text of the page in the reader's language`,
      wrongTexts.length === 0 && first.title === `${words.panel.stepOf(1, lesson.steps)}: ${words.steps[0].title}`,
      `${JSON.stringify(wrongTexts).slice(0, 300)} ${first.title}`);
    check(`${label}: the page's scripts not yet run`, !first.scriptsRan);
    await expectStep(page, 1, `${label}, once the program waits`);
    const after = await page.evaluate(() => ({panelChanges: window.panelChanges, screenBox: window.readScreenBox(),
      consoleHtml: document.getElementById('terminal').innerHTML}));
    check(`${label}: the page's own drawing changed nothing of the panel or the console`,
      after.panelChanges === 0 && after.consoleHtml === first.consoleHtml, `${after.panelChanges} changes in the panel`);
    check(`${label}: the console did not move or scroll`, isDeepStrictEqual(after.screenBox, first.screenBox),
      `${JSON.stringify(first.screenBox)} -> ${JSON.stringify(after.screenBox)}`);
  } finally {
    await page.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// The controls and the page's text on a phone held upright.
async function phone(browser) {
  const page = await browser.newPage({width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  await page.goto(pageUrl);
  await expectStep(page, 1, 'phone: on open');
  await page.tap('#next');
  await expectStep(page, 2, 'phone: Next');
  await panelInTheConsolesFrame(page, 'phone', true);
  await jumpTo(page, 10);
  await expectStep(page, 10, 'phone: a jump');
  const layout = await page.evaluate(() => {
    const panel = document.getElementById('panel').getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    const small = [];
    for (const element of document.body.querySelectorAll('*')) {
      if (element.closest('.visually-hidden, script, [hidden], details:not([open]) > :not(summary)') !== null) continue;
      const hasText = [...element.childNodes].some(node => node.nodeType === Node.TEXT_NODE && node.textContent.trim() !== '');
      const size = parseFloat(getComputedStyle(element).fontSize);
      if (hasText && size < 11) small.push(`${element.tagName}.${element.className}: ${size}px`);
    }
    return {panelBottom: panel.bottom, screenTop: screen.top, scrollWidth: document.documentElement.scrollWidth,
      width: window.innerWidth, small};
  });
  check('phone: the panel above the console', layout.panelBottom <= layout.screenTop, JSON.stringify(layout));
  check('phone: no sideways scroll of the page', layout.scrollWidth <= layout.width, JSON.stringify(layout));
  check('phone: no text under 11 px', layout.small.length === 0, layout.small.join(', '));
  await checkAccessible(page, 'phone, step 10');
  if (screenshotDir) {
    await page.evaluate(() => document.getElementById('panel').scrollIntoView());
    await page.screenshot(path.join(screenshotDir, 'web-page-phone-panel.png'));
  }
  await page.close();
}

async function desktopLayout(page) {
  const layout = await page.evaluate(() => {
    const panel = document.getElementById('panel').getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    return {panelLeft: panel.left, screenRight: screen.right, scrollWidth: document.documentElement.scrollWidth,
      width: window.innerWidth};
  });
  check('desktop: the panel beside the console', layout.panelLeft >= layout.screenRight, JSON.stringify(layout));
  check('desktop: no sideways scroll of the page', layout.scrollWidth <= layout.width, JSON.stringify(layout));
}

(async () => {
  const browser = await launch(engine);
  try {
    const page = await browser.newPage({width: 1280, height: 800});
    await page.goto(pageUrl);
    const chosen = await page.evaluate(() => ({lang: document.documentElement.lang,
      preferred: [...(navigator.languages || [navigator.language])]}));
    const hungarianFirst = chosen.preferred.map(l => l.toLowerCase().split('-')[0]).find(l => l === 'hu' || l === 'en') === 'hu';
    check('the page\'s language follows the browser\'s', chosen.lang === (hungarianFirst ? 'hu' : 'en'), JSON.stringify(chosen));
    await forwardAndBack(page);
    await desktopLayout(page);
    await jumpTo(page, 5);
    await expectStep(page, 5, 'a jump before Next');
    await panelInTheConsolesFrame(page, 'desktop', false);
    await jumpInOneFrame(page, 9);
    for (const k of [1, 2, 10, 15]) {
      await jumpTo(page, k);
      await expectStep(page, k, `before axe-core at step ${k}`);
      await checkAccessible(page, `step ${k} in ${chosen.lang}`);
    }
    await jumps(page);
    await languageSwitch(page);
    await keyboardAndAnnouncements(page);
    await page.close();
    await phone(browser);
    const phoneViewport = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1};
    for (const [reader, viewport] of [['en', {width: 1280, height: 800}], ['hu', {width: 1280, height: 800}], ['en', phoneViewport]]) {
      await firstFrame(browser, reader, viewport);
    }
  } catch (error) {
    check('the test ran to its end', false, error.stack);
  } finally {
    await browser.close();
  }
  finish();
})();
