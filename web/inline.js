// Builds the one self-contained page: the template with the style sheet,
// the program's WebAssembly (base64) and one script inlined: the program's
// loader, then the page's scripts in one scope; script and style sheet
// minified (minify.js).
//
// Usage: node inline.js PROGRAM.js PROGRAM.wasm OUT.html
'use strict';
const fs = require('fs');
const path = require('path');
const {minifyScript, minifyStyle} = require('./minify');

const [programJs, programWasm, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node inline.js PROGRAM.js PROGRAM.wasm OUT.html');
  process.exit(2);
}

const here = __dirname;
const read = file => fs.readFileSync(file, 'utf8');
// The page's scripts, in the order they build on each other; one scope.
// The panel's come last: they read the console page.js draws.
const PageScripts = ['keys.js', 'screen_view.js', 'run.js', 'page.js',
  'panel/console_reading.js', 'panel/lesson_texts.js', 'panel/panel_view.js', 'panel/dom_patch.js',
  'panel/panel_page.js'];
// The style sheets, in order: the page's, then the panel's.
const PageStyles = ['page.css', 'panel/panel.css', 'panel/panel_page.css'];

// Text that goes inside a <script> or <style> element must not close it.
function inert(name, text) {
  if (/<\/(script|style)/i.test(text)) throw new Error(name + ' contains a closing tag');
  return text.replace(/\/\/# sourceMappingURL=\S+/g, '');
}

// One script element, so that the parser cannot stop between the loader
// and the page's scripts to paint a page with an empty console.
const pageJs = PageScripts.map(name => inert(name, read(path.join(here, name)))).join('\n');
const parts = {
  PAGE_CSS: inert('style', minifyStyle(PageStyles.map(name => read(path.join(here, name))).join('\n'))),
  PROGRAM_WASM: fs.readFileSync(programWasm).toString('base64'),
  SCRIPT: inert('script', minifyScript(inert(programJs, read(programJs)) +
    ";\n(function () {\n'use strict';\n" + pageJs + '\n})();\n')),
};

let page = read(path.join(here, 'page.html'));
for (const [name, text] of Object.entries(parts)) {
  const marker = '@@' + name + '@@';
  if (page.split(marker).length !== 2) throw new Error('page.html: one ' + marker + ' expected');
  page = page.replace(marker, () => text);
}
// Pure ASCII, so that the browser keeps the page as one-byte text
// (minify.js): the script and style are escaped, the rest must be ASCII already.
const beyondAscii = /[^\x00-\x7f]/.exec(page);
if (beyondAscii !== null) {
  throw new Error(`the page has a character beyond ASCII (${beyondAscii[0]}) near: ` +
    page.slice(Math.max(0, beyondAscii.index - 40), beyondAscii.index + 40));
}
fs.mkdirSync(path.dirname(out), {recursive: true});
fs.writeFileSync(out, page);
console.log(out + ': ' + page.length + ' bytes');
