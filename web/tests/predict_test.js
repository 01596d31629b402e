// Predict, then see, in one browser engine, opened from file://. With the
// switch on, every step of the lesson after the first is asked about before
// it runs, answered right and wrong in turn; the question's kind is the one
// this test expects at that step and its right answer, read here from the
// hand-written transcript (lesson_expectation.js), is offered; the step
// runs only once a choice is made and then shows what the transcript
// shows; every verdict is right; the score adds up, survives Back and
// starts again with Start again; the switch turned off mid-question runs
// the step unasked; a key typed into the console still goes to the
// program; the keyboard alone answers; on a phone, in Hungarian, the
// choices are 44 px and the texts Hungarian; no axe-core violation with a
// question open or graded. One browser session, a subtest per check.
//
// Usage: node predict_test.js [ENGINE]   (chromium, firefox or webkit)
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {isDeepStrictEqual} from 'node:util';
import {pageFile, pageUrl, launch, withLanguages} from './browser.js';
import * as lesson from './lesson_expectation.js';
import {readView, heapAndConsoleAt, difference} from './views.js';
import {accessibilityViolations} from './accessibility.js';

const engine = process.argv[2] || 'chromium';

let check = null;
function checksOf(t) {
  return (name, ok, detail) => t.test(name, () => assert.ok(ok, detail ? String(detail) : undefined));
}

// The question a teacher wants before each step, by the step it asks about.
const Kinds = {2: 'flag', 3: 'flag', 4: 'slot', 5: 'value', 6: 'slot', 7: 'value', 8: 'slot', 9: 'value',
  10: 'visits', 11: 'value', 12: 'stale', 13: 'value', 14: 'count-root', 15: 'value'};

const quoted = text => (text === '' ? '""' : text);

// The right answer about step k, from the transcript's snapshots k - 1 and k.
function expectedAnswer(kind, k) {
  const heap = lesson.heapAt(k);
  const before = lesson.heapAt(k - 1);
  const printed = lesson.printedAt(k);
  switch (kind) {
    case 'slot': {
      const statement = lesson.linesAt(k).filter(line => /k\.Kupacba\(e\)/.test(line)).pop();
      const text = /e:='([^']*)'/.exec(statement)[1];
      return String(heap.slots.indexOf(text) + 1);
    }
    case 'value': return quoted(printed.value);
    case 'flag': return String(heap.error);
    case 'count': return String(heap.count);
    case 'visits': return printed.visits.join(',');
    case 'stale': return String(heap.states.findIndex((state, i) => state === 'stale' && before.states[i] === 'live') + 1);
    case 'count-root': return `${heap.count} ${quoted(heap.slots[0])}`;
    default: throw new Error('no answer for ' + kind);
  }
}

// The slots the graded step must show marked, for the kinds about slots.
function expectedMarks(kind, answer) {
  if (kind === 'slot' || kind === 'stale') return [Number(answer)];
  if (kind === 'visits') return answer.split(',').map(Number);
  if (kind === 'flag') return [];
  return null;  // not checked
}

// What the test reads of the mode: the switch, the score, the question.
function readPredict() {
  const toggle = document.querySelector('[data-predict-toggle]');
  const score = document.querySelector('[data-score]');
  const question = document.querySelector('[data-question]');
  const box = button => button.getBoundingClientRect();
  return {
    pressed: toggle.getAttribute('aria-pressed'),
    toggleTag: toggle.tagName,
    toggleText: toggle.textContent,
    score: {right: score.dataset.right, answered: score.dataset.answered, text: score.textContent, hidden: score.hidden},
    question: question === null ? null : {
      kind: question.dataset.kind,
      step: Number(question.dataset.step),
      verdict: question.dataset.verdict || null,
      text: question.textContent,
      said: question.querySelector('.question-operation').textContent + ' ' + question.querySelector('.question-ask').textContent,
      choices: [...question.querySelectorAll('[data-choice]')].map(button => ({
        value: button.dataset.choice, tag: button.tagName, verdict: button.dataset.verdict || null,
        answer: button.hasAttribute('data-answer'), width: box(button).width, height: box(button).height,
      })),
    },
    marked: [...document.querySelectorAll('#panel .place[data-asked] [data-slot]')].map(node => Number(node.dataset.slot)),
    announced: document.getElementById('predict-announce').textContent,
    focused: document.activeElement ? (document.activeElement.dataset.choice ?? document.activeElement.id) : null,
    step: window.kupacDemo.step(),
    idle: window.kupacDemo.idle(),
  };
}
const predictView = page => page.evaluate(readPredict);

