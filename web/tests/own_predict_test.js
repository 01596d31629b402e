// Predict, then see, in the student's own heap (#own), in one browser
// engine, opened from file://. With the switch on, every operation from the
// buttons (and the text field's Enter) is asked about first and runs only
// once a choice is made; the question's kind and its right answer come from
// a heap model written here: a removal with two equal children (the right
// one is taken) and a full heap whose tenth insertion fails. The questions
// are answered right and wrong in turn, by mouse and by keyboard; every
// verdict is right, the slots asked about are marked, the keyboard goes
// back to the control that asked, the score adds up,
// Undo leaves it, Start again (a new own heap) starts it again; the switch
// turned off mid-question runs the operation unasked; a key typed into the
// console runs unasked; both languages; the
// choices 44 px; no axe-core violation with a question open or graded.
//
// Usage: node own_predict_test.js [ENGINE]   (chromium, firefox or webkit)
import test from 'node:test';
import assert from 'node:assert/strict';
import {pageUrl, launch} from './browser.js';
import {accessibilityViolations} from './accessibility.js';

const engine = process.argv[2] || 'chromium';

// The heap as its rules say (texts of capital letters: byte order is
// letter order), and the question each operation is asked with: its kind
// and right answer.
class Heap {
  constructor() {
    this.slots = new Array(10).fill('');
    this.n = 0;
    this.flag = false;
  }

  insert(text) {
    if (this.n === 9) {
      this.flag = true;
      return {kind: 'flag', answer: 'true', marks: []};
    }
    let i = ++this.n;
    this.slots[i] = text;
    while (i > 1 && this.slots[i] < this.slots[i >> 1]) {
      [this.slots[i], this.slots[i >> 1]] = [this.slots[i >> 1], this.slots[i]];
      i >>= 1;
    }
    return {kind: 'slot', answer: String(i), marks: [i]};
  }

  // A removal from a heap of at least three: the sift-down's visits.
  remove() {
    const visits = [];
    this.slots[1] = this.slots[this.n--];
    for (let i = 1; ;) {
      visits.push(i);
      const l = 2 * i;
      if (l > this.n) break;
      const c = l + 1 <= this.n && !(this.slots[l] < this.slots[l + 1]) ? l + 1 : l;
      if (!(this.slots[c] < this.slots[i])) break;
      [this.slots[i], this.slots[c]] = [this.slots[c], this.slots[i]];
      i = c;
    }
    return {kind: 'visits', answer: visits.join(','), marks: visits};
  }

  copy() {
    return Object.assign(new Heap(), {slots: [...this.slots], n: this.n, flag: this.flag});
  }
}

let check = null;
const checksOf = t => (name, ok, detail) => t.test(name, () => assert.ok(ok, detail ? String(detail) : undefined));

function readOwnPredict() {
  const box = document.getElementById('own-predict');
  const panel = document.getElementById('own-panel');
  const question = box.querySelector('[data-question]');
  const score = box.querySelector('[data-score]');
  const toggle = box.querySelector('[data-predict-toggle]');
  return {
    step: Number(panel.dataset.step),
    state: window.kupacDemo.state,
    count: panel.querySelector('[data-count]')?.dataset.count,
    slots: [...panel.querySelectorAll('[data-slot]')].map(node => node.textContent),
    marked: [...panel.querySelectorAll('.place[data-asked] [data-slot]')].map(node => Number(node.dataset.slot)).sort((a, b) => a - b),
    pressed: toggle.getAttribute('aria-pressed'),
    focusedId: document.activeElement?.id ?? null,
    note: box.querySelector('.predict-note').textContent,
    score: {right: score.dataset.right, answered: score.dataset.answered, text: score.textContent, hidden: score.hidden},
    question: question === null ? null : {
      kind: question.dataset.kind,
      verdict: question.dataset.verdict ?? null,
      text: question.textContent,
      choices: [...question.querySelectorAll('[data-choice]')].map(button => ({
        value: button.dataset.choice, verdict: button.dataset.verdict ?? null, answer: button.hasAttribute('data-answer'),
        width: button.getBoundingClientRect().width, height: button.getBoundingClientRect().height,
      })),
      focused: document.activeElement?.dataset?.choice ?? null,
      announced: document.getElementById('own-predict-announce').textContent,
    },
  };
}

const ready = (page, step) => page.waitFor(s => window.kupacDemo?.own?.active() && window.kupacDemo.state === 'waiting' &&
  document.getElementById('own-panel').dataset.step === String(s) && window.kupacDemo.run.queue.length === 0, [step]);
