// Predict, then see: with the switch on, the step about to run is first
// asked about (panel/questions.js chooses the question), and runs only
// once a choice is made. The right answer is read from a fresh run of the
// program fed the keys one step ahead, through the console reading the
// panel uses; the choice is graded at once, with the reason from the
// step's explanation, and the step is then shown with the slots the
// question was about marked in the tree. A score counts the answers of
// this run of the lesson (or of this own heap). How the mode runs ahead
// and which operation comes next is the hook its page gives
// (lessonAhead for the lesson, own_heap.js for the own heap).
//
// What tests read: [data-predict-toggle] (aria-pressed), [data-question]
// (data-kind, data-step: the step asked about, data-verdict once graded),
// its [data-choice] buttons (data-verdict on the chosen one, data-answer
// on the right one), [data-score] (data-right, data-answered) and the
// tree's places with data-asked.

import {readConsole} from './panel/console_reading.js';
import {chooseQuestion, lessonOperation, grade, choiceParts} from './panel/questions.js';
import {escapeHtml, prose, paragraphTexts} from './panel/panel_view.js';
import {PlainKey} from './keys.js';


// What the lesson gives the mode: a step forward from `step` is asked
// about while the step is before the last; the run one step ahead is a
// fresh run of the lesson fed `step` plain keys; the operation is the one
// the next snapshot's statement names; the reason is the first paragraph
// of the step's explanation.
export function lessonAhead({newRun, lastStep, words}) {
  return {
    canAsk: step => step >= 1 && step < lastStep,
    run(step) {
      const run = newRun();
      run.keys(new Array(step).fill(PlainKey));
      return run;
    },
    operation: after => lessonOperation(after.statement),
    reason: step => paragraphTexts(words().steps[step].text)[0],
    note: texts => texts.note,
  };
}

export class PredictMode {
  // `box`: the element the switch, the score and the question are drawn in;
  // `panelBox`: the panel, whose tree's slots are marked; `ahead`: how the
  // mode runs one step ahead and reads that step (lessonAhead's shape:
  // canAsk(step), run(step, command): a fresh run fed its keys, not
  // started, operation(after, command), reason(step, aheadText, command),
  // note(texts)); `shownText()`: the console's text the views show;
  // `words()`: the texts of the page's language; `returnFocus()`: where the
  // keyboard goes once a choice is made; `idPrefix`: what the ids of the
  // mode's elements start with, so that two modes can share a page.
  constructor({box, panelBox, ahead, shownText, words, returnFocus, idPrefix = ''}) {
    Object.assign(this, {box, panelBox, shownText, words, returnFocus, idPrefix});
    this.stepper = ahead;
    this.on = false;
    this.right = 0;
    this.answered = 0;
    this.asked = null;  // {step, command, question, phase: 'waiting' | 'asking' | 'answered', choice, go}
    this.ahead = null;  // the run one step ahead, while it runs
    this.build();
  }

  build() {
    const id = this.idPrefix;
    this.box.innerHTML = '<div class="predict-bar">' +
      `<button type="button" id="${id}predict-toggle" data-predict-toggle aria-pressed="false" ` +
      `aria-describedby="${id}predict-note"></button>` +
      `<p id="${id}predict-note" class="predict-note"></p>` +
      '<p class="score" data-score data-right="0" data-answered="0" hidden></p></div>' +
      '<div class="question-box"></div>' +
      `<div class="visually-hidden" id="${id}predict-announce" aria-live="polite"></div>`;
    this.toggle = this.box.querySelector('[data-predict-toggle]');
    this.note = this.box.querySelector('.predict-note');
    this.score = this.box.querySelector('[data-score]');
    this.questionBox = this.box.querySelector('.question-box');
    this.announcer = this.box.querySelector('[aria-live]');
    this.toggle.addEventListener('click', () => this.switchTo(!this.on));
    this.questionBox.addEventListener('click', event => {
      const button = event.target.closest('button[data-choice]');
      if (button !== null) this.choose(button.dataset.choice);
    });
  }

  switchTo(on) {
    this.on = on;
    this.toggle.setAttribute('aria-pressed', String(on));
    if (!on) this.close();
    this.drawScore();
  }

  // With the mode on, a step forward from `step` (the operation `command`
  // where the stepper needs one) asks first and calls `go()` once a choice
  // is made: true when it has taken the step over.
  ask(step, go, command) {
    if (!this.on || !this.stepper.canAsk(step)) return false;
    const open = this.asked;
    if (open !== null && open.step === step && open.phase !== 'answered' &&
        JSON.stringify(open.command) === JSON.stringify(command)) {
      this.focusChoice();
      return true;
    }
    this.close();
    const asked = {step, command, question: null, phase: 'waiting', choice: null, go};
    this.asked = asked;
    const run = this.stepper.run(step, command);
    this.ahead = run;
    const drop = () => {
      if (this.ahead === run) this.ahead = null;
      run.interrupt();
    };
    run.addEventListener('snapshot', () => {
      if (this.asked !== asked) return drop();
      const before = readConsole(this.shownText());
      const aheadText = run.text();
      const after = readConsole(aheadText);
      drop();
      const operation = after !== null && after.step === step + 1 ? this.stepper.operation(after, command) : null;
      const question = operation === null ? null : chooseQuestion(operation, before, after);
      if (question === null) return this.skip(asked);
      asked.question = question;
      asked.phase = 'asking';
      asked.aheadText = aheadText;
      asked.reason = this.reasonOf(asked);
      this.drawQuestion();
      this.announce(this.questionSaid());
      this.focusChoice();
      this.questionBox.scrollIntoView({block: 'nearest'});
      return undefined;
    });
    // A program that cannot run ahead asks nothing: the step runs.
    for (const event of ['end', 'fail']) run.addEventListener(event, () => {
      drop();
      if (this.asked === asked) this.skip(asked);
    });
    run.start();
    return true;
  }

