// The page around the lesson: an 80 x 25 xterm.js terminal, the program
// (WebAssembly) run in it once per lesson, and the keys between the two.
//
// The program draws by handing bytes to write(); its key wait calls
// awaitInput() and stays suspended until a key arrives. Each keyboard event
// reaches it as one piece of input, so every piece ends with a whole key.
// Ctrl+C ends the run, as the interrupt key does in a console.
'use strict';

(function () {
  const Columns = 80;
  const Rows = 25;
  const Interrupt = 0x03;  // Ctrl+C
  const LargestFont = 16;
  const SmallestFont = 4;

  const FontFamily = 'DejaVu Sans Mono, Consolas, Menlo, monospace';

  const terminalElement = document.getElementById('terminal');
  const consoleElement = document.getElementById('console');
  const nextButton = document.getElementById('next');
  const againButton = document.getElementById('again');
  const statusLine = document.getElementById('status');

  function decodeBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The largest font, up to LargestFont, with which 80 columns fit the
  // page's width (a phone's screen, a narrow window).
  function fittingFontSize() {
    const probe = document.createElement('canvas').getContext('2d');
    probe.font = '100px ' + FontFamily;
    const cellPerPixel = probe.measureText('W').width / 100;
    const room = consoleElement.clientWidth - 8;  // the terminal's padding and a margin
    return Math.max(SmallestFont, Math.min(LargestFont, Math.floor(room / (Columns * cellPerPixel) * 10) / 10));
  }

  // The program is compiled once, while the terminal is set up; each run
  // instantiates it afresh.
  const compiledProgram = WebAssembly.compile(decodeBase64(document.getElementById('program-wasm').textContent));
  const encoder = new TextEncoder();

  const term = new Terminal({
    cols: Columns,
    rows: Rows,
    scrollback: 1000,
    screenReaderMode: true,
    fontFamily: FontFamily,
    fontSize: fittingFontSize(),
    cursorBlink: false,
  });
  term.open(terminalElement);

  // What tests and the benchmark read: the run's state, the terminal, and
  // when the last key came and the screen was last complete.
  const demo = {
    term,
    state: 'loading',
    exitStatus: null,
    runs: 0,
    keyAt: 0,
    drawnAt: 0,
    drawnCount: 0,
    // True while the program waits for a key (or has ended) with all it
    // wrote parsed by the terminal.
    idle: () => run !== null && run.pendingWrites === 0 &&
      (demo.state === 'waiting' || demo.state === 'ended' || demo.state === 'interrupted'),
  };
  window.kupacDemo = demo;

  function setState(state, message) {
    demo.state = state;
    document.body.dataset.state = state;
    if (message !== undefined) statusLine.textContent = message;
    againButton.hidden = state !== 'ended' && state !== 'interrupted' && state !== 'failed';
  }

  // One run of the program, with a fresh heap and a fresh key queue.
  class Run {
    constructor() {
      this.pieces = [];       // input not yet taken by the program
      this.unwritten = [];    // statements not yet handed to the terminal
      this.waiting = null;    // the program's pending awaitInput
      this.pendingWrites = 0;
      this.drawnPending = false;  // complete; the next frame draws it
      this.over = false;
    }

    // The program's statements are collected while it runs and go to the
    // terminal together when it stops to wait (or ends): the browser shows
    // nothing before then anyway, and one write parses faster than many.
    write(bytes) {
      if (this.over) return;
      this.unwritten.push(bytes);
    }

    flush() {
      if (this.unwritten.length === 0) return;
      const pieces = this.unwritten;
      this.unwritten = [];
      const all = new Uint8Array(pieces.reduce((size, piece) => size + piece.length, 0));
      let at = 0;
      for (const piece of pieces) {
        all.set(piece, at);
        at += piece.length;
      }
      this.pendingWrites++;
      term.write(all, () => {
        this.pendingWrites--;
        this.settle();
      });
    }

    awaitInput(capacity, deliver) {
      this.flush();
      this.waiting = {capacity, deliver};
      this.handOver();
      if (this.waiting) {
        setState('waiting');
        this.settle();
      }
    }

    key(data) {
      if (this.over) return;
      const bytes = encoder.encode(data);
      if (bytes.includes(Interrupt)) {
        this.interrupt();
        return;
      }
      this.pieces.push(bytes);
      this.handOver();
    }

    handOver() {
      if (!this.waiting || this.pieces.length === 0) return;
      const {capacity, deliver} = this.waiting;
      let piece = this.pieces[0];
      if (piece.length > capacity) {
        this.pieces[0] = piece.subarray(capacity);
        piece = piece.subarray(0, capacity);
      } else {
        this.pieces.shift();
      }
      this.waiting = null;
      setState('running');
      deliver(piece);
    }

    // The screen is complete once every write is parsed; the next frame
    // shows it.
    settle() {
      if (this.pendingWrites !== 0 || demo.state === 'running' || demo.state === 'loading') return;
      this.drawnPending = true;
    }

    ended(status) {
      if (this.over) return;
      this.flush();
      this.over = true;
      this.waiting = null;
      demo.exitStatus = status;
      setState('ended', 'The lesson has ended (exit status ' + status + '). ' +
        'To run it again from the start, with a fresh heap, press \u201cStart again\u201d.');
      this.settle();
    }

    interrupt() {
      this.over = true;
      this.unwritten = [];
      this.waiting = null;  // the suspended program is dropped, never resumed
      this.pieces = [];
      setState('interrupted', 'Ctrl+C ended the run. ' +
        'To run the lesson again from the start, press \u201cStart again\u201d.');
    }
  }

  let run = null;

  function start() {
    term.reset();
    const thisRun = new Run();
    run = thisRun;
    demo.runs++;
    demo.exitStatus = null;
    setState('loading', '');
    createKupacDemo({
      kupacPage: thisRun,
      instantiateWasm(imports, receive) {
        compiledProgram
          .then(module => WebAssembly.instantiate(module, imports))
          .then(instance => receive(instance));
        return {};
      },
    }).then(program => {
      if (thisRun.over) return;
      setState('running');
      return Promise.resolve(program.ccall('main', 'number', ['number', 'number'], [0, 0], {async: true}))
        .then(status => thisRun.ended(status));
    }).catch(error => {
      thisRun.over = true;
      setState('failed', 'The program could not run in this browser (' + error + ').');
    });
    term.focus();
  }

  term.onData(data => run && run.key(data));
  term.onRender(() => {
    if (run && run.drawnPending) {
      run.drawnPending = false;
      demo.drawnAt = performance.now();
      if (demo.drawnCount++ === 0 && demo.runs === 1) performance.mark('kupac-demo: first snapshot drawn');
    }
  });
  document.addEventListener('keydown', event => { demo.keyAt = event.timeStamp; }, true);

  // Keys a browser acts on by itself (F5 reloads, F1 opens help, F3 finds,
  // Backspace or Alt+Left goes back, the arrows and Page Down scroll) go to
  // the program alone while the lesson runs. xterm.js in screen-reader mode
  // leaves their default action to the browser.
  const BrowserKeys = /^(F\d\d?|Backspace|Arrow(Up|Down|Left|Right)|Home|End|PageUp|PageDown|Insert|Delete)$/;
  terminalElement.addEventListener('keydown', event => {
    const running = demo.state === 'loading' || demo.state === 'running' || demo.state === 'waiting';
    if (running && BrowserKeys.test(event.key)) event.preventDefault();
  }, true);

  // One plain key per tap; the terminal keeps no focus on a touch screen,
  // so no on-screen keyboard opens.
  nextButton.addEventListener('click', event => {
    demo.keyAt = event.timeStamp;
    if (run) run.key(' ');
    if (event.pointerType === 'mouse') term.focus();
  });
  againButton.addEventListener('click', start);
  // A click on the terminal gives it the keyboard back (xterm.js does that);
  // so does a click anywhere else on the page outside the controls.
  document.querySelector('main').addEventListener('click', event => {
    if (event.target.closest('button') === null) term.focus();
  });

  window.addEventListener('resize', () => {
    const size = fittingFontSize();
    if (term.options.fontSize !== size) term.options.fontSize = size;
  });

  start();
})();
