// The panel of the student's own heap, as HTML: the lesson's tree, fields,
// array, legend and glossary, read from the playground's console the same
// way (panel_view.js), with a heading of its own and the explanation
// generated from the console (own_explanation.js).

import {panelParts, escapeHtml, prose} from './panel_view.js';
import {readOwnConsole, explainOperation} from './own_explanation.js';

// A paragraph of parts: the page's own texts as prose, the heap's texts as
// typed (escaped, never markup).
function paragraphHtml(parts, words) {
  return '<p>' + parts.map(part => {
    if (typeof part === 'string') return prose(part);
    if (part.code === '') return `<em>${escapeHtml(words.own.emptyText)}</em>`;
    return `<code lang="hu" class="own-text">${escapeHtml(part.code)}</code>`;
  }).join('') + '</p>';
}

// The own heap's panel for the console's text (`texts`: one language's),
// as a list of parts, and the step the console shows (0: none yet).
// `compare`: the byte order of two texts, as the heap compares them.
export function ownPanel(consoleText, texts, compare) {
  const read = readOwnConsole(consoleText);
  const {reading} = read;
  // The lesson's parts without its steps: heading, tree, fields, array,
  // legend, explanation, glossary.
  const parts = panelParts(reading, {...texts, steps: []}, 0);
  if (reading === null) return {step: 0, parts};
  parts[0] = `<div class="step-heading"><h2 class="step-title">${escapeHtml(texts.own.heading(reading.step))}</h2>` +
    `<p class="statement">${escapeHtml(texts.panel.statement)} <code lang="hu">${escapeHtml(reading.statement)}</code></p></div>`;
  parts[5] = `<div class="explanation">` +
    explainOperation(read, texts.own, compare).map(parts => paragraphHtml(parts, texts)).join('') + '</div>';
  return {step: reading.step, parts};
}
