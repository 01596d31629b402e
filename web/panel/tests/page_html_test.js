// page.html is written in English with the panel's English texts, byte for
// byte: the panel's start then changes nothing on the page for an English
// reader (nothing to lay out again before the first frame).
//
// Usage: node --test web/panel/tests/page_html_test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {texts} = require('../lesson_texts');

const html = fs.readFileSync(path.join(__dirname, '..', '..', 'page.html'), 'utf8');

const decode = text => text.replace(/&nbsp;/g, '\u00a0').replace(/&#(\d+);/g, (_, code) => String.fromCodePoint(Number(code)))
  .replace(/&amp;/g, '&');

function openingTag(id) {
  const tag = new RegExp(`<(\\w+)[^>]*\\sid="${id}"[^>]*>`).exec(html);
  assert.notEqual(tag, null, `page.html has #${id}`);
  return tag;
}

function textOf(id) {
  const tag = openingTag(id);
  const rest = html.slice(tag.index + tag[0].length);
  return decode(rest.slice(0, rest.indexOf(`</${tag[1]}>`)));
}

function attributeOf(id, name) {
  const value = new RegExp(`\\s${name}="([^"]*)"`).exec(openingTag(id)[0]);
  return value === null ? null : decode(value[1]);
}

test('page.html says what the panel says in English', () => {
  const en = texts.en;
  const other = texts.hu;
  const cases = [
    [textOf('about'), en.ui.about],
    [textOf('keys-help'), en.ui.keys],
    [textOf('note'), en.ui.note],
    [textOf('fit'), en.ui.fit],
    [textOf('again'), en.ui.again],
    [textOf('next'), en.ui.next + '\u00a0\u25b6'],
    [textOf('back'), '\u25c0\u00a0' + en.ui.back],
    [attributeOf('screen', 'aria-label'), en.ui.screen],
    [attributeOf('keys', 'aria-label'), en.ui.keysInput],
    [attributeOf('steps', 'aria-label'), en.ui.steps],
    [attributeOf('panel', 'aria-label'), en.panel.label],
    [textOf('language'), other.languageName],
    [attributeOf('language', 'lang'), other.lang],
    [attributeOf('language', 'aria-label'), `${other.ui.language}: ${other.languageName}`],
    [/<title>([^<]*)<\/title>/.exec(html)[1], en.title],
    [/<html lang="(\w+)"/.exec(html)[1], 'en'],
  ];
  for (const [inPage, inPanel] of cases) assert.equal(inPage, inPanel);
});
