// One run of the program: a fresh instance with a fresh heap, the screen it
// has drawn so far and the keys not yet taken. A run draws nothing itself:
// it tells its listeners, and a ScreenView shows its screen when they like.
//
// Events (each an Event with the run as target):
//   'snapshot'  the program waits for a key and the screen is complete;
//               run.waits is the wait's number (from 1; the second wait an
//               extended key ends passes at once, with no event), run.newText
//               is what the program wrote since the last event
//   'end'       the program ended (run.exitStatus)
//   'interrupt' Ctrl+C ended the run
//   'fail'      the program could not run (run.error)
// run.state: 'loading', 'running', 'waiting', 'ended', 'interrupted' or 'failed'.
//
// The program's key wait suspends it (Asyncify) until key() or keys() hands
// it a key; keys given earlier, even before it has loaded, are kept in order.
class LessonRun extends EventTarget {
  // `compiled`: a promise of the program's WebAssembly.Module (compileProgram).
  constructor(compiled) {
    super();
    this.compiled = compiled;
    this.screen = {rows: [], rowsInUse: 0, cursor: {row: 1, column: 1}};
    this.state = 'loading';
    this.waits = 0;
    this.newText = '';
    this.exitStatus = null;
    this.error = null;
    this.queue = [];
    this.waiting = null;  // the program's pending awaitKey
    this.announcedRow = 1;  // the cursor's row at the last wait
  }

  start() {
    const page = {
      setRow: (row, text) => { this.screen.rows[row - 1] = text; },
      showScreen: (rowsInUse, row, column, wait) => {
        this.screen.rowsInUse = rowsInUse;
        this.screen.cursor = {row, column};
        this.waits = wait;
      },
      awaitKey: (capacity, deliver) => this.awaitKey(deliver),
    };
    createKupacDemo({
      kupacPage: page,
      instantiateWasm: (imports, receive) => {
        this.compiled
          .then(module => instantiate(module, imports))
          .then(instance => receive(instance))
          .catch(error => this.fail(error));
        return {};
      },
    }).then(program => {
      if (this.over()) return undefined;
      this.setState('running');
      return Promise.resolve(program.ccall('main', 'number', ['number', 'number'], [0, 0], {async: true}))
        .then(status => this.ended(status));
    }).catch(error => this.fail(error));
    return this;
  }

  over() {
    return this.state === 'ended' || this.state === 'interrupted' || this.state === 'failed';
  }

  // One key, by the name the program reads (keys.js).
  key(name) {
    this.keys([name]);
  }

  keys(names) {
    if (this.over()) return;
    this.queue.push(...names);
    this.handOver();
  }

  interrupt() {
    if (this.over()) return;
    this.waiting = null;  // the suspended program is dropped, never resumed
    this.queue = [];
    this.setState('interrupted');
  }

  awaitKey(deliver) {
    if (this.over()) return;  // never resumed
    this.waiting = deliver;
    this.newText = this.textSince(this.announcedRow);
    this.announcedRow = this.screen.cursor.row;
    this.setState('waiting');
    this.dispatchEvent(new Event('snapshot'));
    this.handOver();
  }

  handOver() {
    if (!this.waiting || this.queue.length === 0) return;
    const deliver = this.waiting;
    this.waiting = null;
    this.setState('running');
    try {
      deliver(new TextEncoder().encode(this.queue.shift()));
    } catch (error) {
      this.fail(error);
    }
  }

  ended(status) {
    if (this.over()) return;
    this.exitStatus = status;
    this.setState('ended');
  }

  fail(error) {
    if (this.over()) return;
    this.error = error;
    this.waiting = null;
    this.setState('failed');
  }

  setState(state) {
    this.state = state;
    const event = {ended: 'end', interrupted: 'interrupt', failed: 'fail'}[state];
    if (event) this.dispatchEvent(new Event(event));
  }

  // The screen's rows from `row` to the one above the cursor, a line each.
  textSince(row) {
    return this.screen.rows.slice(row - 1, this.screen.cursor.row - 1).map(text => text || '').join('\n');
  }
}

// The program's WebAssembly compiled from its bytes, at once where the
// browser allows it: then, once its bytes are unpacked, the program reaches
// its first wait with no further wait for a compile, and its first screen
// is in the next frame. Where the browser refuses to compile on the main
// thread, in the background.
function compileProgram(bytes) {
  try {
    return Promise.resolve(new WebAssembly.Module(bytes));
  } catch (error) {
    return error instanceof RangeError ? WebAssembly.compile(bytes) : Promise.reject(error);
  }
}

// An instance of the program, at once where the browser allows it.
function instantiate(module, imports) {
  try {
    return Promise.resolve(new WebAssembly.Instance(module, imports));
  } catch (error) {
    return error instanceof RangeError ? WebAssembly.instantiate(module, imports) : Promise.reject(error);
  }
}
