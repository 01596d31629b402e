// The page's scripts and program packed by the build and unpacked by the
// page, with Node's DecompressionStream (the browser's own in the browser
// tests).
//
// Usage: node --test web/tests/inflate_test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const {pack, unpack} = require('../inflate');

test('bytes packed by the build come back unpacked, byte for byte', async () => {
  const cases = [
    Buffer.alloc(0),
    Buffer.from('(function (firstFrameAt) {\n"use strict";\n})(0);\n'.repeat(500)),
    crypto.randomBytes(70000),  // incompressible: deflate's stored blocks
  ];
  for (const bytes of cases) {
    const packed = pack(bytes);
    assert.match(packed, /^[A-Za-z0-9+/]*={0,2}$/, 'base64, nothing that could close a <script>');
    assert.deepEqual(Buffer.from(await unpack(packed)), bytes, `${bytes.length} bytes`);
    assert.deepEqual(Buffer.from(await unpack('\n' + packed + '\n')), bytes, 'the element\'s line breaks around it');
  }
});

test('damaged bytes are a rejection, not a wrong result', async () => {
  const original = fs.readFileSync(path.join(__dirname, '../panel/lesson_texts.js'));
  const bytes = Buffer.from(pack(original), 'base64');
  // One bit flipped, at some 300 places from the header to the checksum:
  // without the checksum, most would unpack to other bytes. A few bits are
  // never read (the padding after the last block, a few in the code
  // tables), so a flip there gives the same bytes back; never other bytes.
  const step = Math.ceil(bytes.length / 300);
  let places = 0;
  let unchanged = 0;
  for (let at = 0; at < bytes.length; at += step) {
    const damaged = Buffer.from(bytes);
    damaged[at] ^= 1 << (at % 8);
    const result = await unpack(damaged.toString('base64')).then(out => Buffer.from(out), () => null);
    places++;
    if (result === null) continue;
    assert.deepEqual(result, original, `bit ${at % 8} of byte ${at}: other bytes, not a rejection`);
    unchanged++;
  }
  assert.ok(unchanged <= places / 20, `${unchanged} of ${places} flips went unnoticed`);
  // Cut short: the stream ends inside a block; and the checksum cut off.
  await assert.rejects(unpack(bytes.subarray(0, bytes.length >> 1).toString('base64')));
  await assert.rejects(unpack(bytes.subarray(0, bytes.length - 4).toString('base64')));
});

test('a browser without DecompressionStream: a rejection the caller can catch, not a throw', async () => {
  const kept = globalThis.DecompressionStream;
  delete globalThis.DecompressionStream;
  try {
    let result;
    assert.doesNotThrow(() => { result = unpack(pack(Buffer.from('x'))); });
    await assert.rejects(result, ReferenceError);
  } finally {
    globalThis.DecompressionStream = kept;
  }
});
