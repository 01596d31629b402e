// The page's keyboard: which browser events are keys of the lesson, and the
// names the program reads them by (console/web/page_key.h): the browser's
// own key names ("Enter", "ArrowUp", "F5") or the character typed.

// Keys without a character that the console knows; the browser's default
// action on them (F5 reloads, Backspace goes back, the arrows scroll) is
// kept off while the lesson runs.
const NamedKeys = /^(Enter|Escape|Backspace|Tab|Arrow(Up|Down|Left|Right)|Home|End|PageUp|PageDown|Insert|Delete|Clear|F([1-9]|1[0-2]))$/;

// What a keydown event means for the lesson:
//   {interrupt: true}  Ctrl+C
//   {key: name}        a key of the lesson
//   null               not the lesson's: a modifier alone, a dead key or an
//                      input method's key (its text comes as input), Shift+Tab
//                      (it leaves the console), the browser's shortcuts with
//                      Ctrl or Meta (Ctrl+V pastes)
function keyOfEvent(event) {
  if (event.isComposing || event.keyCode === 229) return null;
  const altGraph = event.ctrlKey && event.altKey;  // AltGr on Windows
  if (event.ctrlKey && !event.altKey && !event.metaKey && (event.key === 'c' || event.key === 'C')) {
    return {interrupt: true};
  }
  if ((event.ctrlKey && !altGraph) || event.metaKey) return null;
  if (event.key === 'Tab' && event.shiftKey) return null;
  if (NamedKeys.test(event.key)) return {key: event.key};
  if ([...event.key].length === 1) return {key: event.key};  // one character
  return null;
}

// Text that arrives in one piece (a paste, a phone's keyboard, an input
// method): one key per character; a line end is Enter.
function keysOfText(text) {
  return [...text.replace(/\r\n?/g, '\n')].map(character => (character === '\n' ? 'Enter' : character));
}
