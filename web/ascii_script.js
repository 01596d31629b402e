// A script's text with every character beyond ASCII written as a \uXXXX
// escape, which means the same character in a string, template or regular
// expression, and is harmless in a comment. The page is inlined as pure
// ASCII so that the browser keeps its text in one byte per character: a
// single accented letter anywhere makes Chromium decode, parse and hand the
// scripts the whole page, WebAssembly included, as two-byte text (the
// page's start-up in Chromium, measured: 8 ms more decoding alone).
'use strict';

function asciiScript(text) {
  return text.replace(/[^\x00-\x7f]/g, c => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

module.exports = {asciiScript};
