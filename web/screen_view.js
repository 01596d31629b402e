// Draws a run's screen into the page: one element per row of the console's
// buffer (the rows scrolled out of the window above, then the 80 x 25
// window), each row's text in a monospace font, and the cursor where the
// program's next character goes. The box shows the window: after each
// update it is at the window's rows and the cursor's column.
//
// The rows are spans in a <pre>, one line each, so the element's innerText
// is the screen's text with one line per row.
export class ScreenView {
  constructor(box, pre) {
    this.box = box;
    this.pre = pre;
    this.rowElements = [];
    this.shownRows = [];
    this.cursorElement = document.createElement('span');
    this.cursorElement.className = 'cursor';
    // The row the cursor element stands in, from 0 (-1: none), and its column.
    this.cursorRow = -1;
    this.cursorColumn = 0;
    // Whether the box is away from the window's bottom left, as its scroll
    // events say (read then, the box's layout is up to date).
    this.scrolled = false;
    box.addEventListener('scroll', () => {
      this.scrolled = Math.abs(box.scrollTop) > 1 || box.scrollLeft > 0;
    }, {passive: true});
  }

  // Shows `screen` ({rows, rowsInUse, cursor: {row, column}}, rows and
  // columns from 1); only rows that differ from what is shown are redrawn.
  show(screen) {
    this.fitRows(screen.rowsInUse);
    const cursorRow = screen.cursor.row - 1;
    for (let i = 0; i < screen.rowsInUse; i++) {
      const text = screen.rows[i] || '';
      if (text !== this.shownRows[i] || i === cursorRow || i === this.cursorRow) {
        this.drawRow(i, text, i === cursorRow ? screen.cursor.column - 1 : -1);
      }
    }
    this.cursorRow = cursorRow;
    this.cursorColumn = screen.cursor.column - 1;
    this.bringIntoView();
  }

  // Nothing shown: a run that could not draw its first screen.
  clear() {
    this.pre.textContent = '';
    this.rowElements = [];
    this.shownRows = [];
    this.cursorRow = -1;
  }

  fitRows(count) {
    if (this.rowElements.length === count) return;
    const added = document.createDocumentFragment();
    while (this.rowElements.length < count) {
      if (this.rowElements.length > 0) added.appendChild(document.createTextNode('\n'));
      const row = document.createElement('span');
      row.className = 'row';
      this.rowElements.push(row);
      this.shownRows.push('');
      added.appendChild(row);
    }
    this.pre.appendChild(added);
    while (this.rowElements.length > count) {  // only a fresh run has fewer
      const row = this.rowElements.pop();
      this.shownRows.pop();
      if (row.previousSibling) row.previousSibling.remove();
      row.remove();
    }
  }

  // A row's text, with the cursor in column `cursorAt` (from 0) if it is not -1.
  drawRow(i, text, cursorAt) {
    const row = this.rowElements[i];
    this.shownRows[i] = text;
    if (cursorAt < 0) {
      row.textContent = text;
      return;
    }
    const [before, under, after] = ScreenView.splitAtCursor(text, cursorAt);
    this.cursorElement.textContent = under;
    row.textContent = before;
    row.appendChild(this.cursorElement);
    if (after !== '') row.appendChild(document.createTextNode(after));
  }

  // A row's text split at the cursor's column (from 0): the text before it,
  // padded with spaces up to it, the character under it (none past the
  // text's end) and the rest.
  static splitAtCursor(text, cursorAt) {
    const characters = [...text];
    while (characters.length < cursorAt) characters.push(' ');
    return [characters.slice(0, cursorAt).join(''), characters[cursorAt] || '', characters.slice(cursorAt + 1).join('')];
  }

  // The window's rows at the bottom of the box, the cursor's column in it.
  // The box starts at its end by itself (page.css); only a box the reader
  // has scrolled, or a cursor beyond the first column, is brought into
  // view, so that showing a screen forces no layout otherwise.
  bringIntoView() {
    if (!this.scrolled && this.cursorColumn === 0) return;
    this.scrolled = false;
    this.box.scrollTop = this.box.scrollHeight;  // its end: scrolling from the end, 0
    const left = this.cursorElement.offsetLeft;
    const right = left + this.cursorElement.offsetWidth;
    if (left < this.box.scrollLeft || right > this.box.scrollLeft + this.box.clientWidth) {
      this.box.scrollLeft = Math.max(0, right - this.box.clientWidth / 2);
    }
  }
}
