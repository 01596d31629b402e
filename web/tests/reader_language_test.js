// The reader's language, from the browser's list of languages.
//
// Usage: node --test web/tests/reader_language_test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {preferredLanguage} = require('../reader_language');

test('the language: Hungarian where the reader puts it before English, English otherwise', () => {
  const cases = [
    [['hu-HU', 'hu', 'en-US'], 'hu'],
    [['hu'], 'hu'],
    [['en-GB', 'hu'], 'en'],
    [['de-DE', 'hu', 'en'], 'hu'],
    [['de-DE', 'fr'], 'en'],
    [['HU-hu'], 'hu'],
    [[], 'en'],
    [undefined, 'en'],
  ];
  for (const [languages, expected] of cases) assert.equal(preferredLanguage(languages), expected, String(languages));
});
