// The student's own heap as a list of commands: what the playground's keys
// mean (one key a command; an insertion's text typed after `b`, ended by
// Enter), the keys that give a command, and the commands in the page's
// address. The console stays the truth of what the heap holds; the list is
// what Back and the address replay into a fresh run.
//
// A command: {op: 'insert', text} (text as the program stores it, one
// code page 852 byte a character), or {op: 'remove' | 'top' | 'flag' | 'empty'}.

export const MaxTextBytes = 255;
// A longer list in an address is not taken: a fresh run replays every command.
export const MaxCommands = 500;

const KeyOfOp = {insert: 'b', remove: 'k', top: 'e', flag: 'h', empty: 'u'};
const OpOfKey = {b: 'insert', k: 'remove', e: 'top', h: 'flag', u: 'empty', v: 'end'};
// The keys without a character that end two waits (an extended key's two
// codes): they do nothing at the prompt or in a text.
const PlainNamedKeys = {Enter: '\r', Escape: '\x1b', Backspace: '\b', Tab: '\t'};

// The characters code page 852 holds: the printable ASCII ones and the
// upper half (`upperHalf`: its 128 characters in byte order).
export function codePage(upperHalf) {
  const upper = new Set(upperHalf);
  const storable = character => (character >= ' ' && character <= '~') || upper.has(character);
  return {
    storable,
    // The text as the program stores it: a character the code page lacks is '?'.
    stored: text => [...text].map(character => (storable(character) ? character : '?')).join(''),
    // Byte order of two stored texts, as the heap compares them.
    compare: (a, b) => compareBytes([...a].map(byteOf), [...b].map(byteOf)),
  };
  function byteOf(character) {
    const at = upperHalf.indexOf(character);
    return at >= 0 ? 0x80 + at : character.charCodeAt(0);
  }
}

function compareBytes(a, b) {
  for (let i = 0; i < Math.min(a.length, b.length); i++) {
    if (a[i] !== b[i]) return a[i] - b[i];
  }
  return a.length - b.length;
}

// The keys that give a command, by the names the program reads (keys.js).
export function keysOf(command) {
  if (command.op !== 'insert') return [KeyOfOp[command.op]];
  return ['b', ...command.text, 'Enter'];
}

// Follows the keys handed to the playground as it reads them, and keeps
// the commands they have given: `commands`, and whether a text is being
// typed (`typing`) or the program has ended (`ended`). `codePage` maps a
// typed character to its stored one.
export class CommandReader {
  constructor(codePageOfPage) {
    this.codePage = codePageOfPage;
    this.commands = [];
    this.typing = null;  // the text typed so far after `b`, or null at the prompt
    this.ended = false;
  }

  keys(names) {
    for (const name of names) this.key(name);
  }

  key(name) {
    if (this.ended) return;
    const character = name in PlainNamedKeys ? PlainNamedKeys[name] : [...name].length === 1 ? name : null;
    if (character === null) return;  // an extended key
    if (this.typing === null) this.atPrompt(character);
    else this.inText(character);
  }

  atPrompt(character) {
    const op = OpOfKey[character.toLowerCase()];
    if (op === undefined) return;
    if (op === 'end') this.ended = true;
    else if (op === 'insert') this.typing = '';
    else this.commands.push({op});
  }

  inText(character) {
    if (character === '\r' || character === '\n') {
      this.commands.push({op: 'insert', text: this.typing});
      this.typing = null;
    } else if (character === '\x1b') {
      this.typing = null;
    } else if (character === '\b' || character === '\x7f') {
      this.typing = [...this.typing].slice(0, -1).join('');
    } else if (character >= ' ' && [...this.typing].length < MaxTextBytes) {
      this.typing += this.codePage.stored(character);
    }
  }
}

// The address of a list of commands: `#own=` and one token a command, apart
// by dots: the command's key, an insertion's text after its `b`, percent-
// encoded in UTF-8 (the dot too). No commands: `#own`.
export function addressOf(commands) {
  if (commands.length === 0) return '#own';
  return '#own=' + commands.map(command => (command.op === 'insert'
    ? 'b' + encodeURIComponent(command.text).replace(/[.!~*'()]/g, c => '%' + c.charCodeAt(0).toString(16).toUpperCase())
    : KeyOfOp[command.op])).join('.');
}

// Whether an address is the own heap's: every one that begins with `#own`.
export function isOwnAddress(hash) {
  return hash.startsWith('#own');
}

// The commands of an own-heap address, or null when it is damaged (not one
// addressOf could have written: an unknown token, broken encoding, a text
// the code page cannot hold or longer than 255 bytes, too many commands).
export function commandsOfAddress(hash, codePageOfPage) {
  if (hash === '#own' || hash === '#own=') return [];
  if (!hash.startsWith('#own=')) return null;
  const tokens = hash.slice('#own='.length).split('.');
  if (tokens.length > MaxCommands) return null;
  const commands = [];
  for (const token of tokens) {
    const op = OpOfKey[token.slice(0, 1)];
    if (op === undefined || op === 'end') return null;
    if (op !== 'insert') {
      if (token.length !== 1) return null;
      commands.push({op});
      continue;
    }
    let text;
    try {
      text = decodeURIComponent(token.slice(1));
    } catch {
      return null;
    }
    if ([...text].length > MaxTextBytes || [...text].some(character => !codePageOfPage.storable(character))) return null;
    commands.push({op: 'insert', text});
  }
  return commands;
}
