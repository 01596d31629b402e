// The panel beside the console, in one browser engine, opened from file://.
// After every step, after Back, and after a jump from every step to every
// other sampled step, the panel must equal what this test computes from the
// hand-written transcript (lesson_expectation.js, not the page's own
// reading of its console), and the console must equal the transcript.
// Also: the language switch changes every text of the page and none of the
// console; a Hungarian reader gets the page in Hungarian; the controls
// work from the keyboard and act on the run's step, however soon after a
// key; the explanation is announced once per step; a phone in portrait
// shows the panel above the console; no width from 280 px up scrolls the
// page sideways, and at 280 px the tree's nodes and numbers stay apart;
// the panel changes in the frame that shows the console's change; a jump
// started with the mouse leaves the keyboard where it is; and no axe-core
// violation at WCAG 2.1 AA. One test per browser session, a subtest per
// check.
//
// Usage: node panel_test.js [ENGINE]   (chromium, firefox or webkit)
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {isDeepStrictEqual} from 'node:util';
import {pageFile, pageUrl, launch, withLanguages} from './browser.js';
import * as lesson from './lesson_expectation.js';
import {readView, heapAndConsoleAt, difference} from './views.js';
import {texts} from '../panel/lesson_texts.js';
import {pageTexts as pageTextsIn} from '../panel/panel_view.js';
import {accessibilityViolations} from './accessibility.js';

const engine = process.argv[2] || 'chromium';
const Sampled = [1, 2, 3, 6, 10, 14, 15];

// The check of the part under way: a subtest of its own, which fails
// without stopping the part.
let check = null;
function checksOf(t) {
  return (name, ok, detail) => t.test(name, () => assert.ok(ok, detail ? String(detail) : undefined));
}

const pageView = page => page.evaluate(readView);

// Waits (bounded) until the page is idle with the panel at step k, then
// checks the panel and the console against the transcript.
async function expectStep(page, k, label, state = 'waiting') {
  await page.waitFor((step, expectedState) => {
    const demo = window.kupacDemo;
    return demo && demo.idle() && demo.state === expectedState &&
      document.getElementById('panel').dataset.step === String(step);
  }, [k, state]);
  const seen = await pageView(page);
  const expected = {step: k, ...heapAndConsoleAt(k), state, jumping: false};
  // Key order is the driver's (WebDriver may sort them): compared as values.
  const same = isDeepStrictEqual(seen, expected);
  await check(`${label}: panel and console at step ${k}`, same, same ? '' : difference(seen, expected));
  const patched = await patchedAsFresh(page);
  await check(`${label}: the panel patched step by step is the panel drawn afresh, at step ${k}`, patched === '', patched);
}

// The page changes only what differs in the panel from one drawing to the
// next: the result must be the very nodes a fresh drawing of the console's
// text gives. '' when it is, else the first part that differs.
function patchedAsFresh(page) {
  return page.evaluate(() => {
    const view = document.getElementById('panel-view');
    const fresh = document.createElement('div');
    fresh.innerHTML = window.kupacDemo.panel.freshHtml();
    if (fresh.childNodes.length !== view.childNodes.length) return `${view.childNodes.length} parts, not ${fresh.childNodes.length}`;
    const differs = [...fresh.childNodes].findIndex((part, i) => !part.isEqualNode(view.childNodes[i]));
    return differs < 0 ? '' : `part ${differs + 1}: ${view.childNodes[differs].innerHTML.slice(0, 300)}`;
  });
}

async function checkAccessible(page, label) {
  const violations = await accessibilityViolations(page);
  await check(`${label}: axe-core finds no WCAG 2.1 AA violation`, violations.length === 0, violations.join(' | '));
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
  await check('the switch changes the page\'s language', first.lang !== second.lang && ['en', 'hu'].includes(second.lang),
    `${first.lang} -> ${second.lang}`);
  await check('the switch changes the title', first.title !== second.title, first.title);
  const english = firstLanguage === 'en' ? first : second;
  const hungarian = firstLanguage === 'en' ? second : first;
  const unchanged = english.texts.filter(text => !Neutral.test(text) && hungarian.texts.includes(text));
  await check('the switch changes every text of the page', unchanged.length === 0 && english.texts.length > 40,
    `${english.texts.length} texts; the same in both: ${JSON.stringify(unchanged)}`);
  await check('the switch changes none of the console', first.console === second.console && first.consoleLang === 'hu' &&
    second.consoleLang === 'hu', `${first.consoleLang} / ${second.consoleLang}`);
  await checkAccessible(page, `step 10 in ${second.lang}`);
  await page.click('#language');
  await check('switching back restores the texts', isDeepStrictEqual(await pageTexts(page), first));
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
  await check('Back keeps the keyboard', await page.evaluate(() => document.activeElement.id === 'back'));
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
  await check('each step\'s explanation is announced once, none for a language switch',
    announced.length === expected.length &&
      announced.every((text, i) => text.includes(expected[i].title) && text.includes(expected[i].text.slice(-20))),
    JSON.stringify(announced).slice(0, 500));
}