  reasonOf(asked) {
    return this.stepper.reason(asked.step, asked.aheadText, asked.command);
  }

  skip(asked) {
    this.asked = null;
    this.questionBox.innerHTML = '';
    asked.go();
  }

  choose(choice) {
    const asked = this.asked;
    if (asked === null || asked.phase !== 'asking') return;
    asked.phase = 'answered';
    asked.choice = choice;
    const verdict = grade(asked.question, choice);
    this.answered++;
    if (verdict === 'right') this.right++;
    this.drawQuestion();
    this.drawScore();
    this.announce(this.verdictSaid());
    asked.go();
    this.returnFocus();
  }

  // The page's step as both views now show it: a question whose step has
  // gone (a key typed into the console, Back, a jump) closes unanswered;
  // an answer stays, its slots marked, while the step it asked about is
  // shown (and, until that step arrives, while the one before it is).
  shown(step) {
    const asked = this.asked;
    if (asked === null) return;
    const answered = asked.phase === 'answered';
    if (answered && step === asked.step + 1) {
      asked.arrived = true;
      this.markSlots(asked.question.slots);
    } else if (step !== asked.step || (answered && asked.arrived)) {
      this.close();
    }
  }

  // Whatever is asked or answered goes (the score stays).
  close() {
    if (this.ahead !== null) this.ahead.interrupt();
    this.ahead = null;
    this.asked = null;
    this.questionBox.innerHTML = '';
    this.markSlots([]);
  }

  // A new run of the lesson: the score starts again.
  reset() {
    this.close();
    this.right = 0;
    this.answered = 0;
    this.drawScore();
  }

  applyLanguage() {
    const words = this.words().predict;
    if (this.toggle.textContent !== words.toggle) this.toggle.textContent = words.toggle;
    this.note.textContent = this.stepper.note(words);
    this.box.setAttribute('aria-label', words.region);
    this.announcer.textContent = '';  // told in the other language
    this.announcer.lang = this.words().lang;
    if (this.asked !== null && this.asked.question !== null) {
      this.asked.reason = this.reasonOf(this.asked);
      this.drawQuestion();
    }
    this.drawScore();
  }

  drawScore() {
    this.score.dataset.right = String(this.right);
    this.score.dataset.answered = String(this.answered);
    this.score.textContent = this.words().predict.score(this.right, this.answered);
    this.score.hidden = !this.on;
  }

  label(kind, value) {
    return this.words().predict.choice[kind](choiceParts(kind, value));
  }

  questionText(question) {
    const words = this.words().predict;
    const operation = words.operation[question.operation.name](question.operation.text);
    return {operation, ask: words.ask[question.kind]({text: question.operation.text})};
  }

  questionSaid() {
    const {operation, ask} = this.questionText(this.asked.question);
    return plain(`${operation} ${ask}`);
  }

  verdictSaid() {
    const {question, choice, reason} = this.asked;
    const words = this.words().predict;
    const answer = this.label(question.kind, question.answer);
    return plain(`${words[grade(question, choice)](answer)} ${reason}`);
  }

  drawQuestion() {
    const {step, question, phase, choice, reason} = this.asked;
    const words = this.words().predict;
    const {operation, ask} = this.questionText(question);
    const answered = phase === 'answered';
    const verdict = answered ? grade(question, choice) : null;
    const buttons = question.choices.map(value => {
      const marks = !answered ? '' : ' aria-disabled="true"' +
        (value === choice ? ` data-verdict="${verdict}"` : '') + (value === question.answer ? ' data-answer' : '');
      const lang = question.kind === 'value' ? ' lang="hu"' : '';
      return `<button type="button" data-choice="${escapeHtml(value)}"${lang}${marks}>` +
        `${escapeHtml(this.label(question.kind, value))}</button>`;
    }).join('');
    let said = '';
    if (answered) {
      const answer = this.label(question.kind, question.answer);
      said = `<div class="verdict"><p><strong>${escapeHtml(words[verdict](answer))}</strong> ` +
        `${prose(reason)}</p>${question.slots.length > 0 ? `<p>${escapeHtml(words.marked)}</p>` : ''}</div>`;
    }
    this.questionBox.innerHTML = `<div class="question" data-question data-kind="${question.kind}" ` +
      `data-step="${step + 1}" role="group" aria-labelledby="${this.idPrefix}question-ask"` +
      `${answered ? ` data-verdict="${verdict}"` : ''}>` +
      `<p class="question-operation">${prose(operation)}</p>` +
      `<p class="question-ask" id="${this.idPrefix}question-ask">${prose(ask)}</p>` +
      `<div class="choices">${buttons}</div>${said}</div>`;
  }

  focusChoice() {
    const first = this.questionBox.querySelector('button[data-choice]');
    if (first !== null) first.focus({preventScroll: true});
  }

  announce(text) {
    this.announcer.textContent = text;
  }

  // The asked slots marked in the panel's tree, and nothing else.
  markSlots(slots) {
    for (const place of this.panelBox.querySelectorAll('.place[data-asked]')) {
      const slot = Number(place.querySelector('[data-slot]').dataset.slot);
      if (!slots.includes(slot)) place.removeAttribute('data-asked');
    }
    for (const slot of slots) {
      const place = this.panelBox.querySelector(`.place.at-${slot}`);
      if (place !== null && !place.hasAttribute('data-asked')) place.setAttribute('data-asked', '');
    }
  }
}

// A text with its backquotes (code marks) taken out, as a screen reader hears it.
function plain(text) {
  return text.replace(/`/g, '');
}
