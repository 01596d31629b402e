// The page's scripts minified as pure ASCII (minify.js) mean what the
// scripts themselves mean: the panel's texts in both languages are the same,
// the reading of the console (whose patterns hold Hungarian letters) reads
// the whole lesson the same, step by step, and characters beyond ASCII and
// strict mode keep their meaning. Needs esbuild (scripts/install-deps.sh web).
//
// Usage: node --test web/tests/minify_test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const {minifyScript, minifyStyle} = require('../minify');
const lesson = require('./lesson_expectation');

const panelDir = path.join(__dirname, '..', 'panel');
const NotAscii = /[^\x00-\x7f]/;

// The module's exports when its text, minified, is run as a CommonJS module.
function escapedModule(name) {
  const text = fs.readFileSync(path.join(panelDir, name), 'utf8');
  const escaped = minifyScript(text);
  assert.ok(escaped.length < text.length, `${name} is minified`);
  assert.ok(NotAscii.test(text), `${name} has letters beyond ASCII to escape`);
  assert.doesNotMatch(escaped, NotAscii);
  const module = {exports: {}};
  vm.runInThisContext(`(function (module, exports, require) {${escaped}\n})`)(module, module.exports, require);
  return module.exports;
}

test('the texts of both languages are the same once minified', () => {
  const original = require('../panel/lesson_texts');
  const escaped = escapedModule('lesson_texts.js');
  for (const language of ['hu', 'en']) {
    assert.deepEqual(JSON.stringify(escaped.texts[language]), JSON.stringify(original.texts[language]));
    // The worded texts are functions: they must word the same.
    assert.equal(escaped.texts[language].panel.stepOf(4, 15), original.texts[language].panel.stepOf(4, 15));
  }
  assert.match(escaped.texts.hu.steps.map(step => step.text).join(''), /[áéíóöőúüű]/);
});

test('the minified reading of the console reads every step as the original', () => {
  const original = require('../panel/console_reading');
  const escaped = escapedModule('console_reading.js');
  for (let step = 1; step <= lesson.steps; step++) {
    const text = lesson.consoleText(step);
    const reading = escaped.readConsole(text);
    assert.notEqual(reading, null, `step ${step}`);
    assert.equal(reading.step, step);
    assert.deepEqual(reading, original.readConsole(text));
  }
});

test('characters beyond ASCII in strings, templates and patterns, and strict mode, keep their meaning', () => {
  const cases = [
    ['"Elemszám: ő, ű, „…”"', 'Elemszám: ő, ű, „…”'],
    ['`hibás-e:${1}`', 'hibás-e:1'],
    ['/^hibás-e:(Igen|Nem)$/.exec("hibás-e:Igen")[1]', 'Igen'],
    ['/[áé]+/.exec("xéáx")[0]', 'éá'],
    ['"\u{1F600}".codePointAt(0)', 0x1F600],
    ['/\u{1F600}/u.test("a\u{1F600}")', true],
    ['(function () { \'use strict\'; return this; })()', undefined],
  ];
  for (const [source, value] of cases) {
    // Assigned, so that the script's value can be read back.
    const escaped = minifyScript(`globalThis.minifiedValue = ${source};`);
    assert.doesNotMatch(escaped, NotAscii, source);
    vm.runInThisContext(escaped);
    assert.deepEqual(globalThis.minifiedValue, value, source);
  }
});

test('the style sheet is minified as pure ASCII, its content strings kept', () => {
  const style = minifyStyle('/* a comment */\n.stale::after {\n  content: "elavult \u2013 r\u00e9gi";\n  color: #444444;\n}\n');
  assert.doesNotMatch(style, NotAscii);
  assert.doesNotMatch(style, /comment|\n/);
  assert.match(style, /^\.stale:+after\{content:"elavult \\2013  r\\e9gi";color:#444\}$/);
});

test('a function called at once stays in parentheses, compiled once', () => {
  // After another statement, as the page's scripts come after the program's loader.
  const script = minifyScript('g(1);\n(function () {\n  \'use strict\';\n  g(2);\n})();\n');
  assert.match(script, /^g\(1\);\s*\(function\(\)\s*\{\s*"use strict";\s*g\(2\);?\s*\}\)\(\);?$/);
});
