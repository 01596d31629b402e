// The student's own heap (#own), in one browser engine, opened from file://.
// A heap model written here from the heap's rules says, after every
// operation, what the console's last snapshot and the rows printed before
// it must be, and what the panel's tree, count, flag and value must show;
// the operations go in through the buttons, the text field's Enter and
// keys typed in the console. Also: the address follows the operations and
// opens the same console and panel; a damaged address opens the empty heap
// and says so; Undo; a text with <, >, & and quotes shown as typed in the
// console, tree, array, explanation and address; the explanations of an
// insertion with swaps, a removal with a two-child choice and a failure in
// English and Hungarian; a character code page 852 lacks is named; axe-core
// clean; a phone's layout.
//
// Usage: node own_heap_test.js [ENGINE]   (chromium, firefox or webkit)
import test from 'node:test';
import assert from 'node:assert/strict';
import {pageUrl, launch} from './browser.js';
import {accessibilityViolations} from './accessibility.js';

const engine = process.argv[2] || 'chromium';
const Frame = '*'.repeat(79);
const Prompt = '> parancs (b k e h u v):';

// The heap as the rules say, and what the playground prints for each
// operation: the rows before the snapshot and the snapshot's rows.
class Heap {
  constructor() {
    this.slots = new Array(10).fill('');
    this.n = 0;
    this.flag = false;
    this.holder = '';
    this.printed = [];
    this.message = 'k -- kezdet';
    this.value = null;
  }

  // Texts of ASCII letters and signs only: their bytes are their codes.
  static less(a, b) { return a < b; }

  insert(text) {
    this.printed = [];
    this.value = null;
    if (this.n === 9) {
      this.flag = true;
      this.message = `e:='${text}'; k.Kupacba(e) -- után => hibás`;
      return;
    }
    let i = ++this.n;
    this.slots[i] = text;
    while (i > 1 && Heap.less(this.slots[i], this.slots[i >> 1])) {
      [this.slots[i], this.slots[i >> 1]] = [this.slots[i >> 1], this.slots[i]];
      i >>= 1;
    }
    this.message = `e:='${text}'; k.Kupacba(e) -- után => ${this.n} elem`;
  }

  remove() {
    this.printed = [];
    let outcome = 'hibás';
    if (this.n === 0) {
      this.flag = true;
    } else {
      this.holder = this.slots[1];
      this.slots[1] = this.slots[this.n--];
      for (let i = 1; this.n > 0;) {
        this.printed.push(`n,i:${this.n},${i}`);
        const l = 2 * i;
        if (l > this.n) break;
        const c = l + 1 <= this.n && !Heap.less(this.slots[l], this.slots[l + 1]) ? l + 1 : l;
        if (!Heap.less(this.slots[c], this.slots[i])) break;
        [this.slots[i], this.slots[c]] = [this.slots[c], this.slots[i]];
        i = c;
      }
      outcome = this.n === 0 ? 'kiürült' : `${this.n} elem`;
    }
    this.printed.push('', `e:"${this.holder}"`);
    this.value = this.holder;
    this.message = `e:=k.Kupacbol -- után => ${outcome}`;
  }

  top() {
    const failed = this.n === 0;
    if (failed) this.flag = true;
    else this.holder = this.slots[1];
    this.printed = ['', `e:"${this.holder}"`];
    this.value = this.holder;
    this.message = 'e:=k.Elso -- után' + (failed ? ' => hibás' : '');
  }

  readFlag() {
    this.printed = ['', `k.HibasE:${this.flag ? 'TRUE' : 'FALSE'}`];
    this.flag = false;
    this.value = null;
    this.message = 'k.HibasE -- után => nem hibás';
  }

  empty() {
    this.n = 0;
    this.flag = false;
    this.printed = [];
    this.value = null;
    this.message = 'k.Ures -- után';
  }

  apply(command) {
    if (command.startsWith('b')) this.insert(command.slice(1));
    else ({k: () => this.remove(), e: () => this.top(), h: () => this.readFlag(), u: () => this.empty()})[command]();
  }

  // The console's rows from the end of the command's echo to the prompt
  // after the snapshot.
  consoleTail() {
    return [...this.printed, Frame, this.message.padStart(40 + Math.floor(this.message.length / 2)).trimEnd(),
      `Elemszám:${this.n},  hibás-e:${this.flag ? 'Igen' : 'Nem'}`,
      ...this.slots.slice(1).map((text, i) => `${i + 1}.:${text}`.trimEnd()), Frame, Prompt];
  }

