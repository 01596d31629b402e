// What the tests expect to see at each key wait, computed from the
// hand-written transcript (tests/lesson_transcript.txt) alone: the console's
// text, and the heap the panel must draw (count, flag, the nine slots and
// which of them are live). This parses the transcript on its own terms; it
// shares nothing with the page's reading of its console.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const transcriptFile = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests',
  'lesson_transcript.txt');

// The screen lines at each wait, in order: waits[k - 1] holds the lines
// from the start through snapshot k.
export function linesAtEachWait(text = fs.readFileSync(transcriptFile, 'utf8')) {
  const waits = [];
  const lines = [];
  for (const line of text.split('\n')) {
    if (line.startsWith('|')) {
      lines.push(line.slice(1));
    } else if (line.startsWith('= wait ')) {
      if (line !== '= wait ' + (waits.length + 1)) throw new Error(`"${line}" out of order`);
      waits.push(lines.slice());
    } else if (line !== '' && !line.startsWith('#')) {
      throw new Error(`not a screen line, a wait or a comment: "${line}"`);
    }
  }
  return waits;
}

const waits = linesAtEachWait();

// The console's lines through snapshot k.
export function linesAt(k) {
  return waits[k - 1].slice();
}

// The console's text through snapshot k, one line per row.
export function consoleText(k) {
  return waits[k - 1].join('\n');
}

// The heap in snapshot k: its last "Elemszám" line and the nine slot lines
// under it.
export function heapAt(k) {
  const lines = waits[k - 1];
  const statusAt = lines.map(line => line.startsWith('Elemszám:')).lastIndexOf(true);
  const [, count, flag] = /^Elemszám:(\d+),  hibás-e:(\w+)$/.exec(lines[statusAt]);
  const slots = lines.slice(statusAt + 1, statusAt + 10).map((line, i) => {
    const prefix = `${i + 1}.:`;
    if (!line.startsWith(prefix)) throw new Error(`snapshot ${k}: "${line}" is not slot ${i + 1}`);
    return line.slice(prefix.length);
  });
  return {
    count: Number(count),
    error: flag === 'Igen',
    slots,
    states: slots.map((_, i) => (i + 1 <= Number(count) ? 'live' : 'stale')),
  };
}

// What step k printed before its snapshot: the slots its sift-down's trace
// lines name, in order, and the text of its value line (or null).
export function printedAt(k) {
  const lines = waits[k - 1];
  const from = k === 1 ? 0 : waits[k - 2].length;
  const snapshotStart = lines.map(line => line.startsWith('Elemszám:')).lastIndexOf(true) - 2;
  const printed = lines.slice(from, snapshotStart);
  const visits = printed.filter(line => /^n,i:\d+,\d+$/.test(line)).map(line => Number(line.split(',')[2]));
  const value = printed.filter(line => /^e:".*"$/.test(line)).map(line => line.slice(3, -1));
  return {visits, value: value.length === 0 ? null : value[0]};
}

// The slots whose text snapshot k changed (the heap starts with nine empty
// texts).
export function changedAt(k) {
  const before = k === 1 ? new Array(9).fill('') : heapAt(k - 1).slots;
  return heapAt(k).slots.map((text, i) => (text === before[i] ? 0 : i + 1)).filter(slot => slot !== 0);
}

export const steps = waits.length;
