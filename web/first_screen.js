// The program's screen at its first wait, written into the page when it is
// built: the compiled program run under Node to its first key wait with the
// page's own run.js, and the screen written as HTML as screen_view.js draws
// it into an empty <pre> (its rows split at the cursor as there). The
// page's first frame then shows snapshot 1 before its program has started;
// the program draws the same screen when it first waits.
//
// Usage (inline.js): const {html, text} = await firstScreen(PROGRAM.js, PROGRAM.wasm)
//   html: the console's rows; text: the console's text as the page reads it
//   (its textContent)
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const {escapeHtml} = require('./panel/panel_view');

const TimeoutMs = 10000;

// The program's glue, run.js and screen_view.js in a context of their own,
// with what they use of a browser's globals.
function programContext(programJs, wasmBytes) {
  const context = vm.createContext({WebAssembly, TextEncoder, TextDecoder, EventTarget, Event, console, wasmBytes});
  const script = [programJs, path.join(__dirname, 'run.js'), path.join(__dirname, 'screen_view.js')]
    .map(file => fs.readFileSync(file, 'utf8')).join('\n;\n');
  vm.runInContext(script + '\n;this.LessonRun = LessonRun; this.ScreenView = ScreenView;' +
    'this.compiled = compileProgram(wasmBytes);', context);
  return context;
}

// Each row in use as ScreenView.show() draws it: [its text] or, in the
// cursor's row, [the text before the cursor, the character under it, the
// rest] (ScreenView.splitAtCursor).
function rowsShown(screen, splitAtCursor) {
  const rows = [];
  for (let i = 0; i < screen.rowsInUse; i++) {
    const text = screen.rows[i] || '';
    rows.push(i === screen.cursor.row - 1 ? splitAtCursor(text, screen.cursor.column - 1) : [text]);
  }
  return rows;
}

function screenHtml(rows) {
  return rows.map(([text, under, after]) => `<span class="row">${escapeHtml(text)}` +
    (under === undefined ? '' : `<span class="cursor">${escapeHtml(under)}</span>${escapeHtml(after)}`) + '</span>')
    .join('\n');
}

function firstScreen(programJs, programWasm) {
  const context = programContext(programJs, fs.readFileSync(programWasm));
  const run = new context.LessonRun(context.compiled);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the program did not reach its first wait')), TimeoutMs);
    const settle = outcome => {
      clearTimeout(timer);
      outcome();
    };
    run.addEventListener('snapshot', () => settle(() => {
      const rows = rowsShown(run.screen, context.ScreenView.splitAtCursor);
      resolve({html: screenHtml(rows), text: rows.map(parts => parts.join('')).join('\n')});
    }));
    run.addEventListener('fail', () => settle(() => reject(run.error)));
    run.addEventListener('end', () => settle(() => reject(new Error('the program ended before its first wait'))));
    run.start();
  });
}

module.exports = {firstScreen};