  panel() {
    return {
      nodes: this.slots.slice(1).map((text, i) => ({slot: i + 1, state: i + 1 <= this.n ? 'live' : 'stale', text})),
      count: String(this.n), error: String(this.flag), value: this.value,
    };
  }
}

function readOwn() {
  const panel = document.getElementById('own-panel');
  const rows = document.getElementById('terminal').innerText.split('\n').map(row => row.replace(/\s+$/, ''));
  while (rows.length > 0 && rows[rows.length - 1] === '') rows.pop();
  const value = panel.querySelector('[data-value]');
  return {
    step: Number(panel.dataset.step),
    nodes: [...panel.querySelectorAll('[data-slot]')].map(node => ({slot: Number(node.dataset.slot), state: node.dataset.state, text: node.textContent})),
    count: panel.querySelector('[data-count]').dataset.count,
    error: panel.querySelector('[data-error]').dataset.error,
    value: value ? value.dataset.value : null,
    rows,
    array: [...panel.querySelectorAll('table.array td')].map(cell => cell.textContent),
    explanation: panel.querySelector('.explanation').textContent,
    hash: location.hash,
    state: window.kupacDemo.state,
    lessonNodes: document.getElementById('panel').hidden,
  };
}

let check = null;
const checksOf = t => (name, ok, detail) => t.test(name, () => assert.ok(ok, detail ? String(detail) : undefined));

// Waits until the playground waits for a command with `step` snapshots on
// the console, then checks the panel and the console against the model.
async function expectHeap(page, heap, step, label) {
  const ready = await page.waitFor(s => window.kupacDemo && window.kupacDemo.own.active() && window.kupacDemo.state === 'waiting' &&
    document.getElementById('own-panel').dataset.step === String(s) && window.kupacDemo.run.queue.length === 0, [step]);
  const seen = await page.evaluate(readOwn);
  const tail = heap.consoleTail();
  // The program's help rows after its first snapshot are its own (they begin with '>').
  const lastFrame = seen.rows.lastIndexOf(Frame);
  const rows = [...seen.rows.slice(0, lastFrame + 1), ...seen.rows.slice(lastFrame + 1).filter((row, i, after) =>
    !row.startsWith('>') || i === after.length - 1)];
  const shownTail = rows.slice(-tail.length);
  await check(`${label}: the console ends with the model's rows`, ready && JSON.stringify(shownTail) === JSON.stringify(tail),
    `${JSON.stringify(shownTail)}\n  expected ${JSON.stringify(tail)}`);
  const expected = heap.panel();
  const panel = {nodes: seen.nodes, count: seen.count, error: seen.error, value: seen.value};
  await check(`${label}: the panel`, JSON.stringify(panel) === JSON.stringify(expected),
    `${JSON.stringify(panel)}\n  expected ${JSON.stringify(expected)}`);
  await check(`${label}: the array`, JSON.stringify(seen.array) === JSON.stringify(expected.nodes.map(node => node.text)), seen.array);
  return seen;
}

async function setField(page, text) {
  await page.evaluate(value => {
    const field = document.getElementById('own-text');
    field.value = value;
    field.dispatchEvent(new Event('input', {bubbles: true}));
  }, text);
}

// The operations through the page's controls.
async function operate(page, command) {
  if (command.startsWith('b')) {
    await setField(page, command.slice(1));
    await page.click('button[data-op="insert"]');
  } else {
    await page.click(`button[data-op="${{k: 'remove', e: 'top', h: 'flag', u: 'empty'}[command]}"]`);
  }
}

const Markup = '<i>&amp;"\'';
const Steps = ['bD', 'bB', 'bC', 'bA', 'k', 'b' + Markup, 'e', 'h', 'u', 'k', 'h', 'e'];
// The address of Steps, written by hand.
const Address = '#own=bD.bB.bC.bA.k.b%3Ci%3E%26amp%3B%22%27.e.h.u.k.h.e';

