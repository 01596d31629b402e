// The choice of question before a step: for every step of the lesson, the
// kind a teacher wants there, and the right answer this test reads from
// the hand-written transcript (lesson_expectation.js), always among the
// choices with the mistakes students make; and operations the lesson
// never shows (ties, a stale slot holding the inserted text, a full heap,
// a long sift-down), on small readings written here.
//
// Usage: node --test web/panel/tests/
import test from 'node:test';
import assert from 'node:assert/strict';
import {chooseQuestion, lessonOperation, grade, choiceParts, choiceOfText, Empty} from '../questions.js';
import {readConsole} from '../console_reading.js';
import * as lesson from '../../tests/lesson_expectation.js';

// Each step's question: its kind, a mistake that must be offered, and the
// right answer from the transcript's snapshots k - 1 and k.
const quoted = text => (text === '' ? '""' : text);
const Lesson = {
  2: {kind: 'flag', mistake: 'false', answer: k => String(lesson.heapAt(k).error)},
  3: {kind: 'flag', mistake: 'true', answer: k => String(lesson.heapAt(k).error)},
  4: {kind: 'slot', mistake: '2', answer: k => String(lesson.heapAt(k).slots.indexOf('C') + 1)},
  5: {kind: 'value', mistake: '""', answer: k => quoted(lesson.printedAt(k).value)},
  6: {kind: 'slot', mistake: '2', answer: k => String(lesson.heapAt(k).slots.indexOf('B') + 1)},
  7: {kind: 'value', mistake: 'C', answer: k => quoted(lesson.printedAt(k).value)},
  8: {kind: 'slot', mistake: '1', answer: k => String(lesson.heapAt(k).slots.indexOf('D') + 1)},
  9: {kind: 'value', mistake: 'D', answer: k => quoted(lesson.printedAt(k).value)},
  10: {kind: 'visits', mistake: '1,3', answer: k => lesson.printedAt(k).visits.join(',')},
  11: {kind: 'value', mistake: 'B', answer: k => quoted(lesson.printedAt(k).value)},
  12: {kind: 'stale', mistake: '3', answer: k => String(lesson.heapAt(k - 1).count)},
  13: {kind: 'value', mistake: 'C', answer: k => quoted(lesson.printedAt(k).value)},
  14: {kind: 'count-root', mistake: '0 ""', answer: k => `${lesson.heapAt(k).count} ${quoted(lesson.heapAt(k).slots[0])}`},
  15: {kind: 'value', mistake: '""', answer: k => quoted(lesson.printedAt(k).value)},
};

const lessonQuestion = k => {
  const before = readConsole(lesson.consoleText(k - 1));
  const after = readConsole(lesson.consoleText(k));
  return chooseQuestion(lessonOperation(after.statement), before, after);
};

test('every step after the first asks what teaches most there, with its answer and a typical mistake', () => {
  assert.equal(Object.keys(Lesson).length, lesson.steps - 1);
  for (const [step, want] of Object.entries(Lesson)) {
    const k = Number(step);
    const question = lessonQuestion(k);
    assert.equal(question.kind, want.kind, `step ${k}`);
    assert.equal(question.answer, want.answer(k), `step ${k}`);
    assert.ok(question.choices.includes(question.answer), `step ${k}: the answer offered`);
    assert.ok(question.choices.includes(want.mistake), `step ${k}: the mistake ${want.mistake} offered`);
    assert.equal(new Set(question.choices).size, question.choices.length, `step ${k}: no choice twice`);
    assert.ok(question.choices.length >= 2 && question.choices.length <= 9, `step ${k}`);
  }
});

test('the figures the lesson asks for: where "B" ends, the sift-down, the emptied heap, a failed removal', () => {
  assert.deepEqual([lessonQuestion(6).answer, lessonQuestion(6).slots], ['1', [1]]);
  assert.deepEqual([lessonQuestion(10).answer, lessonQuestion(10).slots], ['1,2', [1, 2]]);
  assert.deepEqual(lessonQuestion(10).choices.slice().sort(), ['1', '1,2', '1,3']);
  assert.equal(lessonQuestion(14).answer, '0 D');
  assert.deepEqual(lessonQuestion(15).choices.slice().sort(), ['""', 'D']);
  assert.deepEqual(lessonQuestion(12).slots, [2]);
  assert.deepEqual(lessonQuestion(3).slots, []);
});

test('the order of the choices does not give the answer away', () => {
  const firsts = Object.keys(Lesson).map(Number).map(lessonQuestion)
    .filter(q => q.kind === 'value').map(q => q.choices[0] === q.answer);
  assert.ok(firsts.includes(false) && firsts.includes(true), JSON.stringify(firsts));
});

