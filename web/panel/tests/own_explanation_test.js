// The own heap's explanations, generated from the console alone: a heap
// model written here from the heap's rules plays the operations and writes
// the console the playground would (snapshots, trace rows, value and flag
// rows, rows longer than 80 columns running on), and records what each
// operation did (each swap, each sift-down visit, the child chosen and
// why). The explanation read from that console must name exactly those
// facts, in order.
//
// Usage: node --test web/panel/tests/
import test from 'node:test';
import assert from 'node:assert/strict';
import {readOwnConsole, explainOperation} from '../own_explanation.js';
import {readConsole} from '../console_reading.js';

// Code page 852's bytes of the few accented letters the cases use.
const Cp852 = {'á': 0xA0, 'é': 0x82, 'ö': 0x94, 'ű': 0xFB, 'É': 0x90};
const bytes = text => [...text].map(c => Cp852[c] ?? c.charCodeAt(0));
function compare(a, b) {
  const x = bytes(a);
  const y = bytes(b);
  for (let i = 0; i < Math.min(x.length, y.length); i++) if (x[i] !== y[i]) return x[i] - y[i];
  return x.length - y.length;
}
const q = text => ({code: text});

// The heap and the console the playground writes, 80 columns wide.
class Model {
  constructor() {
    this.slots = new Array(10).fill('');
    this.n = 0;
    this.flag = false;
    this.holder = '';
    this.rows = [];
    this.snapshot('k -- kezdet');
    this.line('> help');
  }

  line(text) {
    if (text.length === 0) { this.rows.push(''); return; }
    for (let at = 0; at < text.length; at += 80) this.rows.push(text.slice(at, at + 80));
    if (text.length % 80 === 0) this.rows.push('');  // the line end after a full row
  }

  snapshot(message) {
    const frame = '*'.repeat(79);
    this.line(frame);
    this.line(message.padStart(40 + Math.floor(message.length / 2)));
    this.line(`Elemszám:${this.n},  hibás-e:${this.flag ? 'Igen' : 'Nem'}`);
    for (let s = 1; s <= 9; s++) this.line(`${s}.:${this.slots[s]}`);
    this.line(frame);
  }

  insert(text) {
    this.line('> parancs: b, szöveg: ' + text);
    const facts = [];
    if (this.n === 9) {
      this.flag = true;
      const message = `e:='${text}'; k.Kupacba(e) -- után => hibás`;
      facts.push(['insertFull', message.length <= 255 ? q(text) : null], ['flagStays']);
      this.snapshot(message.slice(0, 255));
      return facts;
    }
    let i = ++this.n;
    this.slots[i] = text;
    facts.push(['insertPlaced', q(text), i]);
    while (i > 1 && compare(this.slots[i], this.slots[i >> 1]) < 0) {
      const parent = this.slots[i >> 1];
      facts.push(['insertSwap', q(text), q(parent), i, i >> 1]);
      [this.slots[i], this.slots[i >> 1]] = [parent, text];
      i >>= 1;
    }
    if (i === 1) facts.push(['insertTop', q(text)]);
    else facts.push(['insertStays', q(text), q(this.slots[i >> 1]), i >> 1, this.slots[i >> 1] === text]);
    this.snapshot(`e:='${text}'; k.Kupacba(e) -- után => ${this.n} elem`.slice(0, 255));
    return facts;
  }

  remove() {
    this.line('> parancs: k');
    const facts = [];
    let outcome;
    if (this.n === 0) {
      this.flag = true;
      facts.push(['removeFailed', q(this.holder)], ['flagStays']);
      outcome = 'hibás';
    } else {
      const last = this.n;
      const moved = this.slots[last];
      this.holder = this.slots[1];
      facts.push(['removeTop', q(this.holder)]);
      this.slots[1] = moved;
      this.n--;
      if (this.n === 0) {
        facts.push(['removeEmptied', q(moved)]);
        outcome = 'kiürült';
      } else {
        facts.push(['removeLast', q(moved), last]);
        for (let i = 1; ;) {
          const row = `n,i:${this.n},${i}`;
          this.line(row);
          facts.push(['siftVisit', row, i]);
          const l = 2 * i;
          const r = l + 1;
          if (l > this.n) { facts.push(['siftNoChild', i, this.n]); break; }
          let c;
          if (r > this.n) { c = l; facts.push(['siftOnlyLeft', l, q(this.slots[l])]); }
          else if (this.slots[l] === this.slots[r]) { c = r; facts.push(['siftTie', r, q(this.slots[r])]); }
          else {
            c = compare(this.slots[l], this.slots[r]) < 0 ? l : r;
            facts.push(['siftSmaller', c, q(this.slots[c]), c === l ? r : l, q(this.slots[c === l ? r : l])]);
          }
          if (compare(this.slots[i], this.slots[c]) > 0) {
            facts.push(['siftSwap', q(moved), q(this.slots[c]), c]);
            [this.slots[i], this.slots[c]] = [this.slots[c], this.slots[i]];
            i = c;
          } else {
            facts.push(['siftStays', q(moved), q(this.slots[c])]);
            break;
          }
        }
        facts.push(['staleSlot', last, q(this.slots[last])]);
        outcome = `${this.n} elem`;
      }
    }
    this.line('');
    this.line(`e:"${this.holder}"`);
    this.snapshot(`e:=k.Kupacbol -- után => ${outcome}`);
    return facts;
  }

