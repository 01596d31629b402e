// The page around the lesson: one run of the program at a time
// (run.js), which both views follow: the console (screen_view.js) and the
// panel (panel/panel_page.js) are drawn from the run's screen whenever it
// tells of one. Also the keyboard, the controls (Next, Back, the list of
// steps, Fit the width, Start again, the language), what the status line
// says and what a screen reader hears.
//
// What tests read: #terminal's innerText (the screen, one line per row)
// and window.kupacDemo: the page's state, the status line's last message
// by name (message), the current run, the page's step, and newRun() for
// other views.

import {ProgramRun, compileProgram} from './run.js';
import {ScreenView} from './screen_view.js';
import {keyOfEvent, keysOfText, PlainKey} from './keys.js';
import {readersLanguage, setPageTexts} from './reader_language.js';
import {texts} from './panel/lesson_texts.js';
import {pageTexts} from './panel/panel_view.js';
import {PanelView, freshPanelHtml} from './panel/panel_page.js';
import {PredictMode, lessonAhead} from './predict.js';
import {StepAddress} from './step_address.js';
import {Worksheet} from './worksheet.js';
import {followStepOnPhone} from './phone_step.js';
import {ownHeap} from './own_heap.js';

// Starts the page with its programs: `createModule`, the Emscripten module
// factory of the one module that holds the lesson and the playground (the
// own heap, own_heap.js); its WebAssembly is in the page, in base64
// (#program-wasm).
export function startPage(createModule) {
  const byId = id => document.getElementById(id);
  const screenBox = byId('screen');
  const terminal = byId('terminal');
  const keysInput = byId('keys');
  const nextButton = byId('next');
  const backButton = byId('back');
  const fitButton = byId('fit');
  const againButton = byId('again');
  const languageButton = byId('language');
  const statusLine = byId('status');
  const announcer = byId('announce');
  const panelBox = byId('panel');
  const stepList = byId('step-list');
  const view = new ScreenView(screenBox, terminal);
  const panel = new PanelView({box: panelBox, view: byId('panel-view'), stepList, stepAnnouncer: byId('step-announce')});
  const StepCount = texts.en.steps.length;

  let language = readersLanguage();
  const words = () => texts[language];
  let shownRun = null;  // the run whose screen both views show (during a jump, the one before)
  const predict = new PredictMode({
    box: byId('predict'), panelBox, shownText: () => shownText(), words: () => words(),
    ahead: lessonAhead({newRun: () => newRun(), lastStep: StepCount, words: () => words()}), returnFocus: () => {
      if (!matchMedia('(pointer: coarse)').matches) nextButton.focus({preventScroll: true});
    },
  });
  const address = new StepAddress({place: stepList, steps: StepCount, words});

  const demo = {
    state: 'loading',
    exitStatus: null,
    message: null,  // the status line's last message: {name, argument}
    runs: 0,
    run: null,
    target: 0,  // the step a jump is heading for, 0 when none
    step: () => pageStep(),
    newRun: () => newRun(),
    // True while the program waits for a key (or has ended) and both views show its screen.
    idle: () => demo.run !== null && demo.target === 0 &&
      (demo.state === 'waiting' || demo.state === 'ended' || demo.state === 'interrupted'),
    panel: {language: () => language, freshHtml: () => freshPanelHtml(shownText(), words())},
  };
  window.kupacDemo = demo;

  // The status line, by the message's name in the texts' `status`; kept, so
  // that a language switch can say it again.
  function say(name, argument) {
    demo.message = {name, argument};
    statusLine.textContent = words().status[name](argument);
  }

  function quiet() {
    demo.message = null;
    statusLine.textContent = '';
  }

  // `retry`: whether Start again can help after a failure.
  function setState(state, retry = false) {
    demo.state = state;
    document.body.dataset.state = state;
    againButton.hidden = !(state === 'ended' || state === 'interrupted' || (state === 'failed' && retry));
  }

  const running = () => demo.state === 'loading' || demo.state === 'running' || demo.state === 'waiting';
  const canRun = () => typeof WebAssembly === 'object' && WebAssembly !== null;

  // The page's step: the one a jump is heading for, or the run's.
  function pageStep() {
    if (demo.target !== 0) return demo.target;
    return demo.run === null ? 0 : demo.run.waits;
  }

  // The programs' WebAssembly, compiled once for every run of either; a
  // module that cannot be decoded is damaged, as one that cannot be compiled.
  let compiled = null;
  function program(entry) {
    if (compiled === null) {
      compiled = Promise.resolve().then(() => decodeBase64(byId('program-wasm').textContent))
        .catch(error => { throw new WebAssembly.CompileError('it cannot be decoded (' + error + ')'); })
        .then(compileProgram);
    }
    return {create: createModule, compiled, entry};
  }
  // After a run that failed, compiled afresh for the next try.
  const compileAgain = () => { compiled = null; };
  const newRun = () => new ProgramRun(program('kupac_lesson'));

  // Each new snapshot reaches a screen reader once, in order.
  function announce(text) {
    const lines = text.split('\n').map(line => line.trim()).filter(line => line !== '');
    if (lines.length === 0) return;
    const item = document.createElement('p');
    item.textContent = lines.join('\n');
    announcer.appendChild(item);
    while (announcer.childElementCount > 3) announcer.firstElementChild.remove();
  }

  // Both views show the run's screen, and the controls its step.
  function showScreen(run) {
    shownRun = run;
    view.show(run.screen);
    predict.shown(panel.show(run.text(), words()));
    markControls();
    prepareWorksheet();
  }

  // The worksheet's own run goes through the whole lesson: started once the
  // lesson's first screen (or the reason there is none) is painted, so that
  // it holds back no frame of it.
  let worksheetStarted = false;
  function prepareWorksheet() {
    if (worksheetStarted) return;
    worksheetStarted = true;
    requestAnimationFrame(() => setTimeout(() => worksheet.prepare(), 0));
  }

  // Both views show nothing: a page that cannot run.
  function showNothing() {
    shownRun = null;
    view.clear();
    panel.show('', words());
    markControls();
    prepareWorksheet();
  }

  const shownText = () => (shownRun === null ? '' : shownRun.text());

  function markControls() {
    const step = pageStep();
    backButton.setAttribute('aria-disabled', String(step <= 1 || !canRun()));
    panel.markStep(step);
    address.follow(step);
  }

  // A fresh run of the program on the page. `giveKeys`: the console takes
  // the keyboard once the run's first screen is shown (not for a jump,
  // where the control it came from keeps it; not on a touch screen, where
  // no keyboard opens by itself).
  function start({giveKeys = true, keys = []} = {}) {
    if (!canRun()) {
      setState('failed');
      say('noWebAssembly');
      showNothing();
      return;
    }
    if (demo.target === 0) predict.reset();  // a new run of the lesson, not a jump
    const run = newRun();
    demo.run = run;
    demo.runs++;
    demo.exitStatus = null;
    quiet();
    announcer.textContent = '';
    setState('loading');
    // Focusing lays the page out: done once the first screen is drawn, so
    // that the page is laid out once for it.
    let focusPending = giveKeys && !matchMedia('(pointer: coarse)').matches;
    const current = () => demo.run === run;
    const arrived = () => {
      if (demo.target !== 0) finishJump();
    };
    const takeKeys = () => {
      if (!focusPending) return;
      focusPending = false;
      keysInput.focus({preventScroll: true});
    };
    // The snapshots a jump passed on its way are not news: a screen reader
    // hears the step reached from the panel.
    const jump = demo.target !== 0;
    run.addEventListener('snapshot', () => {
      if (!current()) return;
      setState('waiting');
      const first = shownRun !== run;
      arrived();
      showScreen(run);
      takeKeys();
      if (!(jump && first)) announce(run.newText);
    });
    run.addEventListener('end', () => {
      if (!current()) return;
      demo.exitStatus = run.exitStatus;
      setState('ended');
      const first = shownRun !== run;
      arrived();
      showScreen(run);
      takeKeys();
      if (!(jump && first)) announce(run.newText);
      say('ended', run.exitStatus);
    });
    run.addEventListener('interrupt', () => {
      if (!current()) return;
      setState('interrupted');
      say('interrupted');
    });
    run.addEventListener('fail', () => {
      if (!current()) return;
      // A run that fails before its first screen leaves none; nor does
      // a jump that fails on its way.
      const jumping = demo.target !== 0;
      if (jumping) finishJump();
      if (run.waits === 0 || jumping) showNothing();
      else markControls();
      if (run.error instanceof WebAssembly.CompileError) {
        setState('failed');
        say('damaged', run.error);
      } else {
        compileAgain();
        setState('failed', true);
        say('failed', run.error);
      }
    });
    run.keys(keys);
    run.start();
  }

  // A jump: a fresh copy of the program, fed a plain key for every step
  // before `step`, as keys typed ahead, so that it tells of its screen
  // once, at that step, and both views are drawn once, there; until then
  // they show what they showed, and the panel is marked busy.
  function goTo(step) {
    if (step < 1 || step > StepCount || !canRun()) return;
    demo.target = step;
    panelBox.setAttribute('aria-busy', 'true');
    start({giveKeys: false, keys: new Array(step - 1).fill(PlainKey)});
    say('going', step);
    markControls();
  }

  function finishJump() {
    demo.target = 0;
    panelBox.removeAttribute('aria-busy');
    quiet();
  }

  function press(names) {
    if (demo.run && running()) demo.run.keys(names);
  }

  keysInput.addEventListener('keydown', event => {
    if (!running()) return;
    const meaning = keyOfEvent(event);
    if (meaning === null) return;
    event.preventDefault();
    if (meaning.interrupt) demo.run.interrupt();
    else press([meaning.key]);
  });

  // Text typed through an input method or a phone's keyboard, and pastes.
  function takeTypedText() {
    const text = keysInput.value;
    keysInput.value = '';
    if (text !== '') press(keysOfText(text));
  }
  keysInput.addEventListener('input', event => {
    if (!event.isComposing) takeTypedText();
  });
  keysInput.addEventListener('compositionend', takeTypedText);
  keysInput.addEventListener('paste', event => {
    event.preventDefault();
    press(keysOfText(event.clipboardData.getData('text/plain')));
  });

  // One plain key per press. On a touch screen the keyboard stays closed.
  // With the mode on, a step forward is asked about first (predict.js).
  function next() {
    press([PlainKey]);
    if (running() && !matchMedia('(pointer: coarse)').matches) keysInput.focus({preventScroll: true});
  }
  const askFirst = go => demo.idle() && demo.state === 'waiting' && predict.ask(pageStep(), go);
  nextButton.addEventListener('click', () => {
    if (!askFirst(next)) next();
  });

  backButton.addEventListener('click', () => {
    const step = pageStep();
    if (step > 1) goTo(step - 1);
  });
  stepList.addEventListener('click', event => {
    const button = event.target.closest('button[data-step]');
    if (button === null) return;
    const step = Number(button.dataset.step);
    if (step === pageStep() + 1 && askFirst(() => goTo(step))) return;
    goTo(step);
  });

  // The whole width of the console at a glance: a font small enough for 80
  // columns to fit the box, and back.
  function fitWidth() {
    const fitting = fitButton.getAttribute('aria-pressed') === 'true';
    screenBox.style.fontSize = '';
    if (!fitting) return;
    const size = parseFloat(getComputedStyle(screenBox).fontSize);
    const probe = document.createElement('span');
    probe.textContent = '0'.repeat(80);
    terminal.appendChild(probe);
    const width = probe.getBoundingClientRect().width;
    probe.remove();
    const room = screenBox.clientWidth - 9;  // the padding, and a pixel the box rounds its scrolled width up by
    screenBox.style.fontSize = Math.floor(size * room / width * 10) / 10 + 'px';
  }
  fitButton.addEventListener('click', () => {
    fitButton.setAttribute('aria-pressed', String(fitButton.getAttribute('aria-pressed') !== 'true'));
    fitWidth();
    view.bringIntoView();
  });
  window.addEventListener('resize', fitWidth);

  // The page's texts in the reader's language, and the status line's last
  // message in it.
  function applyLanguage() {
    setPageTexts(pageTexts(words(), texts[language === 'hu' ? 'en' : 'hu']));
    if (demo.message !== null) say(demo.message.name, demo.message.argument);
    predict.applyLanguage();
    predict.shown(panel.show(shownText(), words()));
    address.setLanguage();
    worksheet.setLanguage();
    markControls();
    own.applyLanguage();
  }
  languageButton.addEventListener('click', () => {
    language = language === 'hu' ? 'en' : 'hu';
    panel.forgetTold();
    applyLanguage();
  });

  againButton.addEventListener('click', () => (own.active() ? own.restart() : start()));
  // A click on the console (not a scroll) gives it the keyboard.
  screenBox.addEventListener('click', () => keysInput.focus({preventScroll: true}));

  // The worksheet: its own run of the program, to the end.
  const worksheet = new Worksheet({place: byId('lesson'), controls: address.box, words, newRun, canRun});

  followStepOnPhone({panel: panelBox, next: nextButton, keys: keysInput});

  // The lesson at the step the address asks for, reached as a jump reaches it.
  function startAtAddress() {
    const asked = address.asked();
    if (asked !== null && asked > 1 && canRun()) goTo(asked);
    else start();
  }
  // The own heap, the page's second mode: every address beginning #own.
  const own = ownHeap({demo, view, words, setState, quiet, announce, startLesson: startAtAddress,
    playground: () => program('kupac_playground'), compileAgain});
  applyLanguage();
  if (!own.openFromAddress()) startAtAddress();
  window.addEventListener('hashchange', () => {
    if (own.followAddress()) return;
    const step = address.asked();
    if (step !== null && step !== pageStep()) goTo(step);
  });
  // Text typed into the console before the page's script ran: keys for the run.
  takeTypedText();
}

// The bytes of a text in base64.
function decodeBase64(text) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text.trim());
  const binary = atob(text.trim());
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
