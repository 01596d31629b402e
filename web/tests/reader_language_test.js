// The reader's language, from the browser's list of languages.
//
// Usage: node --test web/tests/reader_language_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import {preferredLanguage} from '../reader_language.js';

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
