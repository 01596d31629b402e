// Builds the one self-contained page from page.html: the page's ES modules
// and the program's loader bundled by esbuild into one inline script, the
// style sheets minified, the program's WebAssembly in base64, and the
// page's texts in English written in from the strings module
// (panel/lesson_texts.js), so that a page whose script cannot run still
// says so. The script puts the page in the reader's language as it starts.
// The one WebAssembly module holds both programs, the lesson and the
// playground (the student's own heap).
//
// Usage: node build_page.js PROGRAM.js PROGRAM.wasm OUT.html
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {texts} from './panel/lesson_texts.js';
import {pageTexts, escapeHtml} from './panel/panel_view.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const read = file => fs.readFileSync(path.resolve(here, file), 'utf8');

// The style sheets, in order: the page's, the panel's, the question's, the step link's, the phone's,
// the worksheet's and the own heap's.
const PageStyles = ['page.css', 'panel/panel.css', 'panel/panel_page.css', 'panel/predict.css', 'step_address.css',
  'phone_step.css', 'worksheet.css', 'own_heap.css'];

// The names of the keys the program knows without a character, from the
// one list of them (one entry a line).
export function keyNames(header) {
  return [...header.matchAll(/^\s*\{"([A-Za-z0-9]+)",/gm)].map(match => match[1]);
}

function esbuild(args, input) {
  return execFileSync('esbuild', [...args, '--log-level=warning'], {
    input, cwd: here, encoding: 'utf8', maxBuffer: 16 << 20, stdio: ['pipe', 'pipe', 'inherit'],
  }).trim();
}

// The characters of code page 852's bytes 0x80 to 0xFF, in byte order, from
// the program's own table of them.
export function codePageUpperHalf(source) {
  const table = /UpperHalf = \{([^}]*)\}/.exec(source);
  const points = table === null ? [] : [...table[1].matchAll(/0x([0-9A-Fa-f]{4})/g)].map(match => parseInt(match[1], 16));
  if (points.length !== 128) throw new Error('code page 852 table: 128 characters expected');
  return String.fromCharCode(...points);
}

// The page's script: its modules and the program's loader (an Emscripten
// module factory, of the one module that holds the lesson and the
// playground), the one given to the other, in one script.
function pageScript(programJs) {
  const names = keyNames(fs.readFileSync(path.join(root, 'console/web/page_key_names.h'), 'utf8'));
  if (names.length === 0) throw new Error('no key names found');
  const upperHalf = codePageUpperHalf(fs.readFileSync(path.join(root, 'console/code_page.cpp'), 'utf8'));
  const entry = `import {startPage} from './page.js';\n` +
    `import createModule from ${JSON.stringify(path.resolve(programJs))};\n` +
    'startPage(createModule);\n';
  return esbuild(['--bundle', '--format=iife', '--minify', '--target=es2020', '--sourcefile=entry.js',
    '--define:PAGE_KEY_NAMES=' + JSON.stringify(names), '--define:PAGE_CP852_UPPER=' + JSON.stringify(upperHalf)], entry);
}

// Text that goes inside a <script> or <style> element must not close it.
function inert(name, text) {
  if (/<\/(script|style)|<!--/i.test(text)) throw new Error(name + ' contains a closing tag or a comment opener');
  return text;
}

// The page's texts in a language, written into the page: an element's
// text (page.html leaves the element empty) or an attribute (page.html
// does not give it).
function withTexts(html, list) {
  for (const [id, property, text] of list) {
    const tag = new RegExp(`<(\\w+)([^>]*\\sid="${id}"[^>]*)>`).exec(html);
    if (tag === null) throw new Error(`page.html has no #${id}`);
    let replacement;
    if (property === 'textContent') {
      const close = `</${tag[1]}>`;
      if (!html.startsWith(close, tag.index + tag[0].length)) throw new Error(`page.html: #${id} is not empty`);
      replacement = tag[0] + escapeHtml(text);
    } else {
      if (new RegExp(`\\s${property}=`).test(tag[2])) throw new Error(`page.html: #${id} has ${property}`);
      replacement = `<${tag[1]}${tag[2]} ${property}="${escapeHtml(text)}">`;
    }
    html = html.slice(0, tag.index) + replacement + html.slice(tag.index + tag[0].length);
  }
  return html;
}

function build(programJs, programWasm, out) {
  const english = [...pageTexts(texts.en, texts.hu), ['no-script', 'textContent', texts.en.ui.noScript]];
  const parts = {
    PAGE_CSS: inert('style', esbuild(['--loader=css', '--minify'], PageStyles.map(read).join('\n'))),
    PROGRAM_WASM: fs.readFileSync(programWasm).toString('base64'),
    PAGE_SCRIPT: inert('script', pageScript(programJs)),
  };
  let page = withTexts(read('page.html'), english);
  for (const [name, text] of Object.entries(parts)) {
    const marker = '@@' + name + '@@';
    if (page.split(marker).length !== 2) throw new Error('page.html: one ' + marker + ' expected');
    page = page.replace(marker, () => text);
  }
  fs.mkdirSync(path.dirname(out), {recursive: true});
  fs.writeFileSync(out, page);
  console.log(`${out}: ${Buffer.byteLength(page)} bytes`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [programJs, programWasm, out] = process.argv.slice(2);
  if (!out) {
    console.error('usage: node build_page.js PROGRAM.js PROGRAM.wasm OUT.html');
    process.exit(2);
  }
  try {
    build(programJs, programWasm, out);
  } catch (error) {
    console.error('build_page.js: ' + (error && error.stack || error));
    process.exit(1);
  }
}
