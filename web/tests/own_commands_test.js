// The own heap's commands: the keys of each command as the playground reads
// them (Backspace, Esc, upper case, keys that are no command, the 255-byte
// bound), the address a list of commands gets, and every damaged address
// refused whole.
//
// Usage: node --test web/tests/own_commands_test.js
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {CommandReader, addressOf, codePage, commandsOfAddress, isOwnAddress, keysOf} from '../own_commands.js';
import {codePageUpperHalf} from '../build_page.js';

const cp = codePage(codePageUpperHalf(fs.readFileSync(new URL('../../console/code_page.cpp', import.meta.url), 'utf8')));

function read(keys) {
  const reader = new CommandReader(cp);
  reader.keys(keys);
  return reader;
}

test('keys give the commands the playground reads', () => {
  const cases = [
    [['b', 'C', 'Enter', 'e', 'K', 'H', 'u'], [{op: 'insert', text: 'C'}, {op: 'top'}, {op: 'remove'}, {op: 'flag'}, {op: 'empty'}]],
    [['B', 'A', 'B', 'Backspace', 'x', 'Enter'], [{op: 'insert', text: 'Ax'}]],
    [['b', 'A', 'Escape', 'k'], [{op: 'remove'}]],
    [['b', 'Enter'], [{op: 'insert', text: ''}]],
    [['ArrowUp', 'F1', 'x', 'Enter', ' ', 'Tab', 'k'], [{op: 'remove'}]],
    [['b', 'ő', '€', 'Tab', 'ArrowLeft', 'Enter'], [{op: 'insert', text: 'ő?'}]],
    [['k', 'v', 'k'], [{op: 'remove'}]],
  ];
  for (const [keys, commands] of cases) assert.deepEqual(read(keys).commands, commands, keys.join(' '));
  assert.equal(read(['b', 'A']).typing, 'A');
  assert.equal(read(['k', 'V']).ended, true);
  const full = read(['b', ...'x'.repeat(256), 'Enter']);
  assert.equal(full.commands[0].text, 'x'.repeat(255));
});

test('a command\'s keys read back as the command', () => {
  const commands = [{op: 'insert', text: 'ab.c'}, {op: 'remove'}, {op: 'insert', text: ''}, {op: 'top'}, {op: 'flag'}, {op: 'empty'}];
  assert.deepEqual(read(commands.flatMap(keysOf)).commands, commands);
});

test('the address round trip keeps every text as typed', () => {
  const texts = ['', 'A', '<b>&amp;"\'', 'ö á ű É', 'a.b', '%41', '#own=k', "!~*'()", 'x'.repeat(255)];
  const commands = [...texts.map(text => ({op: 'insert', text})), {op: 'remove'}, {op: 'top'}, {op: 'flag'}, {op: 'empty'}];
  const address = addressOf(commands);
  assert.match(address, /^#own=[A-Za-z0-9%._-]*$/);
  assert.deepEqual(commandsOfAddress(address, cp), commands);
  assert.equal(addressOf([]), '#own');
  assert.deepEqual(commandsOfAddress('#own', cp), []);
  assert.equal(addressOf([{op: 'insert', text: 'C'}, {op: 'remove'}]), '#own=bC.k');
});

test('a damaged address is refused whole', () => {
  for (const hash of ['#own=x', '#own=k.', '#own=kk', '#own=bA..k', '#own=b%E9', '#own=b%ZZ', '#own=v', '#own=bA.K',
    '#own=b' + '%E2%82%AC', '#own=b' + 'x'.repeat(256), '#own=' + new Array(501).fill('k').join('.'), '#ownx', '#own=%62A']) {
    assert.equal(commandsOfAddress(hash, cp), null, hash.slice(0, 40));
  }
  assert.ok(isOwnAddress('#ownx') && isOwnAddress('#own=k') && !isOwnAddress('#step=3') && !isOwnAddress(''));
});

test('the code page: what it holds, and the heap\'s byte order', () => {
  assert.ok(cp.storable('ő') && cp.storable('Ű') && cp.storable('~') && !cp.storable('€') && !cp.storable('\t'));
  assert.equal(cp.stored('a€ö'), 'a?ö');
  assert.ok(cp.compare('A', 'AB') < 0 && cp.compare('Z', 'a') < 0 && cp.compare('z', 'á') < 0);
  assert.ok(cp.compare('ö', 'á') < 0);  // 0x94 before 0xA0
  assert.equal(cp.compare('É', 'É'), 0);
});