const asking = page => page.waitFor(() => {
  const question = document.querySelector('#own-predict [data-question]');
  return question !== null && !question.hasAttribute('data-verdict');
});

async function setField(page, text) {
  await page.evaluate(value => {
    const field = document.getElementById('own-text');
    field.value = value;
    field.dispatchEvent(new Event('input', {bubbles: true}));
  }, text);
}

// The operation's control: insertions through the button, or by Enter in the field.
async function operate(page, {op, text, enter}) {
  if (op === 'insert') {
    await setField(page, text);
    if (enter) {
      await page.evaluate(() => document.getElementById('own-text').focus());
      await page.press('Enter');
    } else {
      await page.click('button[data-op="insert"]');
    }
  } else {
    await page.click(`button[data-op="${op}"]`);
  }
}

// One operation with the mode on: asked, answered (`right` or not, by
// mouse or `keyboard`), graded, then run; the model's heap after it on the
// panel.
async function predictOne(page, heap, tally, {label, step, operation, right, keyboard}) {
  await operate(page, operation);
  const opened = await asking(page);
  const expected = operation.op === 'insert' ? heap.insert(operation.text) : heap.remove();
  const seen = await page.evaluate(readOwnPredict);
  const question = seen.question;
  await check(`${label}: a question opens and the operation waits for it`, opened && question !== null && seen.step === step, JSON.stringify(seen));
  if (question === null) return;
  await check(`${label}: the question is of kind ${expected.kind}`, question.kind === expected.kind, question.kind);
  const values = question.choices.map(choice => choice.value);
  await check(`${label}: the right answer ${expected.answer} is offered`, values.includes(expected.answer), values.join(' | '));
  await check(`${label}: the question is announced and the first choice has the keyboard`,
    question.announced !== '' && question.focused === values[0], JSON.stringify([question.announced, question.focused]));
  await check(`${label}: every choice is 44 px each way`, question.choices.every(choice => choice.width >= 44 && choice.height >= 44),
    JSON.stringify(question.choices));
  const choice = right ? expected.answer : values.find(value => value !== expected.answer);
  if (keyboard) {
    for (let at = 0; at < values.indexOf(choice); at++) await page.press('Tab');
    await page.press('Enter');
  } else {
    await page.click(`#own-predict [data-choice="${choice}"]`);
  }
  tally.answered++;
  if (right) tally.right++;
  const ran = await ready(page, step + 1);
  const graded = await page.evaluate(readOwnPredict);
  const verdict = right ? 'right' : 'wrong';
  const chosen = graded.question?.choices.find(c => c.value === choice);
  const answer = graded.question?.choices.filter(c => c.answer).map(c => c.value);
  await check(`${label}: the operation runs once chosen, and the heap is the model's`,
    ran && graded.count === String(heap.n) && JSON.stringify(graded.slots) === JSON.stringify(heap.slots.slice(1)),
    JSON.stringify([graded.count, graded.slots, heap.n, heap.slots]));
  await check(`${label}: the verdict is ${verdict}`, graded.question?.verdict === verdict && chosen?.verdict === verdict &&
    JSON.stringify(answer) === JSON.stringify([expected.answer]), JSON.stringify(graded.question));
  await check(`${label}: the verdict is said, with a reason`, graded.question !== null &&
    graded.question.announced.length > 40 && graded.question.text.length > question.text.length + 20, graded.question?.announced);
  const control = operation.enter ? 'own-text' : `own-${operation.op}`;
  await check(`${label}: the keyboard is back on ${control}`, graded.focusedId === control, graded.focusedId);
  await check(`${label}: the slots asked about are marked`, JSON.stringify(graded.marked) === JSON.stringify(expected.marks),
    JSON.stringify(graded.marked));
  await checkScore(page, tally, label);
}

async function checkScore(page, tally, label) {
  const {score} = await page.evaluate(readOwnPredict);
  const words = new RegExp(`^${tally.right} of ${tally.answered} right`);
  await check(`${label}: the score is ${tally.right} of ${tally.answered}`, score.right === String(tally.right) &&
    score.answered === String(tally.answered) && words.test(score.text) && !score.hidden, JSON.stringify(score));
}

