// The panel as HTML, from the reading of the console (console_reading.js)
// and the texts of one language (lesson_texts.js): the step and its
// explanation, the nine slots as a complete binary tree (slot 1 on top, the
// children of slot i are slots 2i and 2i+1) with its edges, the same slots
// as an array, the count and the error flag, and a text alternative that
// states every slot. Slots above the count are stale ghosts: drawn dashed
// and greyed, with the text still standing in them.
//
// What the tests read: every tree node has data-slot (1 to 9) and
// data-state (live or stale), and its text is the slot's text; one element
// has data-count, one data-error (true or false).

import {SlotCount} from './console_reading.js';
const Levels = 4;

export function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, c => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;'})[c]);
}

// A text of the page's language in which `…` is one of the program's
// Hungarian texts: shown as code, marked Hungarian.
export function prose(text) {
  return escapeHtml(text).replace(/`([^`]+)`/g, '<code lang="hu">$1</code>');
}

// Where slot s stands in the tree, in percent of the tree's box: level
// d = floor(log2 s) is row d of four; its nodes share the row evenly.
export function placeOf(slot) {
  const level = Math.floor(Math.log2(slot));
  const across = 2 ** level;
  return {x: ((slot - across + 0.5) / across) * 100, y: ((level + 0.5) / Levels) * 100};
}

function slotFacts(reading, slot) {
  const visitAt = reading.visits.indexOf(slot);
  return {
    slot,
    text: reading.slots[slot - 1],
    stale: !reading.live[slot - 1],
    changed: reading.changed.includes(slot),
    visit: visitAt < 0 ? 0 : visitAt + 1,
  };
}

function classesOf(facts) {
  return [facts.stale ? 'stale' : 'live', facts.changed ? 'changed' : '', facts.visit ? 'visited' : '']
    .filter(Boolean).join(' ');
}

function edges(reading) {
  const lines = [];
  for (let child = 2; child <= SlotCount; child++) {
    const from = placeOf(Math.floor(child / 2));
    const to = placeOf(child);
    const state = reading.live[child - 1] ? 'live' : 'stale';
    lines.push(`<line class="edge ${state}" data-child="${child}" x1="${from.x}" y1="${from.y}" ` +
      `x2="${to.x}" y2="${to.y}" vector-effect="non-scaling-stroke"/>`);
  }
  return `<svg class="edges" viewBox="0 0 100 100" preserveAspectRatio="none" focusable="false">${lines.join('')}</svg>`;
}

function treeNode(facts) {
  const state = facts.stale ? 'stale' : 'live';
  const visit = facts.visit ? `<span class="visit">${facts.visit}</span>` : '';
  return `<div class="place at-${facts.slot} ${classesOf(facts)}">` +
    `<span class="node" data-slot="${facts.slot}" data-state="${state}" lang="hu">${escapeHtml(facts.text)}</span>` +
    `<span class="slot-number">${facts.slot}</span>${visit}</div>`;
}

function arrayRow(all) {
  const numbers = all.map(facts => `<th scope="col" class="${classesOf(facts)}">${facts.slot}</th>`).join('');
  const texts = all.map(facts => `<td class="${classesOf(facts)}" lang="hu">${escapeHtml(facts.text)}</td>`).join('');
  return `<table class="array" aria-hidden="true"><tr>${numbers}</tr><tr>${texts}</tr></table>`;
}

function fields(reading, words) {
  const flagWord = reading.error ? 'Igen' : 'Nem';
  const parts = [
    `<div class="field${reading.count !== reading.countBefore ? ' changed' : ''}"><dt>${escapeHtml(words.count)}</dt>` +
      `<dd data-count="${reading.count}">${reading.count}</dd></div>`,
    `<div class="field${reading.error !== reading.errorBefore ? ' changed' : ''}"><dt>${escapeHtml(words.error)}</dt>` +
      `<dd data-error="${reading.error}"><span lang="hu">${flagWord}</span> ` +
      `(${escapeHtml(reading.error ? words.errorSet : words.errorClear)})</dd></div>`,
  ];
  if (reading.value !== null) {
    parts.push(`<div class="field read"><dt>${escapeHtml(words.valueRead)}</dt>` +
      `<dd data-value="${escapeHtml(reading.value)}"><code lang="hu">e:"${escapeHtml(reading.value)}"</code></dd></div>`);
  }
  if (reading.flagRead !== null) {
    parts.push(`<div class="field read"><dt>${escapeHtml(words.flagRead)}</dt>` +
      `<dd data-flag-read="${reading.flagRead}"><code lang="hu">k.HibasE:${reading.flagRead ? 'TRUE' : 'FALSE'}</code></dd></div>`);
  }
  return `<dl class="fields">${parts.join('')}</dl>`;
}

function legend(words) {
  return `<ul class="legend" aria-hidden="true">` +
    `<li><span class="key changed"></span>${escapeHtml(words.legendChanged)}</li>` +
    `<li><span class="key stale"></span>${escapeHtml(words.legendStale)}</li>` +
    `<li><span class="key visit">1</span>${escapeHtml(words.legendVisit)}</li></ul>`;
}

function glossary(texts) {
  const entries = texts.glossary.map(([name, meaning]) =>
    `<dt lang="hu">${escapeHtml(name)}</dt><dd>${prose(meaning)}</dd>`).join('');
  return `<details class="glossary"><summary>${escapeHtml(texts.panel.glossary)}</summary><dl>${entries}</dl></details>`;
}

// The step's heading and its statement as the console shows it.
export function heading(reading, texts, total) {
  const step = texts.steps[reading.step - 1];
  const title = step ? `: ${escapeHtml(step.title)}` : '';
  return `<h2 class="step-title">${escapeHtml(texts.panel.stepOf(reading.step, total))}${title}</h2>` +
    `<p class="statement">${escapeHtml(texts.panel.statement)} <code lang="hu">${escapeHtml(reading.statement)}</code></p>`;
}

// A step's text as its paragraphs (apart by a blank line in the text); the
// first says what happened.
export function paragraphTexts(text) {
  return text.split(/\n\s*\n/).map(paragraph => paragraph.trim());
}

// A step's text as paragraphs, one <p> each.
export function paragraphs(text) {
  return paragraphTexts(text).map(paragraph => `<p>${prose(paragraph)}</p>`).join('');
}

// What the step does and why the heap looks as it does.
export function explanation(reading, texts) {
  const step = texts.steps[reading.step - 1];
  return step ? `<div class="explanation">${paragraphs(step.text)}</div>` : '';
}

// The panel for a reading (null: nothing on the console yet) in parts, in
// order: the heading, the tree with its text alternative, the fields, the
// array, the legend, the explanation and the glossary. The legend and the
// glossary depend on the language only, so a page that replaces only the
// parts that differ leaves them alone from step to step.
export function panelParts(reading, texts, total = texts.steps.length) {
  const words = texts.panel;
  if (reading === null) return [`<p class="panel-waiting">${escapeHtml(words.waiting)}</p>`, glossary(texts)];
  const all = [];
  for (let slot = 1; slot <= SlotCount; slot++) all.push(slotFacts(reading, slot));
  const alternative = all.map(facts => `<li>${escapeHtml(words.slotAlt(facts))}</li>`).join('');
  return [
    `<div class="step-heading">${heading(reading, texts, total)}</div>`,
    `<h3 class="visually-hidden">${escapeHtml(words.tree)}</h3>` +
      `<div class="tree" aria-hidden="true">${edges(reading)}${all.map(treeNode).join('')}</div>` +
      `<ul class="visually-hidden tree-text">${alternative}</ul>`,
    fields(reading, words),
    `<h3 class="array-title">${escapeHtml(words.array)}</h3>${arrayRow(all)}`,
    legend(words),
    explanation(reading, texts),
    glossary(texts),
  ];
}

// The whole panel for a reading, as one piece of HTML.
export function renderPanel(reading, texts, total = texts.steps.length) {
  return panelParts(reading, texts, total).join('');
}

// The page's own texts in a language (`texts`; `other`: the other one,
// which the language switch names), as [element id, property, text]: a
// property is textContent or an attribute.
export function pageTexts(texts, other) {
  const ui = texts.ui;
  return [
    ['page', 'lang', texts.lang], ['title', 'textContent', texts.title],
    ['about', 'textContent', ui.about], ['keys-help', 'textContent', ui.keys], ['note', 'textContent', ui.note],
    ['screen', 'aria-label', ui.screen], ['keys', 'aria-label', ui.keysInput],
    ['next', 'textContent', ui.next + '\u00a0\u25b6'], ['back', 'textContent', '\u25c0\u00a0' + ui.back],
    ['fit', 'textContent', ui.fit], ['again', 'textContent', ui.again], ['steps', 'aria-label', ui.steps],
    ['cannot-start', 'textContent', ui.cannotStart],
    ['panel', 'aria-label', texts.panel.label],
    ['language', 'textContent', other.languageName], ['language', 'lang', other.lang],
    ['language', 'aria-label', `${other.ui.language}: ${other.languageName}`],
  ];
}

// The panel's parts as the page shows them, each in an element of its own.
export function partsHtml(parts) {
  return parts.map(part => `<div class="panel-part">${part}</div>`).join('');
}

// The list of the steps to jump to, step `current` marked.
export function stepListHtml(texts, current) {
  return texts.steps.map((step, i) =>
    `<li><button type="button" data-step="${i + 1}"${i + 1 === current ? ' aria-current="step"' : ''} ` +
    `aria-label="${escapeHtml(texts.ui.stepButton(i + 1, step.title))}" ` +
    `title="${escapeHtml(step.title)}">${i + 1}</button></li>`).join('');
}