async function buttonsAndAddress(browser) {
  const page = await browser.newPage({width: 1280, height: 900});
  await page.goto(pageUrl + '#own');
  const heap = new Heap();
  await expectHeap(page, heap, 1, 'on open');
  const explanations = {};
  for (let i = 0; i < Steps.length; i++) {
    await operate(page, Steps[i]);
    heap.apply(Steps[i]);
    const seen = await expectHeap(page, heap, i + 2, `${Steps[i].slice(0, 12)} (button)`);
    explanations[i] = seen.explanation;
    if (i === 5) {
      await check('the markup text is text in the console, tree and explanation, never markup',
        seen.rows.some(row => row === `> parancs (b k e h u v): b, szöveg: ${Markup}`) &&
        seen.nodes.some(node => node.text === Markup) && seen.explanation.includes(Markup) &&
        await page.evaluate(() => document.querySelector('#own-panel i, #terminal i') === null), JSON.stringify(seen));
    }
  }
  await check('an insertion with two swaps, explained in English',
    explanations[3].includes('A is smaller than its parent D in slot 2') && explanations[3].includes('A is smaller than its parent B in slot 1') &&
    explanations[3].includes('slot 1, the top'), explanations[3]);
  await check('a removal with a two-child choice, explained',
    explanations[4].includes('takes the top, A') && explanations[4].includes('The last element, D, is copied from slot 4') &&
    explanations[4].includes('n,i:3,1') && explanations[4].includes('takes the smaller: slot 2 (B), not slot 3 (C)') &&
    explanations[4].includes('Slot 4 is stale now'), explanations[4]);
  await check('a failed removal and the flag it set, explained',
    explanations[9].includes('The heap is empty') && explanations[9].includes('hibás-e:Igen') &&
    explanations[10].includes('k.HibasE:TRUE'), `${explanations[9]} | ${explanations[10]}`);
  const hash = await page.evaluate(() => location.hash);
  await check('the address follows the operations', hash === Address, hash);
  const last = await page.evaluate(readOwn);

  // Hungarian: the same operations explained in the other language.
  await page.click('#language');
  const hu = await page.evaluate(() => document.querySelector('#own-panel .explanation').textContent);
  await check('the last operation explained in Hungarian', hu.includes('az Elso nem olvas ki semmit'), hu);
  await page.click('button[data-op="empty"]');
  heap.apply('u');
  await expectHeap(page, heap, Steps.length + 2, 'Ures in Hungarian');
  for (const command of ['bD', 'bB', 'bC', 'bA']) {
    await operate(page, command);
    heap.apply(command);
  }
  const swapsHu = (await expectHeap(page, heap, Steps.length + 6, 'an insertion in Hungarian')).explanation;
  await check('an insertion with swaps, explained in Hungarian',
    swapsHu.includes('A(z) A kisebb, mint a szülője, a(z) D a(z) 2. rekeszben') && swapsHu.includes('a(z) B a(z) 1. rekeszben'), swapsHu);
  await operate(page, 'k');
  heap.apply('k');
  const removalHu = (await expectHeap(page, heap, Steps.length + 7, 'a removal in Hungarian')).explanation;
  await check('a removal with a two-child choice, explained in Hungarian',
    removalHu.includes('A két gyereke közül a kisebbiket választja: a(z) 2. rekeszt (B), nem a(z) 3. rekeszt (C)'), removalHu);
  await page.click('#language');
  await page.close();

  // The address opens the same console and panel in a fresh page.
  const copy = await browser.newPage({width: 1280, height: 900});
  await copy.goto(pageUrl + Address);
  const replayed = new Heap();
  for (const command of Steps) replayed.apply(command);
  const again = await expectHeap(copy, replayed, Steps.length + 1, 'the copied address');
  await check('the copied address shows the same console and explanation',
    again.rows.join('\n') === last.rows.join('\n') && again.explanation === last.explanation && again.hash === Address);

  // Undo: the state before the last operation, the address with it.
  await copy.click('#own-back');
  const undone = new Heap();
  for (const command of Steps.slice(0, -1)) undone.apply(command);
  const back = await expectHeap(copy, undone, Steps.length, 'Undo');
  await check('Undo shortens the address', back.hash === Address.slice(0, Address.lastIndexOf('.')), back.hash);
  await check('the lesson\'s panel is hidden in the own mode', back.lessonNodes === true);
  await copy.close();
}

