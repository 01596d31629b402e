// One run of a program the page holds: a fresh instance with a fresh state
// (for the lesson, a fresh heap), the screen it has drawn so far and the
// keys not yet taken. The run is what every view of the page follows: it
// draws nothing itself, it tells its listeners, and they read run.screen.
//
// Events (each an Event with the run as target):
//   'snapshot'  the program waits for a key and none is queued: the screen
//               is complete; run.waits is the wait's number (from 1; the
//               second wait an extended key ends passes at once, with no
//               event), run.newText what the program wrote since the last
//               event
//   'end'       the program ended (run.exitStatus); run.screen is what it
//               drew last
//   'interrupt' Ctrl+C ended the run
//   'fail'      the program could not run (run.error)
// run.state: 'loading', 'running', 'waiting', 'ended', 'interrupted' or 'failed'.
//
// The program's key wait suspends it (Asyncify) until a key is there; keys
// given earlier, even before it has loaded, are kept in order and handed
// over as keys typed ahead, so that the next event is at the wait where
// they run out.

// The program: `create`, its Emscripten module factory (MODULARIZE),
// `compiled`, a promise of its compiled WebAssembly.Module, and `entry`,
// the name of the program's function in it (the module holds the lesson
// and the playground).
export class ProgramRun extends EventTarget {
  constructor(program) {
    super();
    this.program = program;
    this.screen = {rows: [], rowsInUse: 0, cursor: {row: 1, column: 1}};
    this.state = 'loading';
    this.waits = 0;
    this.newText = '';
    this.exitStatus = null;
    this.error = null;
    this.queue = [];
    this.waiting = null;  // the program's pending awaitKey
    this.toldRow = 1;     // the cursor's row at the last event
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
    this.program.create({
      kupacPage: page,
      instantiateWasm: (imports, receive) => {
        this.program.compiled
          .then(module => instantiate(module, imports))
          .then(instance => receive(instance))
          .catch(error => this.fail(error));
        return {};
      },
    }).then(instance => {
      if (this.over()) return undefined;
      this.state = 'running';
      return Promise.resolve(instance.ccall(this.program.entry, 'number', [], [], {async: true}))
        .then(status => this.ended(status));
    }).catch(error => this.fail(error));
    return this;
  }

  over() {
    return this.state === 'ended' || this.state === 'interrupted' || this.state === 'failed';
  }

  // Keys by the names the program reads (keys.js), after those still queued.
  keys(names) {
    if (this.over()) return;
    this.queue.push(...names);
    if (this.waiting) this.handOver();
  }

  interrupt() {
    if (this.over()) return;
    this.waiting = null;  // the suspended program is dropped, never resumed
    this.queue = [];
    this.finish('interrupted', 'interrupt');
  }

  awaitKey(deliver) {
    if (this.over()) return;  // never resumed
    this.waiting = deliver;
    if (this.queue.length > 0) {
      this.handOver();
      return;
    }
    this.state = 'waiting';
    this.tell('snapshot');
  }

  handOver() {
    const deliver = this.waiting;
    this.waiting = null;
    this.state = 'running';
    try {
      deliver(new TextEncoder().encode(this.queue.shift()));
    } catch (error) {
      this.fail(error);
    }
  }

  ended(status) {
    if (this.over()) return;
    this.exitStatus = status;
    this.finish('ended', 'end');
  }

  fail(error) {
    if (this.over()) return;
    this.error = error;
    this.waiting = null;
    this.finish('failed', 'fail');
  }

  finish(state, event) {
    this.state = state;
    this.tell(event);
  }

  tell(event) {
    this.newText = this.textSince(this.toldRow);
    this.toldRow = this.screen.cursor.row;
    this.dispatchEvent(new Event(event));
  }

  // The screen's rows from `row` to the one above the cursor, a line each.
  textSince(row) {
    return this.screen.rows.slice(row - 1, this.screen.cursor.row - 1).map(text => text || '').join('\n');
  }

  // The whole screen's text, one line per row in use.
  text() {
    const rows = [];
    for (let i = 0; i < this.screen.rowsInUse; i++) rows.push(this.screen.rows[i] || '');
    return rows.join('\n');
  }
}

// The program's WebAssembly compiled from its bytes, at once where the
// browser allows it (then its first screen comes in the same task), and in
// the background where the browser refuses to compile on the main thread.
export function compileProgram(bytes) {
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
