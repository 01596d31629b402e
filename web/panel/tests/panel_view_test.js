// The panel's HTML for every step of the lesson: the tree's nodes and the
// array say what the console says, stale slots are ghosts, the changed and
// visited slots are marked, the text alternative states every slot, and
// page texts and console texts carry their languages.
//
// Usage: node --test web/panel/tests/
import test from 'node:test';
import assert from 'node:assert/strict';
import {readConsole} from '../console_reading.js';
import {renderPanel, panelParts, placeOf, prose, explanation} from '../panel_view.js';
import {texts} from '../lesson_texts.js';
import * as lesson from '../../tests/lesson_expectation.js';

// The tree's nodes: [slot, state, text] in the order drawn.
function nodesOf(html) {
  return [...html.matchAll(/<span class="node" data-slot="(\d)" data-state="(\w+)" lang="hu">([^<]*)<\/span>/g)]
    .map(m => [Number(m[1]), m[2], m[3]]);
}

function placesOf(html) {
  return [...html.matchAll(/<div class="place at-(\d) ([^"]*)">/g)].map(m => [Number(m[1]), m[2].split(' ')]);
}

function listItems(html, listClass) {
  const list = new RegExp(`<ul class="${listClass}">(.*?)</ul>`).exec(html);
  return [...list[1].matchAll(/<li>(.*?)<\/li>/g)].map(m => m[1]);
}

