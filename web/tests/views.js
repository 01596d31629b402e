// What the tests read of the page's two views, and what they expect of
// them at each step, from the hand-written transcript
// (lesson_expectation.js), never from the page's own reading of its console.
import * as lesson from './lesson_expectation.js';
import {isDeepStrictEqual} from 'node:util';

// What the panel and the console show, read in the page; it uses nothing
// of the page's scripts, so that a script of its own can read it too.
export function readView() {
  const panel = document.getElementById('panel');
  const nodes = [...panel.querySelectorAll('[data-slot]')].map(node => ({
    slot: Number(node.dataset.slot), state: node.dataset.state, text: node.textContent,
    changed: node.parentElement.classList.contains('changed'),
    visit: node.parentElement.querySelector('.visit') ? Number(node.parentElement.querySelector('.visit').textContent) : 0,
  }));
  const count = panel.querySelector('[data-count]');
  const error = panel.querySelector('[data-error]');
  const value = panel.querySelector('[data-value]');
  const rows = document.getElementById('terminal').innerText.split('\n').map(row => row.replace(/\s+$/, ''));
  while (rows.length > 0 && rows[rows.length - 1] === '') rows.pop();
  return {
    step: Number(panel.dataset.step),
    nodes,
    count: count && count.dataset.count,
    error: error && error.dataset.error,
    value: value ? value.dataset.value : null,
    console: rows.join('\n'),
    state: window.kupacDemo ? window.kupacDemo.state : null,
    jumping: window.kupacDemo ? window.kupacDemo.target !== 0 : false,
  };
}
// What the panel's tree and fields and the console show at step k, from
// the transcript.
export function heapAndConsoleAt(k) {
  const heap = lesson.heapAt(k);
  const printed = lesson.printedAt(k);
  const changed = lesson.changedAt(k);
  return {
    nodes: heap.slots.map((text, i) => ({
      slot: i + 1, state: heap.states[i], text, changed: changed.includes(i + 1),
      visit: printed.visits.indexOf(i + 1) + 1,
    })),
    count: String(heap.count),
    error: String(heap.error),
    value: printed.value,
    console: lesson.consoleText(k),
  };
}

// The keys of `expected` whose values `seen` does not match, a line each.
export function difference(seen, expected) {
  return Object.keys(expected).filter(key => !isDeepStrictEqual(seen[key], expected[key]))
    .map(key => `${key}: got ${JSON.stringify(seen[key]).slice(0, 300)}, expected ${JSON.stringify(expected[key]).slice(0, 300)}`)
    .join('\n  ');
}
