// The student's own heap: the page's second mode, `#own`. It runs the
// playground program (kupac-jatszoter) in the same console view, and the
// panel of the own heap follows the run's console (panel/own_panel.js).
// The text field and the buttons hand the program the keys of a command, as
// if typed in the console; keys typed in the console go to the same run.
// With the prediction switch on (predict.js), each operation from the
// controls is first asked about, answered by a fresh copy fed the commands
// so far and this one; the score starts again with a new own heap.
// Back (Undo) runs a fresh copy fed the commands before the last one; the
// address follows the commands (own_commands.js), so that it can be copied,
// and an address that does not describe a heap opens the empty heap and
// says so.
//
// What tests read: window.kupacDemo.own: whether the mode is shown
// (active), the commands given, the status line's last message by name.

/* global PAGE_CP852_UPPER */
import {ProgramRun} from './run.js';
import {CommandReader, MaxTextBytes, addressOf, codePage, commandsOfAddress, isOwnAddress, keysOf} from './own_commands.js';
import {setPageTexts} from './reader_language.js';
import {ownPanel} from './panel/own_panel.js';
import {readOwnConsole, explainOperation} from './panel/own_explanation.js';
import {PredictMode} from './predict.js';
import {partsHtml} from './panel/panel_view.js';

const Operations = ['insert', 'remove', 'top', 'flag', 'empty'];
const OwnOnly = ['own-about', 'own-controls', 'own-panel'];
const LessonOnly = ['about', 'keys-help', 'next', 'back', 'panel'];

