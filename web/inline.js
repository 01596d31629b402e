// Builds the one self-contained page: the template with the style sheet,
// the program's WebAssembly and its scripts inlined, the scripts minified
// (minify.js), the WebAssembly and the page's scripts packed (inflate.js).
// The page is built showing snapshot 1: the program's screen at its first
// wait in the console (first_screen.js) and the panel drawn from it in
// English, the language the page is written in, with the page's texts and
// the panel in Hungarian for reader_language.js.
//
// Usage: node inline.js PROGRAM.js PROGRAM.wasm OUT.html
'use strict';
const fs = require('fs');
const path = require('path');
const {minifyScript, minifyStyle} = require('./minify');
const {pack} = require('./inflate');
const {firstScreen} = require('./first_screen');
const {readConsole} = require('./panel/console_reading');
const {texts} = require('./panel/lesson_texts');
const {panelParts, partsHtml, stepListHtml, pageTexts} = require('./panel/panel_view');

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

// The page's scripts, kept packed for page_start.js to unpack and run once
// the page's first frame is painted: the program's loader, which defines
// createKupacDemo, then the page's scripts in one scope, called at once with
// the time that frame was painted (firstFrameAt).
const pageJs = PageScripts.map(name => inert(name, read(path.join(here, name)))).join('\n');
const pageScript = loader => inert(loader, read(loader)) + ';\n' +
  "(function (firstFrameAt) {\n'use strict';\n" + pageJs +
  '\n})(Number(document.currentScript.dataset.firstFrameAt));\n';
// The script at the page's end, which puts it in the reader's language and
// starts it once its first frame is painted.
const StartScripts = ['reader_language.js', 'inflate.js', 'page_start.js'];

// HTML in pure ASCII (see below): a character beyond it as a reference.
const asciiHtml = html => html.replace(/[^\x00-\x7f]/gu, c => `&#${c.codePointAt(0)};`);

// The first frame in Hungarian, as JSON in pure ASCII that cannot close
// its <script> element.
function firstFrameInHungarian(reading) {
  const json = JSON.stringify({
    pageTexts: pageTexts(texts.hu, texts.en),
    panel: partsHtml(panelParts(reading, texts.hu)),
    stepList: stepListHtml(texts.hu, reading.step),
  });
  return json.replace(/[^\x00-\x7f]|</g, c => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
}

// The page: page.html with each @@NAME@@ replaced.
async function build() {
  const shown = await firstScreen(programJs, programWasm);
  const reading = readConsole(shown.text);
  const parts = {
    FIRST_SCREEN: asciiHtml(shown.html),
    PANEL: asciiHtml(partsHtml(panelParts(reading, texts.en))),
    STEP_LIST: asciiHtml(stepListHtml(texts.en, reading.step)),
    FIRST_FRAME_HU: firstFrameInHungarian(reading),
    PAGE_CSS: inert('style', minifyStyle(PageStyles.map(name => read(path.join(here, name))).join('\n'))),
    PROGRAM_WASM: pack(fs.readFileSync(programWasm)),
    PAGE_SCRIPT: pack(Buffer.from(minifyScript(pageScript(programJs)))),
    START: inert('start', minifyScript(StartScripts.map(name => inert(name, read(path.join(here, name)))).join('\n'))),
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
}

build().catch(error => {
  console.error('inline.js: ' + (error && error.stack || error));
  process.exit(1);
});
