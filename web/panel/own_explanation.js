// The student's own heap on the panel: the playground's console read as the
// lesson's is (console_reading.js), and each operation explained from what
// the console shows: the snapshot before it, the one after, and what was
// printed between (trace rows, the value row, the flag row).
//
// The playground writes texts of up to 255 bytes, so a row of the console
// may run on over the 80-column row's edge: a full row goes on in the next.

import {readConsole, isSnapshotAt, SnapshotRows} from './console_reading.js';

const Columns = 80;

// The console's text with every row that ran over the edge joined to its
// continuation: one row a line the program wrote.
function lines(text) {
  const rows = text.split(/\r?\n/);
  const joined = [];
  for (let i = 0; i < rows.length; i++) {
    let row = rows[i];
    for (let piece = row; piece.length === Columns && i + 1 < rows.length;) {
      piece = rows[++i];
      row += piece;
    }
    joined.push(row.replace(/\s+$/, ''));
  }
  return joined;
}

// The reading of the console (as readConsole's), and of the console as it
// stood before the last snapshot (`previous`; null for the first one).
export function readOwnConsole(text) {
  const rows = lines(text);
  const reading = readConsole(rows.join('\n'));
  if (reading === null) return {reading: null, previous: null};
  let at = rows.length - SnapshotRows;
  while (at >= 0 && !isSnapshotAt(rows, at)) at--;
  return {reading, previous: readConsole(rows.slice(0, at).join('\n'))};
}

// The operation a snapshot's statement names.
export function operationOf(statement) {
  if (statement.startsWith("e:='")) return 'insert';
  if (statement.startsWith('e:=k.Kupacbol')) return 'remove';
  if (statement.startsWith('e:=k.Elso')) return 'top';
  if (statement.startsWith('k.HibasE')) return 'flag';
  if (statement.startsWith('k.Ures')) return 'empty';
  return 'start';
}

const InsertEnd = "'; k.Kupacba(e)";

// A text of the heap, as a part of a sentence: the page shows it as typed.
const quoted = text => ({code: text});

// The explanation of the last operation the console shows, as paragraphs,
// each a list of parts: a string in the page's language (its `…` are the
// program's texts) or {code: text}, a text of the heap. `words`: the
// language's own-heap texts; `compare`: the byte order of two texts.
export function explainOperation({reading, previous}, words, compare) {
  if (reading === null) return [];
  const op = operationOf(reading.statement);
  if (op === 'start' || previous === null) return [words.start()];
  const explain = {insert, remove, top, flag, empty}[op];
  return explain(previous, reading, words, compare);
}

function insert(before, after, words) {
  if (before.count === after.count) {
    const end = after.statement.lastIndexOf(InsertEnd);
    const text = end < 0 ? null : quoted(after.statement.slice("e:='".length, end));
    return [words.insertFull(text), words.flagStays()];
  }
  const path = [];
  for (let slot = after.count; slot >= 1; slot = Math.floor(slot / 2)) path.push(slot);
  // The text rises to the highest slot of the path that changed (it is
  // smaller than the parent whose place it took); nothing above it moves.
  // A slot on the way may look unchanged: an equal text moved down into it.
  let swaps = 0;
  for (let j = 1; j < path.length; j++) {
    if (after.slots[path[j] - 1] !== before.slots[path[j] - 1]) swaps = j;
  }
  const text = after.slots[path[swaps] - 1];
  const paragraphs = [words.insertPlaced(quoted(text), path[0])];
  for (let j = 0; j < swaps; j++) {
    paragraphs.push(words.insertSwap(quoted(text), quoted(before.slots[path[j + 1] - 1]), path[j], path[j + 1]));
  }
  const at = path[swaps];
  if (at === 1) {
    paragraphs.push(words.insertTop(quoted(text)));
  } else {
    const parent = Math.floor(at / 2);
    const parentText = after.slots[parent - 1];
    paragraphs.push(words.insertStays(quoted(text), quoted(parentText), parent, parentText === text));
  }
  return paragraphs;
}

function remove(before, after, words, compare) {
  if (before.count === 0) return [words.removeFailed(quoted(after.value ?? '')), words.flagStays()];
  const last = before.count;
  const moved = before.slots[last - 1];
  const paragraphs = [words.removeTop(quoted(before.slots[0]))];
  if (last === 1) return [...paragraphs, words.removeEmptied(quoted(moved))];
  paragraphs.push(words.removeLast(quoted(moved), last));
  const count = after.count;
  after.trace.forEach((row, i) => {
    const slot = row.slot;
    const parts = [...words.siftVisit(`n,i:${row.count},${row.slot}`, slot)];
    const left = 2 * slot;
    const right = left + 1;
    if (left > count) {
      parts.push(' ', ...words.siftNoChild(slot, count));
      paragraphs.push(parts);
      return;
    }
    // The children still hold their texts from before: the sift-down has
    // not reached them yet.
    const textOf = child => before.slots[child - 1];
    let child;
    if (right > count) {
      child = left;
      parts.push(' ', ...words.siftOnlyLeft(left, quoted(textOf(left))));
    } else if (textOf(left) === textOf(right)) {
      child = right;
      parts.push(' ', ...words.siftTie(right, quoted(textOf(right))));
    } else {
      child = i + 1 < after.trace.length ? after.trace[i + 1].slot : (compare(textOf(left), textOf(right)) < 0 ? left : right);
      const other = child === left ? right : left;
      parts.push(' ', ...words.siftSmaller(child, quoted(textOf(child)), other, quoted(textOf(other))));
    }
    if (i + 1 < after.trace.length) parts.push(' ', ...words.siftSwap(quoted(moved), quoted(textOf(child)), child));
    else parts.push(' ', ...words.siftStays(quoted(moved), quoted(textOf(child))));
    paragraphs.push(parts);
  });
  paragraphs.push(words.staleSlot(last, quoted(after.slots[last - 1])));
  return paragraphs;
}

function top(before, after, words) {
  if (before.count === 0) return [words.topFailed(quoted(after.value ?? '')), words.flagStays()];
  return [words.topRead(quoted(after.value ?? ''))];
}

function flag(before, after, words) {
  return [words.flagRead(after.flagRead === true)];
}

function empty(before, after, words) {
  return [words.emptied(before.count)];
}
