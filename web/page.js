// The page around the lesson: the program (WebAssembly) run once per
// lesson (run.js), its screen drawn into the page (screen_view.js), the
// keyboard, the controls, what the page says and what a screen reader
// hears.
//
// What tests and the benchmark read: #terminal's innerText (the screen,
// one line per row) and window.kupacDemo: the run's state, the status
// line's last message by name (message), when the last key came (keyAt),
// when the page's first frame was painted (firstFrameAt) and when the
// program's screen was last on the page (drawnAt, drawnCount), the current
// run, and the page's pieces for other views.

const Messages = {
  ended: status => 'The lesson has ended (exit status ' + status + '). ' +
    'To run it again from the start, with a fresh heap, press \u201cStart again\u201d.',
  interrupted: () => 'Ctrl+C ended the run. To run the lesson again from the start, press \u201cStart again\u201d.',
  noWebAssembly: () => 'This browser cannot run the lesson: it has no WebAssembly. ' +
    'Open the page in a current browser (Firefox, Chrome, Edge or Safari).',
  damaged: error => 'The page\u2019s program is damaged and cannot run (' + error + '). ' +
    'Download the page again.',
  failed: error => 'The program could not run in this browser (' + error + '). ' +
    'Press \u201cStart again\u201d to try once more.',
};

const pageElement = id => document.getElementById(id);
const screenBox = pageElement('screen');
const keysInput = pageElement('keys');
const nextButton = pageElement('next');
const fitButton = pageElement('fit');
const againButton = pageElement('again');
const statusLine = pageElement('status');
const announcer = pageElement('announce');
const view = new ScreenView(screenBox, pageElement('terminal'));

const demo = {
  state: 'loading',
  exitStatus: null,
  message: null,
  runs: 0,
  keyAt: 0,
  firstFrameAt,  // these scripts run once it is painted (page_start.js, inline.js)
  drawnAt: 0,
  drawnCount: 0,
  run: null,
  newRun: () => newRun(),
  LessonRun,
  ScreenView,
  keysOfText,
  // True while the program waits for a key (or has ended) and its screen is on the page.
  idle: () => demo.run !== null && !showQueued && !frameAwaited &&
    (demo.state === 'waiting' || demo.state === 'ended' || demo.state === 'interrupted'),
};
window.kupacDemo = demo;

// The status line's message, by its name in Messages; the last one said is
// kept (kupacDemo.message) so that another view can word it again.
function say(name, argument) {
  demo.message = {name, argument};
  return Messages[name](argument);
}

// `retry`: whether Start again can help after a failure.
function setState(state, message, retry = false) {
  demo.state = state;
  document.body.dataset.state = state;
  if (message !== undefined) statusLine.textContent = message;
  againButton.hidden = !(state === 'ended' || state === 'interrupted' || (state === 'failed' && retry));
}

const running = () => demo.state === 'loading' || demo.state === 'running' || demo.state === 'waiting';
const canRun = () => typeof WebAssembly === 'object' && WebAssembly !== null;

// The screen goes to the page once the program has stopped to wait (keys
// typed ahead may take it through several waits in one task), and counts as
// drawn once a frame has been painted since. No timer: one microtask and one
// frame per update.
let showQueued = false;    // a microtask puts the screen on the page
let frameAwaited = false;  // the screen is on the page; the frame that paints it is awaited
let shownAgain = false;    // put on the page again while a frame was awaited
function scheduleDraw() {
  if (showQueued) return;
  showQueued = true;
  queueMicrotask(() => {
    showQueued = false;
    view.show(demo.run.screen);
    if (giveKeysFocus) {
      giveKeysFocus = false;
      keysInput.focus({preventScroll: true});
    }
    awaitFrame();
  });
}

// Calls `callback` once the frame being prepared is painted: a message
// posted during requestAnimationFrame arrives after that frame's paint.
function afterPaint(callback) {
  const channel = new MessageChannel();
  channel.port1.onmessage = callback;
  channel.port2.postMessage(null);
}

function awaitFrame() {
  if (frameAwaited) {
    shownAgain = true;
    return;
  }
  frameAwaited = true;
  shownAgain = false;
  requestAnimationFrame(() => afterPaint(() => {
    frameAwaited = false;
    if (shownAgain) {
      awaitFrame();
      return;
    }
    demo.drawnAt = performance.now();
    if (demo.drawnCount++ === 0) performance.mark('kupac-demo: first snapshot drawn');
  }));
}