async function idleAt(page, k, state = 'waiting') {
  return page.waitFor((step, expected) => window.kupacDemo.idle() && window.kupacDemo.state === expected &&
    document.getElementById('panel').dataset.step === String(step), [k, state]);
}

async function expectStep(page, k, label, state = 'waiting') {
  await idleAt(page, k, state);
  const seen = await page.evaluate(readView);
  const expected = {step: k, ...heapAndConsoleAt(k), state, jumping: false};
  await check(`${label}: panel and console at step ${k}`, isDeepStrictEqual(seen, expected), difference(seen, expected));
}

const questionOpen = (page, k) => page.waitFor(step => {
  const question = document.querySelector('[data-question]');
  return question !== null && question.dataset.step === String(step) && !question.dataset.verdict;
}, [k]);

async function checkAccessible(page, label) {
  const violations = await accessibilityViolations(page);
  await check(`${label}: axe-core finds no WCAG 2.1 AA violation`, violations.length === 0, violations.join(' | '));
}

// Opens the question about step k; checks it; answers it (rightly or not)
// with `choose(value)`; checks the verdict, the step shown and the score.
async function askAndAnswer(page, k, {open, choose, right, score, words}) {
  await open();
  const opened = await questionOpen(page, k);
  await check(`step ${k}: a question opens`, opened);
  const asked = await predictView(page);
  const question = asked.question;
  if (question === null) return score;
  const kind = Kinds[k];
  const answer = expectedAnswer(kind, k);
  await check(`step ${k}: the step has not run yet`, asked.step === k - 1 && asked.idle, JSON.stringify([asked.step, asked.idle]));
  await check(`step ${k}: asks about ${kind}`, question.kind === kind, question.kind);
  await check(`step ${k}: the right answer ${answer} is offered`, question.choices.some(c => c.value === answer),
    question.choices.map(c => c.value).join(' '));
  await check(`step ${k}: choices are buttons at least 44 px each way`,
    question.choices.length >= 2 && question.choices.every(c => c.tag === 'BUTTON' && c.width >= 44 && c.height >= 44),
    JSON.stringify(question.choices));
  await check(`step ${k}: the question is announced as it opens`, asked.announced === question.said,
    `${asked.announced} / ${question.said}`);
  const choice = right ? answer : question.choices.find(c => c.value !== answer).value;
  await choose(choice);
  await expectStep(page, k, `step ${k} after a ${right ? 'right' : 'wrong'} choice`);
  const graded = await predictView(page);
  const verdict = right ? 'right' : 'wrong';
  const chosen = graded.question && graded.question.choices.find(c => c.value === choice);
  await check(`step ${k}: verdict ${verdict} on the question and the chosen button`,
    graded.question !== null && graded.question.verdict === verdict && chosen.verdict === verdict,
    JSON.stringify(graded.question));
  await check(`step ${k}: the right answer is shown as such`,
    graded.question.choices.filter(c => c.answer).map(c => c.value).join() === answer);
  await check(`step ${k}: the verdict says ${words.verdictStart[verdict]}, and is announced`,
    graded.question.text.includes(words.verdictStart[verdict]) && graded.announced.startsWith(words.verdictStart[verdict]),
    graded.announced);
  const marks = expectedMarks(kind, answer);
  if (marks !== null) await check(`step ${k}: the slots asked about are marked`, isDeepStrictEqual(graded.marked, marks), graded.marked);
  const next = {right: score.right + (right ? 1 : 0), answered: score.answered + 1};
  await check(`step ${k}: the score is ${next.right} of ${next.answered}`,
    graded.score.right === String(next.right) && graded.score.answered === String(next.answered) &&
    graded.score.text === words.score(next.right, next.answered), JSON.stringify(graded.score));
  return next;
}

