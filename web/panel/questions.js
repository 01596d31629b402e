// The question asked before a step when the student predicts: chosen from
// the operation about to run and two readings of the console
// (console_reading.js), the one shown now and the one the program shows
// after the step. The right answer is always read from the second reading,
// the program's own next snapshot; the wrong choices are the mistakes
// students make, built from the first reading and the operation.
//
// An operation: {name, text}, name one of insert, remove, top, flag, empty
// (text: what an insertion inserts).
//
// A question: {kind, operation, choices, answer, slots}
//   kind     slot (where an inserted text ends), value (the text `e` shows),
//            flag (whether the error flag is set after the step), count (the
//            count after it), visits (the slots the sift-down visits, in
//            order), stale (the slot that goes stale), count-root (the count
//            and slot 1's text after a removal that empties the heap)
//   choices  the choices' values, as the page's data-choice gives them:
//            slot numbers "1" to "9", texts (the empty text as '""'),
//            "true" / "false", numbers, visits as "1,2", count-root as
//            '0 "D"'
//   answer   the right choice's value
//   slots    the slots the question is about, marked when the step is shown

import {SlotCount} from './console_reading.js';

export const Empty = '""';

// A text as a choice's value: the empty text as the two quotes.
export function choiceOfText(text) {
  return text === '' ? Empty : text;
}

// The operation a statement of the lesson's console names, as its snapshot
// shows it ("e:='B'; k.Kupacba(e) -- után => 2 elem").
export function lessonOperation(statement) {
  if (/k\.Kupacba\(e\)/.test(statement)) return {name: 'insert', text: /e:='([^']*)'/.exec(statement)?.[1] ?? ''};
  if (/k\.Kupacbol/.test(statement)) return {name: 'remove'};
  if (/k\.Elso/.test(statement)) return {name: 'top'};
  if (/k\.HibasE/.test(statement)) return {name: 'flag'};
  if (/k\.Ures/.test(statement)) return {name: 'empty'};
  return null;
}

// The slots an element inserted at slot n passes on its way up: n, its
// parent, and so on to slot 1.
function pathUp(slot) {
  const path = [];
  for (let at = slot; at >= 1; at = Math.floor(at / 2)) path.push(at);
  return path;
}

const range = (from, to) => Array.from({length: Math.max(0, to - from + 1)}, (_, i) => from + i);
const unique = values => [...new Set(values)];

// Where the inserted text ended: the sift-up wrote it into the highest slot
// on its way that changed (a swap always changes the slot it rises into),
// or left it in the slot after the heap.
function insertedSlot(before, after) {
  const path = pathUp(after.count);
  const risen = path.filter(slot => after.slots[slot - 1] !== before.slots[slot - 1]).pop();
  return risen ?? after.count;
}

// The question that teaches most about this step, or null when the step
// cannot be asked about (no reading after it).
export function chooseQuestion(operation, before, after) {
  if (operation === null || after === null || before === null) return null;
  const failed = after.error && !before.error;
  switch (operation.name) {
    case 'insert': return failed ? flagQuestion(operation, after) : slotQuestion(operation, before, after);
    case 'top': return failed ? flagQuestion(operation, after) : valueQuestion(operation, before, after);
    case 'remove':
      if (failed) return valueQuestion(operation, before, after);
      if (after.count === 0) return countRootQuestion(operation, before, after);
      if (after.visits.length >= 2) return visitsQuestion(operation, before, after);
      return staleQuestion(operation, before, after);
    case 'flag': return flagQuestion(operation, after);
    case 'empty': return countQuestion(operation, before, after);
    default: return null;
  }
}

// The choices in `order`, or, without one, in an order that does not give
// the answer away: sorted, then turned round by a number taken from the
// choices themselves (sorted texts would put the top of the heap first).
function question(kind, operation, answer, wrong, slots, order = null) {
  const choices = unique([answer, ...wrong]);
  if (order !== null) return {kind, operation, choices: choices.sort(order), answer, slots};
  choices.sort();
  const turn = [...choices.join('|')].reduce((sum, c) => sum + c.codePointAt(0), 0) % choices.length;
  return {kind, operation, choices: [...choices.slice(turn), ...choices.slice(0, turn)], answer, slots};
}