// Next, then what the frame that shows the console's next snapshot shows
// of the panel, read just before that frame is painted: the panel changes
// with the console, beside it as above it.
async function panelInTheConsolesFrame(page, label) {
  const seen = await page.evaluate(() => new Promise(resolve => {
    const panel = document.getElementById('panel');
    const terminal = document.getElementById('terminal');
    const before = {step: Number(panel.dataset.step), console: terminal.textContent};
    document.getElementById('next').click();
    requestAnimationFrame(() => resolve({stepBefore: before.step, step: Number(panel.dataset.step),
      consoleChanged: terminal.textContent !== before.console}));
  }));
  await check(`${label}: in the frame that shows the console's next snapshot, the panel at step ${seen.stepBefore + 1}`,
    seen.consoleChanged && seen.step === seen.stepBefore + 1, JSON.stringify(seen));
  await expectStep(page, seen.stepBefore + 1, `${label}: the panel follows`);
}

// Back right after a key or Next, in the same task, before any frame: it
// goes back from the step the run is at, not from one a view showed.
async function previousAfterKeys(page) {
  const cases = [
    ['at step 5, a key then Previous', 5, [' '], 5],
    ['at step 1, two keys then Previous', 1, [' ', ' '], 2],
    ['at step 7, Next then Previous', 7, ['next'], 7],
    ['at step 3, ArrowDown then Previous', 3, ['ArrowDown'], 4],
  ];
  for (const [label, from, keys, want] of cases) {
    await jumpTo(page, from);
    await expectStep(page, from, `${label}: the jump`);
    await page.evaluate(presses => {
      const input = document.getElementById('keys');
      for (const key of presses) {
        if (key === 'next') document.getElementById('next').click();
        else input.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
      }
      document.getElementById('back').click();
    }, keys);
    await expectStep(page, want, label);
  }
}

// A jump started with the mouse leaves the keyboard where it was: it never
// passes through the console's text box on the way.
async function jumpKeepsFocus(page) {
  await page.evaluate(() => {
    window.keysFocused = 0;
    document.getElementById('keys').addEventListener('focus', () => window.keysFocused++);
  });
  for (const k of [4, 12]) {
    await jumpTo(page, k);
    await expectStep(page, k, `a mouse jump to ${k}`);
  }
  const seen = await page.evaluate(() => ({focused: window.keysFocused, active: document.activeElement.id ||
    document.activeElement.tagName}));
  await check('a mouse jump does not pass the keyboard to the console', seen.focused === 0, JSON.stringify(seen));
}

// No sideways page scroll at any width from 280 px up, the widths where the
// panel comes beside the console included (a projector's 1024 px).
async function noSidewaysScroll(browser) {
  const widths = [280, 320, 390, 600, 768, 991, 992, 1000, 1024, 1050, 1100, 1150, 1280, 1600];
  const wide = [];
  for (const width of widths) {
    const page = await browser.newPage({width, height: 768});
    await page.goto(pageUrl);
    await expectStep(page, 1, `${width} px: on open`);
    await jumpTo(page, 10);
    await expectStep(page, 10, `${width} px: step 10`);
    const seen = await page.evaluate(() => ({scrollWidth: document.documentElement.scrollWidth,
      width: document.documentElement.clientWidth, innerWidth: window.innerWidth}));
    if (seen.scrollWidth > seen.width) wide.push(`${width} px: ${JSON.stringify(seen)}`);
    if (width === 280 && seen.innerWidth <= 300) await narrowTree(page);
    else if (width === 280) console.log(`note ${engine}: the narrowest window gives a ${seen.innerWidth} px wide page`);
    await page.close();
  }
  await check('no width from 280 px up scrolls the page sideways', wide.length === 0, wide.join('\n'));
}

// At 280 px: the tree's bottom nodes keep apart, each number under its own node.
async function narrowTree(page) {
  const seen = await page.evaluate(() => [4, 5, 6, 7, 8, 9].map(slot => {
    const place = document.querySelector(`#panel .place.at-${slot}`);
    const node = place.querySelector('.node').getBoundingClientRect();
    const number = place.querySelector('.slot-number').getBoundingClientRect();
    return {slot, left: node.left, right: node.right, numberCentre: (number.left + number.right) / 2};
  }));
  const touching = [];
  for (let i = 0; i + 1 < seen.length; i++) {
    if (seen[i].slot === 7) continue;  // 7 is on the row above 8
    if (seen[i + 1].left - seen[i].right < 2) touching.push(`${seen[i].slot} and ${seen[i + 1].slot}`);
  }
  await check('280 px: no two nodes of a row touch', touching.length === 0, `${touching.join(', ')} ${JSON.stringify(seen)}`);
  const misplaced = seen.filter(n => n.numberCentre < n.left || n.numberCentre > n.right);
  await check('280 px: each slot number under its own node', misplaced.length === 0, JSON.stringify(misplaced));
}