const English = {verdictStart: {right: 'Right:', wrong: 'Not quite:'}, score: (r, a) => `${r} of ${a} right`};
const Hungarian = {verdictStart: {right: 'Helyes:', wrong: 'Nem egészen:'}, score: (r, a) => `${a} kérdésből ${r} helyes`};

async function wholeLesson(browser) {
  const page = await browser.newPage({width: 1100, height: 760});
  await page.goto(pageUrl);
  await expectStep(page, 1, 'on open');
  let seen = await predictView(page);
  await check('the switch is a button, off by default, named', seen.toggleTag === 'BUTTON' && seen.pressed === 'false' &&
    seen.toggleText === 'Predict before each step', JSON.stringify(seen));
  await check('the page says beside the switch that console keys still go to the program',
    await page.evaluate(() => /console still go/.test(document.getElementById('predict-note').textContent)));
  await page.click('#next');
  await expectStep(page, 2, 'Next with the switch off');
  await check('with the switch off nothing is asked', (await predictView(page)).question === null);
  await page.click('#step-list button[data-step="1"]');
  await expectStep(page, 1, 'back to the start');
  await page.click('[data-predict-toggle]');
  seen = await predictView(page);
  await check('the switch is on, the score 0 of 0', seen.pressed === 'true' && !seen.score.hidden &&
    seen.score.text === '0 of 0 right', JSON.stringify(seen.score));

  let score = {right: 0, answered: 0};
  for (let k = 2; k <= lesson.steps; k++) {
    const byList = k % 3 === 0;
    score = await askAndAnswer(page, k, {
      open: () => page.click(byList ? `#step-list button[data-step="${k}"]` : '#next'),
      choose: async value => {
        if (k === 6) await checkAccessible(page, 'a question open');
        await page.click(`[data-choice="${value.replace(/"/g, '\\"')}"]`);
        if (k === 6) {
          await idleAt(page, 6);
          await checkAccessible(page, 'a question graded');
        }
      },
      right: k % 2 === 0, score, words: English,
    });
  }
  await check('fifteen steps: fourteen answered, seven right', score.answered === 14 && score.right === 7);

  await page.click('#back');
  await expectStep(page, 14, 'Back');
  seen = await predictView(page);
  await check('Back asks nothing and leaves the score', seen.question === null && seen.score.answered === '14' &&
    seen.score.right === '7', JSON.stringify(seen.score));
  await page.click('#next');
  await check('Next at step 14 asks about step 15', await questionOpen(page, 15));
  await page.click('[data-predict-toggle]');
  seen = await predictView(page);
  await check('the switch turned off closes the question unanswered; the step has not run',
    seen.pressed === 'false' && seen.question === null && seen.step === 14 && seen.score.answered === '14', JSON.stringify(seen));
  await page.click('#next');
  await expectStep(page, 15, 'Next with the switch turned off mid-lesson');
  await check('and nothing was asked', (await predictView(page)).question === null);

  await page.click('[data-predict-toggle]');
  await page.click('#screen');
  await page.press('Space');
  await expectStep(page, 15, 'the last key ends the lesson', 'ended');
  await page.click('#again');
  await expectStep(page, 1, 'Start again');
  seen = await predictView(page);
  await check('a new run of the lesson starts the score again', seen.score.answered === '0' && seen.score.right === '0' &&
    seen.score.text === '0 of 0 right', JSON.stringify(seen.score));
  await page.click('#next');
  await check('a question about step 2', await questionOpen(page, 2));
  await page.click('#screen');
  await page.press('Space');
  await expectStep(page, 2, 'a key typed into the console with a question open');
  seen = await predictView(page);
  await check('the key went to the program: the question closed unanswered', seen.question === null &&
    seen.score.answered === '0', JSON.stringify(seen));
  await page.close();
}