async function keysAndDamage(browser) {
  const page = await browser.newPage({width: 1280, height: 900});
  // A hand-edited address: the empty heap, and the page says so.
  for (const damaged of ['#own=bA.x', '#own=b%E2%82%AC', '#own=bA..k', '#ownership']) {
    await page.goto('about:blank');
    await page.goto(pageUrl + damaged);
    const heap = new Heap();
    const seen = await expectHeap(page, heap, 1, `damaged ${damaged}`);
    const message = await page.evaluate(() => [window.kupacDemo.own.message(), document.getElementById('status').textContent]);
    await check(`damaged ${damaged}: said, and the address is the empty heap's`,
      message[0] && message[0].name === 'damaged' && message[1].includes('starts empty') && seen.hash === '#own', JSON.stringify(message));
  }
  // Keys typed in the console, as in a terminal: Backspace, Esc, a key that is no command, upper case.
  const heap = new Heap();
  await page.click('#screen');
  for (const key of ['b', 'Q', 'Backspace', 'Z', 'Enter']) await page.press(key);
  heap.apply('bZ');
  await expectHeap(page, heap, 2, 'typed b Q Backspace Z Enter');
  for (const key of ['B', 'Y', 'Escape', 'x', 'ArrowUp', 'b', 'A', 'Enter']) await page.press(key);
  heap.apply('bA');
  await expectHeap(page, heap, 3, 'typed B Y Esc x ArrowUp b A Enter');
  await page.press('K');
  heap.apply('k');
  await expectHeap(page, heap, 4, 'typed K');
  // The field's Enter inserts; a button in the middle of a typed text cancels it first.
  await page.press('b');
  await page.press('W');
  await setField(page, 'M');
  await page.evaluate(() => document.getElementById('own-text').focus());
  await page.press('Enter');
  heap.apply('bM');
  const seen = await expectHeap(page, heap, 5, 'Enter in the field, after a text typed in the console');
  await check('the address after typed keys', seen.hash === '#own=bZ.bA.k.bM', seen.hash);
  // A character code page 852 lacks is named; the program stores '?'.
  await setField(page, 'a€');
  const note = await page.evaluate(() => document.getElementById('own-text-note').textContent);
  await check('the page says which character cannot be stored', note.includes('“€”') && note.includes('“?”'), note);
  await page.click('button[data-op="insert"]');
  heap.apply('ba?');
  await expectHeap(page, heap, 6, 'a€ stored as a?');
  const violations = await accessibilityViolations(page);
  await check('axe-core finds no WCAG 2.1 AA violation in the own mode', violations.length === 0, violations.join(' | '));
  // v ends the program; Undo goes on where it was, in a fresh run.
  await page.click('#screen');
  await page.press('v');
  const ended = await page.waitFor(() => window.kupacDemo.state === 'ended' && window.kupacDemo.exitStatus === 0);
  const end = await page.evaluate(() => [window.kupacDemo.own.message(), getComputedStyle(document.getElementById('again')).display,
    document.getElementById('own-back').getAttribute('aria-disabled')]);
  await check('v ends the playground with status 0, said, with Undo offered and the lesson\'s Start again not shown',
    ended && end[0].name === 'ended' && end[1] === 'none' && end[2] === 'false', JSON.stringify(end));
  await page.click('#own-back');
  await expectHeap(page, heap, 6, 'Undo after v');
  // Back to the lesson and to the own heap again.
  await page.click('#mode-lesson');
  const lesson = await page.waitFor(() => window.kupacDemo.own.active() === false && document.getElementById('panel').dataset.step === '1' &&
    window.kupacDemo.state === 'waiting');
  await check('the lesson link opens the lesson', lesson);
  await page.click('#mode-own');
  await expectHeap(page, new Heap(), 1, 'the own heap again, empty');
  await page.close();
}

async function phone(browser) {
  const page = await browser.newPage({width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  await page.goto(pageUrl + '#own=bB.bA.k');
  const heap = new Heap();
  for (const command of ['bB', 'bA', 'k']) heap.apply(command);
  await expectHeap(page, heap, 4, 'phone');
  const layout = await page.evaluate(() => {
    const small = [];
    for (const element of document.querySelectorAll('#own-controls *, #own-panel *, #modes *, #own-about')) {
      if (element.closest('[hidden]') || element.closest('.visually-hidden') || element.textContent.trim() === '') continue;
      const size = parseFloat(getComputedStyle(element).fontSize);
      if (size < 11) small.push(`${element.tagName}.${element.className}: ${size}`);
    }
    const tiny = [...document.querySelectorAll('#own-controls button, #modes a')].filter(element => {
      const box = element.getBoundingClientRect();
      return box.height < 44 || box.width < 44;
    }).map(element => element.id || element.textContent);
    return {scrollWidth: document.documentElement.scrollWidth, width: document.documentElement.clientWidth, small, tiny};
  });
  await check('phone: no sideways scroll of the page', layout.scrollWidth <= layout.width, JSON.stringify(layout));
  await check('phone: no text under 11 px', layout.small.length === 0, layout.small.join(', '));
  await check('phone: buttons at least 44 px', layout.tiny.length === 0, layout.tiny.join(', '));
  await page.tap('button[data-op="top"]');
  heap.apply('e');
  await expectHeap(page, heap, 5, 'phone: a tap');
  await page.close();
}

test(`the own heap in ${engine}`, async t => {
  const browser = await launch(engine);
  t.after(() => browser.close());
  for (const [name, part] of [['buttons, explanations and the address', buttonsAndAddress], ['keys and damaged addresses', keysAndDamage],
    ['phone', phone]]) {
    await t.test(name, async t => {
      check = checksOf(t);
      await part(browser);
    });
  }
});
