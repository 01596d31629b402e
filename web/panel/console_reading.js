// What the panel knows of the lesson, read from the console's text alone:
// the rows the console shows (scroll-back and window, one line per row), as
// the run's screen holds them. It never asks the program or the heap
// anything.
//
// A snapshot is thirteen rows: the frame, the step's statement, the
// "Elemszám:…,  hibás-e:…" row, the nine slot rows "1.:…" to "9.:…" and the
// frame again. Between two snapshots the step may print sift-down trace
// rows ("n,i:2,1"), a value row ('e:"B"', after an empty row) or the flag
// row ("k.HibasE:TRUE"). Every step ends with one snapshot, and the console
// keeps the whole lesson, so the number of complete snapshots is the step.

export const SlotCount = 9;
export const SnapshotRows = 13;
// A snapshot's first and last rows.
export const Frame = '*'.repeat(79);
const StatusRow = /^Elemszám:(-?\d+),  hibás-e:(Igen|Nem)$/;
const TraceRow = /^n,i:(-?\d+),(-?\d+)$/;
const ValueRow = /^e:"(.*)"$/;
const FlagRow = /^k\.HibasE:(TRUE|FALSE)$/;

// The console's text as rows, without what the row elements may pad
// them with at the end.
export function consoleRows(text) {
  return text.split(/\r?\n/).map(row => row.replace(/\s+$/, ''));
}

function slotRow(row, slot) {
  const prefix = slot + '.:';
  return row.startsWith(prefix) ? row.slice(prefix.length) : null;
}

// The snapshot whose first frame row is rows[at], or null when the
// thirteen rows there are not a whole snapshot.
function snapshotAt(rows, at) {
  if (at + SnapshotRows > rows.length) return null;
  if (rows[at] !== Frame || rows[at + SnapshotRows - 1] !== Frame) return null;
  const status = StatusRow.exec(rows[at + 2]);
  if (status === null) return null;
  const slots = [];
  for (let slot = 1; slot <= SlotCount; slot++) {
    const text = slotRow(rows[at + 2 + slot], slot);
    if (text === null) return null;
    slots.push(text);
  }
  return {
    statement: rows[at + 1].trim(),
    count: Number(status[1]),
    error: status[2] === 'Igen',
    slots,
  };
}

// Whether rows[at] starts a whole snapshot.
export function isSnapshotAt(rows, at) {
  return snapshotAt(rows, at) !== null;
}

// What the step printed before its snapshot: the sift-down's visits, the
// value read and the flag read.
function printedBefore(rows) {
  const printed = {trace: [], value: null, flag: null};
  for (const row of rows) {
    const trace = TraceRow.exec(row);
    const value = ValueRow.exec(row);
    const flag = FlagRow.exec(row);
    if (trace !== null) printed.trace.push({count: Number(trace[1]), slot: Number(trace[2])});
    else if (value !== null) printed.value = value[1];
    else if (flag !== null) printed.flag = flag[1] === 'TRUE';
  }
  return printed;
}

// Every complete snapshot in order, each with what was printed between
// it and the one before.
function snapshots(rows) {
  const found = [];
  let after = 0;
  for (let at = 0; at < rows.length;) {
    const snapshot = snapshotAt(rows, at);
    if (snapshot === null) {
      at++;
      continue;
    }
    found.push({...snapshot, printed: printedBefore(rows.slice(after, at))});
    at += SnapshotRows;
    after = at;
  }
  return found;
}

// A heap as it stands before the first step: nine empty slots.
const ZeroFilled = {count: 0, error: false, slots: new Array(SlotCount).fill('')};

// The panel's state for the console's text, or null before the first
// snapshot is complete.
//   step       the number of complete snapshots (1 to 15 in the lesson)
//   statement  the step's statement, as its snapshot's second row says
//   count, error, slots   the snapshot (slots[0] is slot 1)
//   live       for each slot, whether it lies within the count
//   changed    the slots (1 to 9) whose text differs from the previous
//              snapshot's, in order
//   countBefore, errorBefore   the previous snapshot's count and flag
//   visits     the slots the sift-down wrote a trace row for, in order
//   trace      those rows as {count, slot}
//   value      the text a reading step printed, or null
//   flagRead   what the flag row printed (true, false) or null
export function readConsole(text) {
  const all = snapshots(consoleRows(text));
  if (all.length === 0) return null;
  const last = all[all.length - 1];
  const before = all.length > 1 ? all[all.length - 2] : ZeroFilled;
  const changed = [];
  last.slots.forEach((slotText, i) => {
    if (slotText !== before.slots[i]) changed.push(i + 1);
  });
  return {
    step: all.length,
    statement: last.statement,
    count: last.count,
    error: last.error,
    slots: last.slots,
    live: last.slots.map((_, i) => i + 1 <= last.count),
    changed,
    countBefore: before.count,
    errorBefore: before.error,
    visits: last.printed.trace.map(row => row.slot),
    trace: last.printed.trace,
    value: last.printed.value,
    flagRead: last.printed.flag,
  };
}
