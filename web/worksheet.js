// The worksheet a teacher prints: a run of its own of the program, fed a
// plain key at every wait to the end, and read through the panel's reading
// of the console (panel/console_reading.js) at each step. For every step
// its statement, what the console shows after it, the tree, and a box for
// the student's prediction of the next step; the answers on a last page of
// their own. Shown only in print (worksheet.css), in the page's language;
// "Print a worksheet" and the browser's own print give it.

import {readConsole, consoleRows, SlotCount, Frame} from './panel/console_reading.js';
import {escapeHtml, prose, placeOf} from './panel/panel_view.js';
import {PlainKey} from './keys.js';


// The tree of a reading as a drawing in black on white: slot 1 on top, the
// children of slot i are slots 2i and 2i+1; stale slots dashed, changed
// ones with a thick ring, the sift-down's visits numbered.
export function treeSvg(reading) {
  const at = slot => {
    const place = placeOf(slot);
    return {x: place.x * 2.4, y: 6 + place.y * 0.72};
  };
  const parts = [];
  for (let child = 2; child <= SlotCount; child++) {
    const from = at(Math.floor(child / 2));
    const to = at(child);
    const dash = reading.live[child - 1] ? '' : ' stroke-dasharray="3 2"';
    parts.push(`<line x1="${from.x}" y1="${from.y}" x2="${to.x}" y2="${to.y}" stroke="#000" stroke-width="0.8"${dash}/>`);
  }
  for (let slot = 1; slot <= SlotCount; slot++) {
    const {x, y} = at(slot);
    const live = reading.live[slot - 1];
    const changed = reading.changed.includes(slot);
    const visit = reading.visits.indexOf(slot) + 1;
    parts.push(`<circle cx="${x}" cy="${y}" r="7" fill="#fff" stroke="#000" stroke-width="${changed ? 2.4 : 0.8}"` +
      `${live ? '' : ' stroke-dasharray="2 1.5"'}/>`);
    parts.push(`<text x="${x}" y="${y + 2.6}" text-anchor="middle" font-size="7.5"` +
      `${live ? ' font-weight="bold"' : ''}>${escapeHtml(reading.slots[slot - 1])}</text>`);
    parts.push(`<text x="${x - 9}" y="${y + 7}" text-anchor="end" font-size="6">${slot}</text>`);
    if (visit > 0) {
      parts.push(`<rect x="${x + 5}" y="${y - 11}" width="6" height="6" fill="#fff" stroke="#000" stroke-width="0.6"/>` +
        `<text x="${x + 8}" y="${y - 6.6}" text-anchor="middle" font-size="5">${visit}</text>`);
    }
  }
  return `<svg class="ws-tree" viewBox="0 0 240 80" aria-hidden="true" lang="hu">${parts.join('')}</svg>`;
}

// What a step printed before its snapshot: its lines that are not blank.
function printedLines(stepText) {
  const lines = consoleRows(stepText);
  const frameAt = lines.indexOf(Frame);
  return lines.slice(0, frameAt < 0 ? lines.length : frameAt).filter(line => line !== '');
}

// A text's lines without the blanks the rows end with.
const trimmedLines = text => consoleRows(text).join('\n');

const code = text => '`' + text + '`';