// Tab (or Shift+Tab) until the focused element is `target` (an id or a
// choice's value); false when it never is.
async function tabTo(page, target, key = 'Tab') {
  for (let i = 0; i < 40; i++) {
    if ((await predictView(page)).focused === target) return true;
    await page.press(key);
  }
  return false;
}

async function keyboardOnly(browser) {
  const page = await browser.newPage({width: 1100, height: 760});
  await page.goto(pageUrl);
  await expectStep(page, 1, 'keyboard: on open');
  // From Next, Tab reaches the switch (past Back, Fit and the step list).
  await page.evaluate(() => document.getElementById('next').focus());
  await check('Tab reaches the switch from Next', await tabTo(page, 'predict-toggle'));
  await page.press('Enter');
  await check('Enter turns the switch on', (await predictView(page)).pressed === 'true');
  await page.evaluate(() => document.getElementById('next').focus());
  let score = {right: 0, answered: 0};
  for (let k = 2; k <= 4; k++) {
    score = await askAndAnswer(page, k, {
      open: () => page.press('Enter'),
      choose: async value => {
        await check(`step ${k}: the first choice has the keyboard`, (await predictView(page)).focused !== null &&
          (await page.evaluate(() => document.activeElement.hasAttribute('data-choice'))));
        await check(`step ${k}: Tab reaches the choice ${value}`, await tabTo(page, value));
        await page.press(k === 3 ? 'Space' : 'Enter');
      },
      right: k !== 3, score, words: English,
    });
    await check(`step ${k}: the keyboard is back on Next`, (await predictView(page)).focused === 'next');
  }
  await page.close();
}

async function phoneInHungarian(browser, file) {
  const page = await browser.newPage({width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  await page.goto('file://' + file);
  await expectStep(page, 1, 'phone, Hungarian: on open');
  await page.tap('[data-predict-toggle]');
  let seen = await predictView(page);
  await check('the switch in Hungarian', seen.toggleText === 'Jósolj minden lépés előtt' && seen.pressed === 'true',
    seen.toggleText);
  let score = {right: 0, answered: 0};
  for (let k = 2; k <= 6; k++) {
    score = await askAndAnswer(page, k, {
      open: () => page.tap('#next'),
      choose: async value => {
        const layout = await page.evaluate(() => {
          const question = document.querySelector('[data-question]').getBoundingClientRect();
          return {sideways: document.documentElement.scrollWidth > window.innerWidth, left: question.left,
            right: question.right, width: window.innerWidth, lang: document.documentElement.lang,
            text: document.querySelector('[data-question]').textContent};
        });
        await check(`step ${k}: the question fits the phone's width, in Hungarian`, !layout.sideways && layout.left >= 0 &&
          layout.right <= layout.width && layout.lang === 'hu' && /Következik/.test(layout.text), JSON.stringify(layout));
        if (k === 6) {
          await page.click('#language');
          const english = await predictView(page);
          await check('the language switch puts the open question in English, the same choices',
            /^Next:/.test(english.question.text) && english.question.choices.length >= 2, english.question.text);
          await page.click('#language');
        }
        await page.tap(`[data-choice="${value.replace(/"/g, '\\"')}"]`);
      },
      right: k % 2 === 0, score, words: Hungarian,
    });
  }
  await checkAccessible(page, 'phone, Hungarian, a question graded');
  await page.close();
}

test(`predict before each step in ${engine}`, async t => {
  const browser = await launch(engine);
  const copies = fs.mkdtempSync(path.join(os.tmpdir(), 'kupac-predict-'));
  t.after(async () => {
    await browser.close();
    fs.rmSync(copies, {recursive: true, force: true});
  });
  const hungarian = path.join(copies, 'hu.html');
  fs.writeFileSync(hungarian, withLanguages(fs.readFileSync(pageFile, 'utf8'), ['hu-HU', 'hu']));
  for (const [name, part] of [['the whole lesson', wholeLesson], ['keyboard only', keyboardOnly],
    ['a phone in Hungarian', b => phoneInHungarian(b, hungarian)]]) {
    await t.test(name, async t => {
      check = checksOf(t);
      await part(browser);
    });
  }
});
