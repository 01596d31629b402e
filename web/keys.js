// The page's keyboard: which browser events are keys of the lesson, and
// how the program is handed them (console/web/page_key.h): a key without a
// character by the browser's own name for it ("Enter", "ArrowUp", "F5"),
// or the character typed.

// Keys without a character that the program knows, listed once in
// console/web/page_key_names.h and put in here when the page is built
// (build_page.js); the browser's default action on them (F5 reloads,
// Backspace goes back, the arrows scroll) is kept off while the lesson runs.
/* global PAGE_KEY_NAMES */
const NamedKeys = new Set(PAGE_KEY_NAMES);

// A plain key: one step of the lesson, as Next, a jump and the runs fed
// keys ahead give it.
export const PlainKey = ' ';

// What a keydown event means for the lesson:
//   {interrupt: true}  Ctrl+C
//   {key: name}        a key of the lesson
//   null               not the lesson's: a modifier alone, a dead key or an
//                      input method's key (its text comes as input), Shift+Tab
//                      (it leaves the console), the browser's shortcuts with
//                      Ctrl or Meta (Ctrl+V pastes)
export function keyOfEvent(event) {
  if (event.isComposing || event.keyCode === 229) return null;
  const altGraph = event.ctrlKey && event.altKey;  // AltGr on Windows
  if (event.ctrlKey && !event.altKey && !event.metaKey && (event.key === 'c' || event.key === 'C')) {
    return {interrupt: true};
  }
  if ((event.ctrlKey && !altGraph) || event.metaKey) return null;
  if (event.key === 'Tab' && event.shiftKey) return null;
  if (NamedKeys.has(event.key)) return {key: event.key};
  if ([...event.key].length === 1) return {key: event.key};  // one character
  return null;
}

// Text that arrives in one piece (a paste, a phone's keyboard, an input
// method): one key per character; a line end is Enter.
export function keysOfText(text) {
  return [...text.replace(/\r\n?/g, '\n')].map(character => (character === '\n' ? 'Enter' : character));
}