for (let step = 1; step <= lesson.steps; step++) {
  test(`step ${step}: the tree, the array and the fields say what the transcript says`, () => {
    const heap = lesson.heapAt(step);
    const html = renderPanel(readConsole(lesson.consoleText(step)), texts.en);
    assert.deepEqual(nodesOf(html), heap.slots.map((text, i) => [i + 1, heap.states[i], text]));
    const cells = [...html.matchAll(/<td class="[^"]*" lang="hu">([^<]*)<\/td>/g)].map(m => m[1]);
    assert.deepEqual(cells, heap.slots);
    assert.match(html, new RegExp(`<dd data-count="${heap.count}">${heap.count}</dd>`));
    assert.match(html, new RegExp(`<dd data-error="${heap.error}"><span lang="hu">${heap.error ? 'Igen' : 'Nem'}</span>`));
    const staleEdges = [...html.matchAll(/<line class="edge stale" data-child="(\d)"/g)].map(m => Number(m[1]));
    assert.deepEqual(staleEdges, heap.states.map((s, i) => [s, i + 1]).filter(([s, slot]) => s === 'stale' && slot > 1)
      .map(([, slot]) => slot));
    assert.equal((html.match(/<line /g) || []).length, 8);
  });
}

test('the markings of step 10: slots 1 and 2 changed, the sift-down visited 1 then 2, slot 3 is a stale "D"', () => {
  const reading = readConsole(lesson.consoleText(10));
  const html = renderPanel(reading, texts.en);
  const places = new Map(placesOf(html));
  assert.deepEqual(places.get(1), ['live', 'changed', 'visited']);
  assert.deepEqual(places.get(2), ['live', 'changed', 'visited']);
  assert.deepEqual(places.get(3), ['stale']);
  assert.match(html, /<div class="place at-1 [^"]*">.*?<span class="visit">1<\/span><\/div>/);
  assert.match(html, /<div class="place at-2 [^"]*">.*?<span class="visit">2<\/span><\/div>/);
  assert.match(html, /<code lang="hu">e:&quot;B&quot;<\/code>/);
  assert.deepEqual(listItems(html, 'visually-hidden tree-text').slice(0, 4), [
    'slot 1: C, in the heap, changed, sift-down visit 1',
    'slot 2: D, in the heap, changed, sift-down visit 2',
    'slot 3: D, stale',
    'slot 4: empty, stale',
  ]);
});

test('the text alternative in Hungarian, step 14: every slot stale, none changed', () => {
  const html = renderPanel(readConsole(lesson.consoleText(14)), texts.hu);
  assert.deepEqual(listItems(html, 'visually-hidden tree-text'), [
    '1. rekesz: D, elavult', '2. rekesz: D, elavult', '3. rekesz: D, elavult',
    '4. rekesz: üres, elavult', '5. rekesz: üres, elavult', '6. rekesz: üres, elavult',
    '7. rekesz: üres, elavult', '8. rekesz: üres, elavult', '9. rekesz: üres, elavult',
  ]);
  assert.ok(placesOf(html).every(([, classes]) => !classes.includes('changed')));
  assert.match(html, /<div class="field changed"><dt>Elemszám<\/dt><dd data-count="0">0<\/dd>/);
});

test('step 3 shows the flag read, step 2 the empty value read', () => {
  assert.match(renderPanel(readConsole(lesson.consoleText(3)), texts.en),
    /<dd data-flag-read="true"><code lang="hu">k.HibasE:TRUE<\/code><\/dd>/);
  const step2 = renderPanel(readConsole(lesson.consoleText(2)), texts.en);
  assert.match(step2, /<dd data-value=""><code lang="hu">e:""<\/code><\/dd>/);
  assert.doesNotMatch(step2, /data-flag-read/);
});

test('the heading and statement of a step, in each language', () => {
  const reading = readConsole(lesson.consoleText(6));
  assert.match(renderPanel(reading, texts.en),
    /<h2 class="step-title">Step 6 of 15: Inserting “B”: a swap<\/h2><p class="statement">On the console: <code lang="hu">e:=&#39;B&#39;; k.Kupacba\(e\) -- után =&gt; 2 elem<\/code><\/p>/);
  assert.match(renderPanel(reading, texts.hu), /<h2 class="step-title">6. lépés \(15-ből\): A „B” beszúrása: csere<\/h2>/);
});

test('a slot text is escaped, never taken as markup', () => {
  const reading = readConsole(lesson.consoleText(4).replace('1.:C', '1.:<b>&"'));
  assert.deepEqual(nodesOf(renderPanel(reading, texts.en))[0], [1, 'live', '&lt;b&gt;&amp;&quot;']);
});

test('before the first snapshot the panel says it waits for one', () => {
  const html = renderPanel(null, texts.en);
  assert.match(html, /<p class="panel-waiting">/);
  assert.deepEqual(nodesOf(html), []);
});

test('the tree: slot 1 on top, the children of slot i under it at 2i and 2i+1', () => {
  assert.deepEqual(placeOf(1), {x: 50, y: 12.5});
  for (let slot = 2; slot <= 9; slot++) {
    const parent = placeOf(Math.floor(slot / 2));
    const child = placeOf(slot);
    assert.equal(child.y, parent.y + 25, `slot ${slot} one row below its parent`);
    assert.equal(child.x < parent.x, slot % 2 === 0, `slot ${slot} on its side of its parent`);
  }
  assert.deepEqual([8, 9].map(slot => placeOf(slot).x), [6.25, 18.75]);
});

test('program texts between backquotes become code marked Hungarian', () => {
  assert.equal(prose('prints `e:"B"` <now>'), 'prints <code lang="hu">e:&quot;B&quot;</code> &lt;now&gt;');
});

test('a step\'s text in paragraphs: one <p> each, the summary first', () => {
  const words = {steps: [{title: 'T', text: 'Does `Ures`.\n\nWhy: the count <0>.\n\nThird.'}]};
  assert.equal(explanation({step: 1}, words), '<div class="explanation"><p>Does <code lang="hu">Ures</code>.</p>' +
    '<p>Why: the count &lt;0&gt;.</p><p>Third.</p></div>');
  words.steps[0].text = 'One sentence only.';
  assert.equal(explanation({step: 1}, words), '<div class="explanation"><p>One sentence only.</p></div>');
  assert.equal(explanation({step: 2}, words), '');
});

// The page replaces only the parts that differ from what it shows: the
// parts that follow the step must differ where the step does, and the
// legend and glossary must stay the same through the whole lesson.
test('the panel\'s parts: the legend and glossary the same at every step, the rest following the step', () => {
  const Heading = 0, Tree = 1, Fields = 2, Legend = 4, Explanation = 5, Glossary = 6;
  for (const language of ['en', 'hu']) {
    const all = [];
    for (let step = 1; step <= lesson.steps; step++) all.push(panelParts(readConsole(lesson.consoleText(step)), texts[language]));
    for (const parts of all) {
      assert.equal(parts.length, 7);
      assert.equal(parts[Legend], all[0][Legend]);
      assert.equal(parts[Glossary], all[0][Glossary]);
    }
    assert.match(all[0][Legend], /class="legend"/);
    assert.match(all[0][Glossary], /class="glossary"/);
    assert.equal(new Set(all.map(parts => parts[Heading])).size, lesson.steps);
    assert.equal(new Set(all.map(parts => parts[Explanation])).size, lesson.steps);
    // Step 4 puts "C" in slot 1, step 8 changes the count to 3.
    assert.notEqual(all[3][Tree], all[2][Tree]);
    assert.notEqual(all[7][Fields], all[6][Fields]);
  }
  assert.notEqual(panelParts(null, texts.en)[1], panelParts(null, texts.hu)[1]);
});
