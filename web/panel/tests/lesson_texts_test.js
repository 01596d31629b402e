// The page's texts: the same texts in both languages, fifteen steps, and
// explanations whose claims about the console (the values printed, the
// trace lines, the flag) hold against the hand-written transcript; each
// explanation opens with one short sentence, its summary.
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

// Paragraphs are separated by one empty line; the first is the summary.
function paragraphsOf(text) {
  return text.split('\n\n');
}

// Where a sentence ends: a full stop, question or exclamation mark before
// a space and a capital, an opening quote or a name in backquotes. A
// Hungarian ordinal ("az 1. rekesz") is followed by a small letter.
const SentenceEnd = /[.!?]\s+(?=[A-ZÁÉÍÓÖŐÚÜŰ„“`])/u;
const MaxSummaryWords = 25;

test('each explanation opens with a summary of one sentence of at most 25 words, then short paragraphs', () => {
  assert.ok(SentenceEnd.test('Az elem a 2. rekeszbe kerül. A „B” kisebb.'));
  assert.ok(!SentenceEnd.test('Az elem a 2. rekeszbe kerül, az 1. rekesz alá.'));
  for (const lang of ['en', 'hu']) {
    texts[lang].steps.forEach(({text}, i) => {
      const where = `${lang} step ${i + 1}`;
      const paragraphs = paragraphsOf(text);
      for (const paragraph of paragraphs) {
        assert.ok(paragraph !== '' && paragraph === paragraph.trim() && !paragraph.includes('\n'),
          `${where}: paragraphs apart by one empty line, no other line break: ${JSON.stringify(paragraph.slice(0, 40))}`);
        assert.match(paragraph, /[.!?]$/, `${where}: a paragraph ends a sentence`);
      }
      const [summary] = paragraphs;
      assert.ok(!SentenceEnd.test(summary), `${where}: the summary is one sentence: ${summary}`);
      const words = summary.split(/\s+/).length;
      assert.ok(words <= MaxSummaryWords, `${where}: the summary has ${words} words: ${summary}`);
      assert.ok(paragraphs.length >= 2, `${where}: more than the summary`);
    });
  }
});

// The texts between backquotes that are not console facts (values, flags,
// trace lines, the status line) are names: the glossary explains each, or
// the step's own output shows it, as a whole name ("Elso" in
// "e:=k.Elso -- után").
function glossaryNames(lang) {
  return new Set(texts[lang].glossary.flatMap(([name]) => name.split(' / ')));
}

function shownAsName(name, output) {
  const escaped = name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return new RegExp(`(^|[^\\p{L}\\d])${escaped}($|[^\\p{L}\\d])`, 'mu').test(output);
}

test('every other name an explanation quotes is on the console at that step or in the glossary', () => {
  for (let step = 1; step <= lesson.steps; step++) {
    const output = lesson.consoleText(step).slice(step === 1 ? 0 : lesson.consoleText(step - 1).length);
    for (const lang of ['en', 'hu']) {
      const names = glossaryNames(lang);
      const quoted = [...texts[lang].steps[step - 1].text.matchAll(/`([^`]+)`/g)].map(m => m[1])
        .filter(text => !/^(e:"|k\.HibasE:|n,i:|hibás-e:|Elemszám:)/.test(text));
      for (const name of quoted) {
        assert.ok(names.has(name) || shownAsName(name, output), `${lang} step ${step} quotes ${name}`);
      }
    }
  }
  assert.ok(shownAsName('Elso', 'e:=k.Elso -- után') && !shownAsName('Elso', 'e:=k.Elsok'));
});

test('what the glossary quotes is on the console somewhere in the lesson, or a name it explains', () => {
  const all = lesson.consoleText(lesson.steps);
  for (const lang of ['en', 'hu']) {
    const names = glossaryNames(lang);
    for (const [name, meaning] of texts[lang].glossary) {
      for (const [, quoted] of meaning.matchAll(/`([^`]+)`/g)) {
        assert.ok(names.has(quoted) || shownAsName(quoted, all), `${lang} ${name}: ${quoted}`);
      }
    }
  }
});

// What the lesson shows in the end: the texts went in in one order and the
// removals gave them back smallest first. The last step says both, in the
// console's order.
test('the last step names the order of the insertions and of the removals', () => {
  const inserted = [];
  const removed = [];
  for (let step = 1; step <= lesson.steps; step++) {
    const reading = readConsole(lesson.consoleText(step));
    const insertion = /^e:='(.)'; k\.Kupacba/.exec(reading.statement);
    if (insertion) inserted.push(insertion[1]);
    if (/^e:=k\.Kupacbol/.test(reading.statement) && !reading.error) removed.push(reading.value);
  }
  assert.deepEqual(removed, [...inserted].sort());
  for (const lang of ['en', 'hu']) {
    const last = texts[lang].steps[lesson.steps - 1].text;
    assert.ok(last.includes(inserted.join(', ')), `${lang}: ${inserted.join(', ')}`);
    assert.ok(last.includes(removed.join(', ')), `${lang}: ${removed.join(', ')}`);
  }
});

// Words the lesson uses for its ideas, and wordings it must not use: in
// programming Hungarian "kivétel" alone is an exception, so a removal is
// "elem kivétele"; "minimumkupac" is one word; the top of the heap is its
// "teteje", never a "tető"; stale slots are "stale" / "elavult", as the
// legend says. The status lines are functions of the step or the error.
function allTexts(lang) {
  return JSON.stringify(texts[lang]) + Object.values(texts[lang].status).map(say => say('1')).join(' ');
}

test('the lesson\'s terms in each language', () => {
  const bareKivetel = /(?<!elem )kivétel/iu;
  const teto = /(?<!\p{L})tető/u;
  assert.match('Újabb kivétel', bareKivetel);
  assert.doesNotMatch('Újabb elem kivétele', bareKivetel);
  assert.match('az új tető', teto);
  assert.doesNotMatch('a kupac új teteje', teto);
  const terms = {
    en: {required: ['root', 'priority queue', 'heap order', 'stale', 'in some browsers'],
      wrong: [/ghost/i, /too great/i, /all three slots/i]},
    hu: {required: ['minimumkupac', 'kupactulajdonság', 'gyökér', 'prioritási sor', 'elavult', 'elem kivétele',
      'egyes böngészőkben', 'nem tudott futni'],
    wrong: [/minimum-kupac/i, /szellem/i, /legkisebbike/i, bareKivetel, teto, /némelyikben/]},
  };
  for (const [lang, {required, wrong}] of Object.entries(terms)) {
    const all = allTexts(lang);
    for (const word of required) assert.ok(all.includes(word), `${lang}: ${word}`);
    for (const pattern of wrong) assert.doesNotMatch(all, pattern, lang);
  }
});