// Each new snapshot reaches a screen reader once, in order.
function announce(text) {
  const lines = text.split('\n').map(line => line.trim()).filter(line => line !== '');
  if (lines.length === 0) return;
  const item = document.createElement('p');
  item.textContent = lines.join('\n');
  announcer.appendChild(item);
  while (announcer.childElementCount > 3) announcer.firstElementChild.remove();
}

// A fresh run of the program with the page's compiled WebAssembly, not yet
// started: the page's own, or one another view feeds keys and shows only
// once it reaches a given wait. The program is unpacked with the start
// script's unpack() (inflate.js); one that cannot be unpacked is damaged,
// as one that cannot be compiled.
let compiled = null;
function newRun() {
  if (compiled === null) {
    compiled = unpack(pageElement('program-wasm').textContent).then(compileProgram, error => {
      throw new WebAssembly.CompileError('it cannot be unpacked (' + error + ')');
    });
  }
  return new LessonRun(compiled);
}

// A fresh run of the program on the page. The page is built with the
// program's first screen in its console (first_screen.js): the page's first
// run continues it, and draws the same screen when it first waits.
function start() {
  if (!canRun()) {
    view.clear();
    setState('failed', say('noWebAssembly'));
    return;
  }
  const run = newRun();
  if (demo.runs > 0) view.clear();
  demo.run = run;
  demo.runs++;
  demo.exitStatus = null;
  demo.message = null;
  announcer.textContent = '';
  setState('loading', '');
  run.addEventListener('snapshot', () => {
    if (demo.run !== run) return;
    setState('waiting');
    announce(run.newText);
    scheduleDraw();
    // Also for other views of the lesson.
    document.dispatchEvent(new CustomEvent('kupac-snapshot', {detail: {run, wait: run.waits}}));
  });
  run.addEventListener('end', () => {
    if (demo.run !== run) return;
    demo.exitStatus = run.exitStatus;
    setState('ended', say('ended', run.exitStatus));
    scheduleDraw();
  });
  run.addEventListener('interrupt', () => {
    if (demo.run === run) setState('interrupted', say('interrupted'));
  });
  run.addEventListener('fail', () => {
    if (demo.run !== run) return;
    // A run that fails before its first screen leaves none (the page's
    // first run: not even the one the page was built with).
    if (run.waits === 0) view.clear();
    if (run.error instanceof WebAssembly.CompileError) {
      setState('failed', say('damaged', run.error));
    } else {
      compiled = null;  // compiled afresh for the next try
      setState('failed', say('failed', run.error), true);
    }
  });
  run.start();
  giveKeysFocus = !matchMedia('(pointer: coarse)').matches;
}

// The console takes the keyboard once the new run's first screen is on the
// page (focusing lays the page out; done earlier, it would be laid out
// twice). On a touch screen no keyboard opens by itself.
let giveKeysFocus = false;

function press(names, timeStamp) {
  demo.keyAt = timeStamp;
  if (demo.run && running()) demo.run.keys(names);
}

keysInput.addEventListener('keydown', event => {
  if (!running()) return;
  const meaning = keyOfEvent(event);
  if (meaning === null) return;
  event.preventDefault();
  demo.keyAt = event.timeStamp;
  if (meaning.interrupt) demo.run.interrupt();
  else press([meaning.key], event.timeStamp);
});

// Text typed through an input method or a phone's keyboard, and pastes.
function takeTypedText(timeStamp) {
  const text = keysInput.value;
  keysInput.value = '';
  if (text !== '') press(keysOfText(text), timeStamp);
}
keysInput.addEventListener('input', event => {
  if (!event.isComposing) takeTypedText(event.timeStamp);
});
keysInput.addEventListener('compositionend', event => takeTypedText(event.timeStamp));
keysInput.addEventListener('paste', event => {
  event.preventDefault();
  press(keysOfText(event.clipboardData.getData('text/plain')), event.timeStamp);
});

// One plain key per press. On a touch screen the keyboard stays closed.
nextButton.addEventListener('click', event => {
  press([' '], event.timeStamp);
  if (!matchMedia('(pointer: coarse)').matches) keysInput.focus({preventScroll: true});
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
  pageElement('terminal').appendChild(probe);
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

againButton.addEventListener('click', start);
// A click on the console (not a scroll) gives it the keyboard.
screenBox.addEventListener('click', () => keysInput.focus({preventScroll: true}));

start();
// Text typed into the console before these scripts ran: keys for the run.
takeTypedText(performance.now());