  top() {
    this.line('> parancs: e');
    const failed = this.n === 0;
    if (failed) this.flag = true;
    else this.holder = this.slots[1];
    this.line('');
    this.line(`e:"${this.holder}"`);
    this.snapshot('e:=k.Elso -- után' + (failed ? ' => hibás' : ''));
    return failed ? [['topFailed', q(this.holder)], ['flagStays']] : [['topRead', q(this.holder)]];
  }

  flagRead() {
    this.line('> parancs: h');
    const was = this.flag;
    this.flag = false;
    this.line('');
    this.line(`k.HibasE:${was ? 'TRUE' : 'FALSE'}`);
    this.snapshot('k.HibasE -- után => nem hibás');
    return [['flagRead', was]];
  }

  empty() {
    this.line('> parancs: u');
    const count = this.n;
    this.n = 0;
    this.flag = false;
    this.snapshot('k.Ures -- után');
    return [['emptied', count]];
  }

  text() {
    return [...this.rows, '> parancs (b k e h u v):'].join('\n');
  }
}

// Words that record which sentence was asked for, with what.
const recording = new Proxy({}, {get: (_, name) => (...args) => [{said: [name, ...args]}]});
const said = paragraphs => paragraphs.flat().filter(part => part && part.said).map(part => part.said);

function play(commands) {
  const model = new Model();
  assert.deepEqual(said(explainOperation(readOwnConsole(model.text()), recording, compare)), [['start']]);
  for (const command of commands) {
    const facts = command.startsWith('b') ? model.insert(command.slice(1))
      : {k: () => model.remove(), e: () => model.top(), h: () => model.flagRead(), u: () => model.empty()}[command]();
    const read = readOwnConsole(model.text());
    assert.deepEqual(said(explainOperation(read, recording, compare)), facts, `after ${command.slice(0, 40)}`);
    assert.deepEqual(read.reading.slots, model.slots.slice(1), 'the slots read');
    assert.equal(read.reading.count, model.n);
  }
}

const long = (c, n) => c.repeat(n);

const Cases = [
  ['the lesson’s fifteen operations', ['u', 'e', 'h', 'bC', 'e', 'bB', 'e', 'bD', 'e', 'k', 'e', 'k', 'e', 'k', 'k']],
  ['a full heap and a tenth insertion, then the flag', ['bI', 'bH', 'bG', 'bF', 'bE', 'bD', 'bC', 'bB', 'bA', 'bZ', 'h', 'h']],
  ['equal texts and a tie between two children', ['bA', 'bB', 'bB', 'bC', 'k', 'bA', 'bA', 'bA', 'bA', 'k', 'k']],
  ['"A" before "AB", "Z" before "a"', ['ba', 'bAB', 'bZ', 'bA', 'k', 'k', 'k', 'k']],
  ['accented texts by their code-page bytes', ['bű', 'bö', 'bá', 'bÉ', 'bz', 'k', 'k', 'k', 'k', 'k']],
  ['an empty heap: removal, top and Ures fail or empty', ['k', 'e', 'h', 'b', 'bx', 'u', 'k', 'e']],
  ['texts of 255 bytes run over rows', [`b${long('x', 255)}`, `b${long('w', 77)}`, `b${long('v', 160)}`, 'k', 'k', 'bI', 'bH', 'bG', 'bF', 'bE', 'bD', 'bC', `b${long('a', 255)}`]],
  ['markup-like texts', ['b<b>&amp;', 'b"\'', 'b</p>', 'k']],
];

for (const [name, commands] of Cases) test(name, () => play(commands));

test('a console with no snapshot yet has nothing to explain', () => {
  assert.deepEqual(explainOperation(readOwnConsole('> Saját kupac'), recording, compare), []);
  assert.equal(readConsole('> x'), null);
});