// The worksheet as HTML for the run's steps (`steps[k - 1]`: {text, newText}
// at wait k: the console's whole text, and what step k wrote), its exit
// status and the texts of one language (`words`).
export function worksheetHtml(steps, exitStatus, words) {
  const sheet = words.worksheet;
  const readings = steps.map(step => readConsole(step.text));
  const total = steps.length;
  const sections = readings.map((reading, i) => {
    const next = readings[i + 1];
    const predict = next ? sheet.predict(i + 2, code(next.statement)) : sheet.predictEnd;
    return `<section class="ws-step">` +
      `<h2>${escapeHtml(sheet.stepOf(i + 1, total))}</h2>` +
      `<p class="ws-statement">${escapeHtml(sheet.statement)} <code lang="hu">${escapeHtml(reading.statement)}</code></p>` +
      `<pre class="ws-console" lang="hu" aria-label="${escapeHtml(sheet.console)}">` +
      `${escapeHtml(trimmedLines(steps[i].newText))}</pre>` +
      `<div class="ws-row"><figure class="ws-figure">${treeSvg(reading)}` +
      `<figcaption>${escapeHtml(sheet.tree)}</figcaption></figure>` +
      `<div class="ws-predict"><p>${prose(predict)}</p></div></div></section>`;
  });
  const answers = readings.slice(1).map((reading, i) => {
    const printed = printedLines(steps[i + 1].newText);
    const says = printed.length === 0 ? escapeHtml(sheet.printsNothing) :
      `${escapeHtml(sheet.prints)} ${printed.map(line => `<code lang="hu">${escapeHtml(line)}</code>`).join(' ')}`;
    const heap = sheet.heap(reading.count, reading.error ? 'Igen' : 'Nem');
    return `<li>${prose(sheet.keyStep(i + 2, code(reading.statement)))}: ${says}; ${prose(code(heap))}; ` +
      `${escapeHtml(sheet.slots(reading.slots.slice(0, reading.count)))}</li>`;
  });
  answers.push(`<li>${escapeHtml(sheet.end(exitStatus))}</li>`);
  return `<h1>${escapeHtml(sheet.title)}</h1><p class="ws-use">${escapeHtml(sheet.use)}</p>${sections.join('')}` +
    `<section class="ws-key"><h2>${escapeHtml(sheet.key)}</h2><ul>${answers.join('')}</ul></section>`;
}

// The worksheet on the page: its run, its element (after `place`) and its
// button (in `controls`). `words()`: the page's texts now; `newRun()`: a
// fresh run of the program; `canRun()`: whether the browser can run it.
export class Worksheet {
  constructor({place, controls, words, newRun, canRun}) {
    this.words = words;
    this.newRun = newRun;
    this.canRun = canRun;
    this.steps = null;  // the run's steps once it has ended
    this.exitStatus = null;
    this.failed = false;
    this.printWhenReady = false;
    this.sheet = document.createElement('div');
    this.sheet.id = 'worksheet';
    this.sheet.className = 'worksheet';
    this.sheet.hidden = true;  // on the screen; shown in print
    place.after(this.sheet);
    this.button = document.createElement('button');
    this.button.type = 'button';
    this.button.id = 'print-worksheet';
    controls.append(this.button);
    this.button.addEventListener('click', () => this.print());
    // What the button cannot do yet, or at all.
    this.note = document.createElement('span');
    this.note.className = 'worksheet-note';
    this.note.setAttribute('role', 'status');
    controls.append(this.note);
  }

  // The run, to the end: a key at each wait, the console's text kept at each.
  prepare() {
    if (!this.canRun()) {
      this.fail();
      return;
    }
    const run = this.newRun();
    const steps = [];
    run.addEventListener('snapshot', () => {
      steps.push({text: run.text(), newText: run.newText});
      run.keys([PlainKey]);
    });
    run.addEventListener('end', () => {
      this.steps = steps;
      this.exitStatus = run.exitStatus;
      this.draw();
      if (this.printWhenReady) {
        this.printWhenReady = false;
        this.setLanguage();
        window.print();
      }
    });
    run.addEventListener('fail', () => this.fail());
    run.start();
  }

  fail() {
    this.failed = true;
    this.printWhenReady = false;
    this.button.setAttribute('aria-disabled', 'true');
    this.setLanguage();
  }

  ready() {
    return this.steps !== null;
  }

  draw() {
    if (this.ready()) this.sheet.innerHTML = worksheetHtml(this.steps, this.exitStatus, this.words());
    this.sheet.lang = this.words().lang;
  }

  setLanguage() {
    const words = this.words().worksheet;
    this.button.textContent = words.print;
    if (this.failed) this.button.title = words.cannot;
    if (this.failed) this.sheet.textContent = words.cannot;
    this.note.textContent = this.failed ? words.cannot : this.printWhenReady ? words.preparing : '';
    this.draw();
  }

  print() {
    if (this.ready()) {
      window.print();
    } else if (!this.failed) {
      this.printWhenReady = true;
      this.setLanguage();
    }
  }
}
