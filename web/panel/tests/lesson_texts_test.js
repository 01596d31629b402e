// The page's texts: the same texts in both languages, fifteen steps, and
// explanations whose claims about the console (the values printed, the
// trace lines, the flag) hold against the hand-written transcript.
//
// Usage: node --test web/panel/tests/
import test from 'node:test';
import assert from 'node:assert/strict';
import {texts} from '../lesson_texts.js';
import {readConsole} from '../console_reading.js';
import * as lesson from '../../tests/lesson_expectation.js';

// The shape of a texts object: its keys, recursively, and the kind of
// every leaf.
function shape(value) {
  if (Array.isArray(value)) return value.map(shape);
  if (value !== null && typeof value === 'object') {
    return Object.fromEntries(Object.keys(value).sort().map(key => [key, shape(value[key])]));
  }
  return typeof value;
}

test('both languages have the same texts, fifteen steps and the same glossary names', () => {
  assert.deepEqual(shape(texts.hu), shape(texts.en));
  assert.equal(texts.en.steps.length, lesson.steps);
  assert.deepEqual(texts.hu.glossary.map(([name]) => name), texts.en.glossary.map(([name]) => name));
  for (const name of ['Kupac', 'Elem', 'Ures', 'Elso', 'Kupacba', 'Kupacbol', 'HibasE', 'Elemszám', 'hibás-e',
    'Igen / Nem', 'után', 'kiürült', 'hibás']) {
    assert.ok(texts.en.glossary.some(([entry]) => entry === name), name);
  }
});

test('no text is empty, and the two languages never share a sentence', () => {
  for (const lang of ['en', 'hu']) {
    for (const step of texts[lang].steps) assert.ok(step.title.length > 5 && step.text.length > 60, step.title);
    for (const [name, meaning] of texts[lang].glossary) assert.ok(meaning.length > 2, name);
  }
  texts.en.steps.forEach((step, i) => assert.notEqual(step.text, texts.hu.steps[i].text, `step ${i + 1}`));
});

test('Hungarian texts have their accents', () => {
  const all = JSON.stringify(texts.hu);
  for (const word of ['lépés', 'süllyesztés', 'elavult', 'Újrakezdés', 'Következő', 'beszúrása', 'kiürült']) {
    assert.ok(all.includes(word), word);
  }
  // Words that lose their accents when typed carelessly.
  for (const wrong of [' lepes', ' szulo', 'Ujrakezdes', ' kupacbol ', 'sullyesztes', 'Kovetkezo']) {
    assert.ok(!all.includes(wrong), wrong);
  }
});

// Each step's console facts, read from the transcript: every console text
// an explanation quotes (between backquotes) that is a value, flag, trace
// or status text must be what the console showed at that step.
test('every value, flag and trace line an explanation quotes is on the console at that step', () => {
  for (let step = 1; step <= lesson.steps; step++) {
    const reading = readConsole(lesson.consoleText(step));
    const shown = new Set([
      ...(reading.value === null ? [] : [`e:"${reading.value}"`]),
      ...(reading.flagRead === null ? [] : [`k.HibasE:${reading.flagRead ? 'TRUE' : 'FALSE'}`]),
      ...reading.trace.map(row => `n,i:${row.count},${row.slot}`),
      `hibás-e:${reading.error ? 'Igen' : 'Nem'}`,
      `Elemszám:${reading.count}`,
    ]);
    const outcome = /=> (.*)$/.exec(reading.statement);
    if (outcome) shown.add('=> ' + outcome[1]);
    for (const lang of ['en', 'hu']) {
      const quoted = [...texts[lang].steps[step - 1].text.matchAll(/`([^`]+)`/g)].map(m => m[1])
        .filter(text => /^(e:"|k\.HibasE:|n,i:|hibás-e:|Elemszám:|=> )/.test(text));
      for (const text of quoted) assert.ok(shown.has(text), `${lang} step ${step} quotes ${text}`);
    }
    // A reading step names the value it printed.
    if (reading.value !== null) {
      for (const lang of ['en', 'hu']) {
        assert.ok(texts[lang].steps[step - 1].text.includes(`\`e:"${reading.value}"\``), `${lang} step ${step}`);
      }
    }
    // So does a step whose sift-down wrote trace lines, each of them.
    for (const row of reading.trace) {
      for (const lang of ['en', 'hu']) {
        assert.ok(texts[lang].steps[step - 1].text.includes(`\`n,i:${row.count},${row.slot}\``), `${lang} step ${step}`);
      }
    }
  }
});

test('step titles name the letter each insertion puts in', () => {
  for (let step = 1; step <= lesson.steps; step++) {
    const inserted = /^e:='(.)'; k\.Kupacba/.exec(readConsole(lesson.consoleText(step)).statement);
    if (!inserted) continue;
    assert.match(texts.en.steps[step - 1].title, new RegExp(`Inserting “${inserted[1]}”`));
    assert.match(texts.hu.steps[step - 1].title, new RegExp(`„${inserted[1]}” beszúrása`));
  }
});
