// page.html is written in English with the panel's English texts, byte for
// byte: the panel's start then changes nothing on the page for an English
// reader (nothing to lay out again once the page's scripts start).
//
// Usage: node --test web/panel/tests/page_html_test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {texts} = require('../lesson_texts');
const {pageTexts} = require('../panel_view');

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
  for (const [id, property, text] of pageTexts(texts.en, texts.hu)) {
    assert.equal(property === 'textContent' ? textOf(id) : attributeOf(id, property), text, `#${id} ${property}`);
  }
});