async function ownPredict(browser) {
  const page = await browser.newPage({width: 1280, height: 900});
  await page.goto(pageUrl + '#own');
  await check('the own heap opens', await ready(page, 1));
  const off = await page.evaluate(readOwnPredict);
  await check('the switch is there, off, and says the console keys go straight to the program',
    off.pressed === 'false' && /console still go straight/.test(off.note) && off.score.hidden, JSON.stringify(off));
  await page.click('#own-predict [data-predict-toggle]');
  const heap = new Heap();
  const tally = {right: 0, answered: 0};
  await checkScore(page, tally, 'switched on');
  // B, C, C, D and a removal: D goes to slot 1, and of the two C's the right one is taken.
  const tie = [{op: 'insert', text: 'B'}, {op: 'insert', text: 'C', enter: true}, {op: 'insert', text: 'C'},
    {op: 'insert', text: 'D', enter: true}, {op: 'remove'}];
  let step = 1;
  for (const operation of tie) {
    const n = tally.answered;
    await predictOne(page, heap, tally, {label: `${operation.op} ${operation.text ?? ''} (${n + 1})`, step, operation,
      right: n % 2 === 0, keyboard: n === 1});
    step++;
  }
  await check('the tie: the right C rose, D went down to slot 3', heap.slots.slice(1, 5).join(',') === 'C,C,D,D' && heap.n === 3);
  const violations = await accessibilityViolations(page);
  await check('axe-core: no violation with a verdict shown', violations.length === 0, violations.join(' | '));
  // Undo takes the removal back; the score stays.
  const beforeUndo = heap.copy();
  await page.click('#own-back');
  step--;
  await check('Undo goes one operation back', await ready(page, step));
  const undone = await page.evaluate(readOwnPredict);
  await check('Undo closes the verdict and leaves the score', undone.question === null, JSON.stringify(undone.question));
  await checkScore(page, tally, 'after Undo');
  const model = new Heap();
  for (const text of ['B', 'C', 'C', 'D']) model.insert(text);
  Object.assign(heap, model.copy());
  await check('after Undo the panel shows the heap before the removal',
    JSON.stringify(undone.slots) === JSON.stringify(heap.slots.slice(1)) && beforeUndo.n === 3, JSON.stringify(undone.slots));
  // Five more make nine; the tenth fails.
  for (const text of ['A', 'E', 'B', 'F', 'A', 'G']) {
    const n = tally.answered;
    await predictOne(page, heap, tally, {label: `insert ${text} (${n + 1})`, step, operation: {op: 'insert', text, enter: n % 3 === 0},
      right: n % 2 === 0});
    step++;
  }
  await check('the heap was full before the last insertion', heap.n === 9 && heap.flag);
  // A key typed into the console goes straight to the program: h reads (and clears) the flag, unasked.
  await page.click('#screen');
  await page.press('h');
  heap.flag = false;
  step++;
  await check('a key typed into the console runs unasked', await ready(page, step));
  const typed = await page.evaluate(readOwnPredict);
  await check('a key typed into the console: no question, the score unchanged', typed.question === null &&
    typed.score.answered === String(tally.answered), JSON.stringify(typed));
  // A question open: axe-core, then the other language.
  await operate(page, {op: 'remove'});
  await check('a removal asks', await asking(page));
  const open = await accessibilityViolations(page);
  await check('axe-core: no violation with a question open', open.length === 0, open.join(' | '));
  await page.click('#language');
  const hungarian = await page.evaluate(readOwnPredict);
  await check('in Hungarian: the question, the score and the note', /Következik/.test(hungarian.question?.text) &&
    /műveletgomb/.test(hungarian.note) && hungarian.score.text !== '' && !/right/.test(hungarian.score.text), JSON.stringify(hungarian));
  await page.click('#language');
  // The switch turned off mid-question: the question goes, the operation waits, and runs unasked when pressed again.
  await page.click('#own-predict [data-predict-toggle]');
  const switched = await page.evaluate(readOwnPredict);
  await check('switched off: the question goes, nothing ran, the score is kept', switched.question === null &&
    switched.step === step && switched.pressed === 'false' && switched.score.answered === String(tally.answered), JSON.stringify(switched));
  await operate(page, {op: 'remove'});
  heap.remove();
  await check('switched off: the removal runs unasked', await ready(page, step + 1));
  const unasked = await page.evaluate(readOwnPredict);
  await check('switched off: no question, the heap is the model\'s', unasked.question === null && unasked.count === String(heap.n),
    JSON.stringify(unasked));
  // Start again: a new own heap, a new score.
  await page.click('#own-predict [data-predict-toggle]');
  await page.click('#own-again');
  await check('Start again opens an empty heap', await ready(page, 1));
  await checkScore(page, {right: 0, answered: 0}, 'a new own heap');
  await page.close();
}

test(`predicting in the own heap in ${engine}`, async t => {
  const browser = await launch(engine);
  t.after(() => browser.close());
  await t.test('ties, a full heap, Undo, the switch and a new heap', async t => {
    check = checksOf(t);
    await ownPredict(browser);
  });
});
