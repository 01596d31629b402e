// The page's script and style sheet made small and pure ASCII: Debian's
// esbuild takes out comments and spaces, shortens local names and writes
// the characters beyond ASCII in strings and templates as escapes; those
// left (esbuild keeps them in regular expressions) become \uXXXX escapes,
// which mean the same character in a pattern too.
//
// Small, since a browser reads and parses the whole page before it paints
// the first frame: in Chromium the page minified (91 KiB rather than 130)
// showed snapshot 1 some 9 to 20 ms sooner (bench/RESULTS.md), when its
// scripts still ran before that frame. (The page's scripts are now also
// packed, inflate.js: minified, they pack smaller; the script at the
// page's end and the style sheet are not packed.)
// Pure ASCII, so that the browser keeps the page as one byte per
// character: a single accented letter anywhere makes Chromium decode,
// parse and hand the scripts the whole page as two-byte text (8 ms more
// decoding alone, when the page's scripts and WebAssembly were not yet
// packed); and an unpacked ASCII script is one-byte text too.
'use strict';
const {execFileSync} = require('child_process');

// A script keeps its statements as written (no --minify-syntax, which
// joins them with commas): a statement `(function () {...})()` keeps its
// parentheses, which tell the browser to compile the function at once,
// rather than scan it first and compile it again when called (some 3 ms of
// the page's start in Chromium).
const Options = {js: ['--minify-whitespace', '--minify-identifiers'], css: ['--minify']};

function minify(text, loader) {
  return execFileSync('esbuild', [...Options[loader], '--charset=ascii', '--loader=' + loader, '--log-level=warning'], {
    input: text,
    encoding: 'utf8',
    maxBuffer: 16 << 20,
    stdio: ['pipe', 'pipe', 'inherit'],
  }).trim();
}

function asciiScript(text) {
  return text.replace(/[^\x00-\x7f]/g, c => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

const minifyScript = text => asciiScript(minify(text, 'js'));
const minifyStyle = text => minify(text, 'css');

module.exports = {minifyScript, minifyStyle};