const byNumber = (a, b) => Number(a) - Number(b);

// Slots 1 to the one after the heap: the slot the text first goes into
// (before the sift-up) and the slots above it are the mistakes.
function slotQuestion(operation, before, after) {
  const answer = String(insertedSlot(before, after));
  const wrong = range(1, Math.min(SlotCount, after.count + 1)).map(String);
  return question('slot', operation, answer, wrong, [Number(answer)], byNumber);
}

// The text `e` shows: the mistakes are the empty text the holder started
// with, the text read or removed before, and the other texts of the heap.
function valueQuestion(operation, before, after) {
  const answer = choiceOfText(after.value ?? '');
  const others = before.slots.filter((_, i) => before.live[i]).map(choiceOfText);
  const wrong = [Empty, ...(before.value === null ? [] : [choiceOfText(before.value)]), ...others];
  return question('value', operation, answer, wrong, after.error ? [] : [1]);
}

// Whether the flag is set after the step: "a success clears it", "reading
// it leaves it set".
function flagQuestion(operation, after) {
  return question('flag', operation, String(after.error), ['true', 'false'], [], (a, b) => (a < b ? 1 : -1));
}

function countQuestion(operation, before, after) {
  const near = [before.count - 1, before.count, before.count + 1, 0].filter(n => n >= 0 && n <= SlotCount);
  return question('count', operation, String(after.count), near.map(String), [], byNumber);
}

// The sift-down's path: stopping too early (a prefix of it) and going to
// the other child at some slot are the mistakes.
function visitsQuestion(operation, before, after) {
  const visits = after.visits;
  const wrong = [];
  for (let i = 1; i < visits.length; i++) {
    wrong.push(visits.slice(0, i));
    wrong.push([...visits.slice(0, i), visits[i] ^ 1]);
  }
  const choices = wrong.filter(path => path[path.length - 1] <= SlotCount).map(path => path.join(','));
  return question('visits', operation, visits.join(','), choices, visits);
}

// The slot that leaves the heap: the mistakes are the removed top's slot
// and a slot already stale.
function staleQuestion(operation, before, after) {
  const gone = range(1, SlotCount).filter(slot => before.live[slot - 1] && !after.live[slot - 1]);
  const answer = String(gone[0] ?? after.count + 1);
  const wrong = range(1, Math.min(SlotCount, before.count + 1)).map(String);
  return question('stale', operation, answer, wrong, [Number(answer)], byNumber);
}

export function countRootChoice(count, text) {
  return `${count} ${choiceOfText(text)}`;
}

// After the last removal: the mistakes are "the removal clears the slot"
// and "the count stays until the slot is cleared".
function countRootQuestion(operation, before, after) {
  const answer = countRootChoice(after.count, after.slots[0]);
  const wrong = [countRootChoice(after.count, ''), countRootChoice(before.count, before.slots[0])];
  return question('count-root', operation, answer, wrong, [1]);
}

// The verdict on a choice: 'right' or 'wrong'.
export function grade(question, choice) {
  return choice === question.answer ? 'right' : 'wrong';
}

// A choice's value in parts for its label: {slot}, {text}, {flag},
// {count}, {visits}, or {count, text}.
export function choiceParts(kind, value) {
  const text = v => (v === Empty ? '' : v);
  switch (kind) {
    case 'slot': case 'stale': return {slot: Number(value)};
    case 'value': return {text: text(value)};
    case 'flag': return {flag: value === 'true'};
    case 'count': return {count: Number(value)};
    case 'visits': return {visits: value.split(',').map(Number)};
    case 'count-root': {
      const space = value.indexOf(' ');
      return {count: Number(value.slice(0, space)), text: text(value.slice(space + 1))};
    }
    default: return {};
  }
}
