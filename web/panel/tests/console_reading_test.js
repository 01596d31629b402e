// The panel's reading of the console against the hand-written transcript,
// at every key wait of the lesson, and against consoles caught half-way.
//
// Usage: node --test web/panel/tests/
import test from 'node:test';
import assert from 'node:assert/strict';
import {readConsole} from '../console_reading.js';
import * as lesson from '../../tests/lesson_expectation.js';

// The lesson, step by step, as a teacher reads it off the console: the
// statement, the count and flag, slots 1 to 3 (4 to 9 stay empty), the slots
// whose text changed, the slots the sift-down visited, the value printed
// and the flag printed.
const Steps = [
  [1, 'k.Ures -- után', 0, false, ['', '', ''], [], [], null, null],
  [2, 'e:=k.Elso -- után => hibás', 0, true, ['', '', ''], [], [], '', null],
  [3, 'k.HibasE -- után => nem hibás', 0, false, ['', '', ''], [], [], null, true],
  [4, "e:='C'; k.Kupacba(e) -- után => 1 elem", 1, false, ['C', '', ''], [1], [], null, null],
  [5, 'e:=k.Elso -- után', 1, false, ['C', '', ''], [], [], 'C', null],
  [6, "e:='B'; k.Kupacba(e) -- után => 2 elem", 2, false, ['B', 'C', ''], [1, 2], [], null, null],
  [7, 'e:=k.Elso -- után', 2, false, ['B', 'C', ''], [], [], 'B', null],
  [8, "e:='D'; k.Kupacba(e) -- után => 3 elem", 3, false, ['B', 'C', 'D'], [3], [], null, null],
  [9, 'e:=k.Elso -- után', 3, false, ['B', 'C', 'D'], [], [], 'B', null],
  [10, 'e:=k.Kupacbol -- után => 2 elem', 2, false, ['C', 'D', 'D'], [1, 2], [1, 2], 'B', null],
  [11, 'e:=k.Elso -- után', 2, false, ['C', 'D', 'D'], [], [], 'C', null],
  [12, 'e:=k.Kupacbol -- után => 1 elem', 1, false, ['D', 'D', 'D'], [1], [1], 'C', null],
  [13, 'e:=k.Elso -- után', 1, false, ['D', 'D', 'D'], [], [], 'D', null],
  [14, 'e:=k.Kupacbol -- után => kiürült', 0, false, ['D', 'D', 'D'], [], [], 'D', null],
  [15, 'e:=k.Kupacbol -- után => hibás', 0, true, ['D', 'D', 'D'], [], [], 'D', null],
];

const Empty6 = ['', '', '', '', '', ''];

function expectedReading([step, statement, count, error, first3, changed, visits, value, flagRead]) {
  return {step, statement, count, error, slots: [...first3, ...Empty6], changed, visits, value, flagRead};
}

function essentials(reading) {
  const {step, statement, count, error, slots, changed, visits, value, flagRead} = reading;
  return {step, statement, count, error, slots, changed, visits, value, flagRead};
}

test('the transcript has the fifteen steps of the table', () => {
  assert.equal(lesson.steps, Steps.length);
});

for (const row of Steps) {
  const step = row[0];
  test(`step ${step}: the reading of the console`, () => {
    const reading = readConsole(lesson.consoleText(step));
    assert.deepEqual(essentials(reading), expectedReading(row));
    assert.deepEqual(reading.live, reading.slots.map((_, i) => i < row[2]));
    if (step > 1) {
      assert.equal(reading.countBefore, Steps[step - 2][2]);
      assert.equal(reading.errorBefore, Steps[step - 2][3]);
    }
  });

  test(`step ${step}: the tests' own expectation agrees with the table`, () => {
    const heap = lesson.heapAt(step);
    assert.deepEqual(heap.slots, [...row[4], ...Empty6]);
    assert.equal(heap.count, row[2]);
    assert.equal(heap.error, row[3]);
    assert.deepEqual(lesson.changedAt(step), row[5]);
    assert.deepEqual(lesson.printedAt(step), {visits: row[6], value: row[7]});
  });
}

test('rows padded to 80 columns and the window\'s empty rows below read the same', () => {
  for (const row of Steps) {
    const padded = lesson.consoleText(row[0]).split('\n').map(line => line.padEnd(80, ' '));
    const text = [...padded, ...new Array(24).fill(' '.repeat(80))].join('\n');
    assert.deepEqual(essentials(readConsole(text)), expectedReading(row), `step ${row[0]}`);
  }
});

test('CR LF row ends read the same', () => {
  assert.deepEqual(essentials(readConsole(lesson.consoleText(10).replace(/\n/g, '\r\n'))),
    expectedReading(Steps[9]));
});

test('before the first snapshot is complete there is nothing to read', () => {
  const rows = lesson.consoleText(1).split('\n');
  for (let cut = 0; cut < rows.length; cut++) {
    assert.equal(readConsole(rows.slice(0, cut).join('\n')), null, `${cut} rows`);
  }
});

test('a console caught while a step draws reads as the step before, whatever has come of the next', () => {
  for (const row of Steps.slice(0, -1)) {
    const step = row[0];
    const done = lesson.consoleText(step).split('\n');
    const next = lesson.consoleText(step + 1).split('\n');
    for (let cut = done.length; cut < next.length; cut++) {
      assert.deepEqual(essentials(readConsole(next.slice(0, cut).join('\n'))), expectedReading(row),
        `step ${step} with ${cut - done.length} rows of the next`);
    }
  }
});

test('a snapshot missing a slot row, or with its rows out of order, is not a snapshot', () => {
  const rows = lesson.consoleText(4).split('\n');
  const slot5 = rows.lastIndexOf('5.:');
  const withoutSlot5 = rows.filter((_, i) => i !== slot5);
  assert.equal(readConsole(withoutSlot5.join('\n')).step, 3);
  const swapped = rows.slice();
  [swapped[slot5], swapped[slot5 + 1]] = [swapped[slot5 + 1], swapped[slot5]];
  assert.equal(readConsole(swapped.join('\n')).step, 3);
  const noFrame = rows.slice(0, -1).concat(['*'.repeat(78)]);
  assert.equal(readConsole(noFrame.join('\n')).step, 3);
});

test('a value row with quotes inside and a longer sift-down are read whole', () => {
  const frame = '*'.repeat(79);
  const snapshot = (statement, count, slots) => [frame, '   ' + statement, `Elemszám:${count},  hibás-e:Nem`,
    ...slots.map((text, i) => `${i + 1}.:${text}`), frame];
  const text = [
    ...snapshot('first', 5, ['A', 'B', 'C', 'D', 'E', '', '', '', '']),
    'n,i:4,1', 'n,i:4,2', 'n,i:4,4', '', 'e:"say "A""',
    ...snapshot('second', 4, ['B', 'D', 'C', 'E', 'E', '', '', '', '']),
  ].join('\n');
  const reading = readConsole(text);
  assert.equal(reading.step, 2);
  assert.equal(reading.statement, 'second');
  assert.deepEqual(reading.visits, [1, 2, 4]);
  assert.deepEqual(reading.trace, [{count: 4, slot: 1}, {count: 4, slot: 2}, {count: 4, slot: 4}]);
  assert.equal(reading.value, 'say "A"');
  assert.deepEqual(reading.changed, [1, 2, 4]);
  assert.deepEqual(reading.live, [true, true, true, true, false, false, false, false, false]);
});