// A reader who prefers Hungarian: once the lesson shows its first
// snapshot, every text of the page is Hungarian.
async function hungarianReader(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-hu-'));
  try {
    const file = path.join(dir, 'page.html');
    fs.writeFileSync(file, withLanguages(fs.readFileSync(pageFile, 'utf8'), ['hu-HU', 'hu']));
    const page = await browser.newPage({width: 1280, height: 800});
    await page.goto('file://' + file);
    await expectStep(page, 1, 'a Hungarian reader: on open');
    const expected = pageTextsIn(texts.hu, texts.en);
    const seen = await page.evaluate(list => list.map(([id, property]) => {
      const element = document.getElementById(id);
      return [id, property, property === 'textContent' ? element.textContent : element.getAttribute(property)];
    }), expected.map(([id, property]) => [id, property]));
    const wrong = seen.filter((entry, i) => !isDeepStrictEqual(entry, expected[i]));
    const title = await page.evaluate(() => document.querySelector('#panel h2').textContent);
    await check('a Hungarian reader: every text of the page in Hungarian', wrong.length === 0 &&
      title === `${texts.hu.panel.stepOf(1, lesson.steps)}: ${texts.hu.steps[0].title}`, `${JSON.stringify(wrong)} ${title}`);
    await page.close();
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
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
  await check(`desktop: a jump to step ${k} is over in the frame that shows it`,
    !seen.jumping && seen.step === k && seen.buttonFocused, JSON.stringify(seen));
  await expectStep(page, k, `desktop: the jump to step ${k}`);
}

// The controls and the page's text on a phone held upright.
async function phone(browser) {
  const page = await browser.newPage({width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  await page.goto(pageUrl);
  await expectStep(page, 1, 'phone: on open');
  await page.tap('#next');
  await expectStep(page, 2, 'phone: Next');
  await panelInTheConsolesFrame(page, 'phone');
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
  await check('phone: the panel above the console', layout.panelBottom <= layout.screenTop, JSON.stringify(layout));
  await check('phone: no sideways scroll of the page', layout.scrollWidth <= layout.width, JSON.stringify(layout));
  await check('phone: no text under 11 px', layout.small.length === 0, layout.small.join(', '));
  await checkAccessible(page, 'phone, step 10');
  await page.close();
}

async function desktopLayout(page) {
  const layout = await page.evaluate(() => {
    const panel = document.getElementById('panel').getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    return {panelLeft: panel.left, screenRight: screen.right, scrollWidth: document.documentElement.scrollWidth,
      width: window.innerWidth};
  });
  await check('desktop: the panel beside the console', layout.panelLeft >= layout.screenRight, JSON.stringify(layout));
  await check('desktop: no sideways scroll of the page', layout.scrollWidth <= layout.width, JSON.stringify(layout));
}

async function desktop(browser) {
  const page = await browser.newPage({width: 1280, height: 800});
  await page.goto(pageUrl);
  const chosen = await page.evaluate(() => ({lang: document.documentElement.lang,
    preferred: [...(navigator.languages || [navigator.language])]}));
  const hungarianFirst = chosen.preferred.map(l => l.toLowerCase().split('-')[0]).find(l => l === 'hu' || l === 'en') === 'hu';
  await check('the page\'s language follows the browser\'s', chosen.lang === (hungarianFirst ? 'hu' : 'en'), JSON.stringify(chosen));
  await forwardAndBack(page);
  await desktopLayout(page);
  await jumpTo(page, 5);
  await expectStep(page, 5, 'a jump before Next');
  await panelInTheConsolesFrame(page, 'desktop');
  await jumpInOneFrame(page, 9);
  await previousAfterKeys(page);
  await jumpKeepsFocus(page);
  for (const k of [1, 2, 10, 15]) {
    await jumpTo(page, k);
    await expectStep(page, k, `before axe-core at step ${k}`);
    await checkAccessible(page, `step ${k} in ${chosen.lang}`);
  }
  await jumps(page);
  await languageSwitch(page);
  await keyboardAndAnnouncements(page);
  await page.close();
}

// One browser session, each part a subtest.
test(`the panel in ${engine}`, async t => {
  const browser = await launch(engine);
  t.after(() => browser.close());
  for (const [name, part] of [['desktop', desktop], ['phone', phone], ['widths', noSidewaysScroll],
    ['a Hungarian reader', hungarianReader]]) {
    await t.test(name, async t => {
      check = checksOf(t);
      await part(browser);
    });
  }
});