// `page`: what the page shares with the mode: its state (demo), the console
// view, the texts of the reader's language (words), its state setter, the
// status line, what a screen reader hears of the console, the lesson's
// start, the playground as a program to run (playground()) and
// compileAgain() after a run that failed.
export function ownHeap(page) {
  const byId = id => document.getElementById(id);
  const {demo, view, words} = page;
  const cp = codePage(PAGE_CP852_UPPER);
  const field = byId('own-text');
  const note = byId('own-text-note');
  const backButton = byId('own-back');
  const againButton = byId('own-again');
  const link = byId('own-link');
  const panelView = byId('own-panel-view');
  const statusLine = byId('status');
  let asker = null;  // the control that asked, which gets the keyboard back

  let active = false;
  let run = null;
  let reader = null;
  let message = null;  // the status line's last message: {name, argument}
  let noteParts = {missing: '', tooLong: false};

  const state = {
    active: () => active,
    commands: () => (reader === null ? [] : reader.commands.map(command => ({...command}))),
    message: () => message,
  };
  demo.own = state;

  // A fresh run of the playground fed the keys of `commands`, not started.
  function runOf(commands) {
    const fresh = new ProgramRun(page.playground());
    fresh.keys(commands.flatMap(keysOf));
    return fresh;
  }

  // The reason of a prediction: the first sentence group of the explanation
  // of the step ahead, the heap's texts in quotes.
  function reasonOf(aheadText) {
    const own = words().own;
    const [first = []] = explainOperation(readOwnConsole(aheadText), own, cp.compare);
    return first.map(part => {
      if (typeof part === 'string') return part;
      return part.code === '' ? own.emptyText : `“${part.code}”`;
    }).join('');
  }

  const predict = new PredictMode({
    box: byId('own-predict'), panelBox: panelView, idPrefix: 'own-', words: () => words(),
    shownText: () => (run === null ? '' : run.text()),
    ahead: {
      canAsk: step => step >= 1,
      run: (step, command) => runOf([...reader.commands, command]),
      operation: (after, command) => ({name: command.op, text: command.text ?? ''}),
      reason: (step, aheadText) => reasonOf(aheadText),
      note: texts => texts.own.note,
    },
    returnFocus: () => {
      if (asker !== null && !matchMedia('(pointer: coarse)').matches) asker.focus({preventScroll: true});
    },
  });

  function say(name, argument) {
    message = {name, argument};
    statusLine.textContent = words().own.status[name](argument);
  }

  function quiet() {
    message = null;
    page.quiet();
  }

  // A fresh run fed the keys of `commands`, as keys typed ahead: it tells of
  // its screen once, after the last of them.
  function startRun(commands) {
    const fresh = new ProgramRun(page.playground());
    const freshReader = new CommandReader(cp);
    const give = fresh.keys.bind(fresh);
    fresh.keys = names => {
      if (!fresh.over()) freshReader.keys(names);
      give(names);
    };
    run = fresh;
    reader = freshReader;
    demo.run = fresh;
    demo.runs++;
    demo.exitStatus = null;
    quiet();
    page.setState('loading');
    const current = () => active && run === fresh;
    // A screen reader hears each new part of the console once; a replay's
    // first screen is not news.
    let told = commands.length === 0;
    const tell = () => {
      if (told) page.announce(fresh.newText);
      told = true;
    };
    fresh.addEventListener('snapshot', () => {
      if (!current()) return;
      page.setState('waiting');
      show();
      tell();
    });
    fresh.addEventListener('end', () => {
      if (!current()) return;
      demo.exitStatus = fresh.exitStatus;
      page.setState('ended');
      show();
      tell();
      say('ended');
    });
    fresh.addEventListener('interrupt', () => {
      if (!current()) return;
      page.setState('interrupted');
      markControls();
      say('interrupted');
    });
    fresh.addEventListener('fail', () => {
      if (!current()) return;
      page.compileAgain();
      page.setState('failed', true);
      markControls();
      say('failed', fresh.error);
    });
    fresh.keys(commands.flatMap(keysOf));
    fresh.start();
  }

  // The console and the panel show the run's screen; the address its commands.
  function show() {
    view.show(run.screen);
    drawPanel();
    markControls();
    const address = addressOf(reader.commands);
    if (location.hash !== address) history.replaceState(null, '', address);
    link.href = address;
  }

  // The panel for the run's screen, with the slots an answered prediction
  // was about marked.
  function drawPanel() {
    if (run === null) return;
    const {step, parts} = ownPanel(run.text(), words(), cp.compare);
    const html = partsHtml(parts);
    if (panelView.innerHTML !== html) panelView.innerHTML = html;
    byId('own-panel').dataset.step = String(step);
    predict.shown(step);
  }

  function markControls() {
    const over = run === null || run.over();
    const canUndo = reader !== null && (reader.commands.length > 0 || reader.typing !== null || over);
    backButton.setAttribute('aria-disabled', String(!canUndo));
  }

  // A command from the controls (`from`: the control), asked about first
  // when the prediction switch is on and the program shows its screen.
  function give(command, from) {
    if (!active || reader === null) return;
    asker = from;
    const shown = demo.state === 'waiting' || demo.state === 'ended' || demo.state === 'interrupted';
    const step = shown ? (readOwnConsole(run.text()).reading?.step ?? 0) : 0;
    if (!predict.ask(step, () => send(command), command)) send(command);
  }

  // A command's keys, after an Esc that cancels a text being typed in the
  // console. A run that has ended goes on in a fresh one.
  function send(command) {
    if (!active || reader === null) return;
    if (run.over()) {
      startRun([...reader.commands, command]);
      return;
    }
    run.keys([...(reader.typing !== null ? ['Escape'] : []), ...keysOf(command)]);
  }

  // The field's text as the program will store it: at most 255 characters,
  // no control characters; what cannot be stored is said.
  function fieldText() {
    return cp.stored([...field.value].filter(character => character >= ' ').slice(0, MaxTextBytes).join(''));
  }

  function checkField() {
    const characters = [...field.value];
    if (characters.length > MaxTextBytes) field.value = characters.slice(0, MaxTextBytes).join('');
    const missing = [...new Set([...field.value].filter(character => character >= ' ' && !cp.storable(character)))];
    noteParts = {missing: missing.map(character => `“${character}”`).join(', '), tooLong: characters.length > MaxTextBytes};
    writeNote();
  }

  function writeNote() {
    const own = words().own;
    const text = [noteParts.missing ? own.notStorable(noteParts.missing) : '', noteParts.tooLong ? own.tooLong : '']
      .filter(Boolean).join(' ');
    if (note.textContent !== text) note.textContent = text;
  }

  // `from`: the control the insertion came from.
  function insertFromField(from) {
    give({op: 'insert', text: fieldText()}, from);
    field.value = '';
    checkField();
  }

  field.addEventListener('input', checkField);
  field.addEventListener('keydown', event => {
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    insertFromField(field);
  });
  for (const op of Operations) {
    const button = document.querySelector(`button[data-op="${op}"]`);
    button.addEventListener('click', () => {
      if (op === 'insert') insertFromField(button);
      else give({op}, button);
    });
  }
  backButton.addEventListener('click', () => {
    if (!active || reader === null || backButton.getAttribute('aria-disabled') === 'true') return;
    if (run.over()) startRun(reader.commands);
    else if (reader.typing !== null) run.keys(['Escape']);
    else startRun(reader.commands.slice(0, -1));
  });
  // A new own heap: the prediction's score starts again.
  function restart(commands) {
    predict.reset();
    startRun(commands);
  }
  againButton.addEventListener('click', () => {
    if (active) restart([]);
  });

  function showMode() {
    document.body.dataset.mode = active ? 'own' : 'lesson';
    for (const id of OwnOnly) byId(id).hidden = !active;
    for (const id of LessonOnly) byId(id).hidden = active;
    byId(active ? 'mode-own' : 'mode-lesson').setAttribute('aria-current', 'page');
    byId(active ? 'mode-lesson' : 'mode-own').removeAttribute('aria-current');
  }

  // Opens the own heap at the address's commands (none for `#own`); a
  // damaged address opens the empty heap and says so.
  function open(hash) {
    active = true;
    showMode();
    const commands = commandsOfAddress(hash, cp);
    restart(commands === null ? [] : commands);
    if (commands === null) {
      history.replaceState(null, '', '#own');
      say('damaged');
    }
  }

  function leave() {
    predict.close();
    active = false;
    run = null;
    reader = null;
    message = null;
    showMode();
    page.startLesson();
  }

  // The own heap's texts in the reader's language.
  function applyLanguage() {
    const own = words().own;
    const list = [
      ['mode-lesson', 'textContent', own.lessonMode], ['mode-own', 'textContent', own.mode],
      ['modes', 'aria-label', own.modes], ['own-about', 'textContent', own.about],
      ['own-controls', 'aria-label', own.controls], ['own-text-label', 'textContent', own.textLabel],
      ['own-back', 'textContent', '\u25c0\u00a0' + own.back], ['own-again', 'textContent', own.again],
      ['own-link', 'textContent', own.link], ['own-panel', 'aria-label', own.mode],
    ];
    for (const op of Operations) list.push([`own-${op}`, 'textContent', own[op]]);
    setPageTexts(list);
    writeNote();
    predict.applyLanguage();
    drawPanel();
    if (active && message !== null) say(message.name, message.argument);
  }

  byId('modes').hidden = false;
  showMode();
  return {
    active: () => active,
    applyLanguage,
    restart: () => restart([]),
    // Opens the mode when the page's address is the own heap's; false when
    // the lesson is to start.
    openFromAddress() {
      if (!isOwnAddress(location.hash)) return false;
      open(location.hash);
      return true;
    },
    // A new address: the own heap's opens it, another leaves the mode for
    // the lesson (true: handled here); false when the lesson's own.
    followAddress() {
      if (isOwnAddress(location.hash)) open(location.hash);
      else if (active) leave();
      else return false;
      return true;
    },
  };
}