test('the operation a statement names', () => {
  const table = [
    ['k.Ures -- után', {name: 'empty'}],
    ['e:=k.Elso -- után => hibás', {name: 'top'}],
    ['k.HibasE -- után => nem hibás', {name: 'flag'}],
    ["e:='B'; k.Kupacba(e) -- után => 2 elem", {name: 'insert', text: 'B'}],
    ["e:=''; k.Kupacba(e) -- után => 1 elem", {name: 'insert', text: ''}],
    ['e:=k.Kupacbol -- után => kiürült', {name: 'remove'}],
    ['something else', null],
  ];
  for (const [statement, operation] of table) assert.deepEqual(lessonOperation(statement), operation, statement);
});

// A reading as the console gives it, from a heap written here.
function reading({count, error = false, slots, visits = [], value = null}, before = null) {
  const full = [...slots, ...new Array(9 - slots.length).fill('')];
  const previous = before === null ? full : before.slots;
  return {
    step: 0, statement: '', count, error, slots: full, live: full.map((_, i) => i + 1 <= count),
    changed: full.map((text, i) => (text === previous[i] ? 0 : i + 1)).filter(Boolean),
    countBefore: before === null ? count : before.count, errorBefore: before === null ? error : before.error,
    visits, trace: visits.map(slot => ({count, slot})), value, flagRead: null,
  };
}

test('an insertion: a tie stays below its parent, a text rises to the root, a stale twin still counts', () => {
  const heap = reading({count: 2, slots: ['B', 'C']});
  const tie = chooseQuestion({name: 'insert', text: 'B'}, heap, reading({count: 3, slots: ['B', 'C', 'B']}, heap));
  assert.deepEqual([tie.kind, tie.answer, tie.choices], ['slot', '3', ['1', '2', '3', '4']]);
  const five = reading({count: 4, slots: ['B', 'C', 'D', 'E']});
  const root = chooseQuestion({name: 'insert', text: 'A'}, five, reading({count: 5, slots: ['A', 'B', 'D', 'E', 'C']}, five));
  assert.equal(root.answer, '1');
  assert.ok(root.choices.includes('5'), 'the slot it went into before the sift-up');
  const staleTwin = reading({count: 2, slots: ['B', 'C', 'C']});
  const twin = chooseQuestion({name: 'insert', text: 'C'}, staleTwin, reading({count: 3, slots: ['B', 'C', 'C']}, staleTwin));
  assert.equal(twin.answer, '3');
});

test('a failed insertion into a full heap and a failed read ask about the flag; emptying asks the count', () => {
  const nine = ['A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'];
  const full = reading({count: 9, slots: nine});
  const failed = chooseQuestion({name: 'insert', text: 'J'}, full, reading({count: 9, error: true, slots: nine}, full));
  assert.deepEqual([failed.kind, failed.answer], ['flag', 'true']);
  const empty = chooseQuestion({name: 'empty'}, full, reading({count: 0, slots: nine}, full));
  assert.deepEqual([empty.kind, empty.answer], ['count', '0']);
  assert.ok(empty.choices.includes('9') && empty.choices.includes('8'));
  const flagged = reading({count: 0, error: true, slots: []});
  const cleared = chooseQuestion({name: 'flag'}, flagged, reading({count: 0, slots: []}, flagged));
  assert.deepEqual([cleared.kind, cleared.answer], ['flag', 'false']);
});

test('a long sift-down offers its path, stopping early and taking the other child at each slot', () => {
  const heap = reading({count: 5, slots: ['A', 'B', 'C', 'D', 'E']});
  const after = reading({count: 4, slots: ['B', 'D', 'C', 'E', 'E'], visits: [1, 2, 4]}, heap);
  const question = chooseQuestion({name: 'remove'}, heap, after);
  assert.equal(question.kind, 'visits');
  assert.equal(question.answer, '1,2,4');
  assert.deepEqual(question.choices.slice().sort(), ['1', '1,2', '1,2,4', '1,2,5', '1,3']);
});

test('grading, the choices as values and back', () => {
  const question = lessonQuestion(6);
  assert.equal(grade(question, '1'), 'right');
  assert.equal(grade(question, '2'), 'wrong');
  assert.equal(choiceOfText(''), Empty);
  assert.deepEqual(choiceParts('value', Empty), {text: ''});
  assert.deepEqual(choiceParts('value', 'C'), {text: 'C'});
  assert.deepEqual(choiceParts('count-root', '0 ""'), {count: 0, text: ''});
  assert.deepEqual(choiceParts('visits', '1,2'), {visits: [1, 2]});
  assert.deepEqual(choiceParts('flag', 'false'), {flag: false});
  assert.deepEqual(choiceParts('slot', '9'), {slot: 9});
  assert.equal(chooseQuestion({name: 'top'}, null, null), null);
});
