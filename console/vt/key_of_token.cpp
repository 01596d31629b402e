#include "console/vt/key_of_token.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::uint8_t Esc = 0x1B;

// The keys one final byte names, with and without parameters, for CSI
// (ESC [) and SS3 (ESC O). The numbered keys of CSI (final '~' and rxvt's
// '$', '^', '@') are in NumberedKey below.
struct KeysOfFinal {
  std::optional<KeyPress> csi;
  std::optional<KeyPress> csiBare;
  std::optional<KeyPress> ss3;
  std::optional<KeyPress> ss3Bare;
};

// Filled once at start-up: assigning a std::optional is constexpr only from
// the C++ libraries of g++ 11 on, and the build supports g++ 10.
const std::array<KeysOfFinal, 128> FinalKeys = [] {
  std::array<KeysOfFinal, 128> keys{};
  const auto both = [&keys](char final, KeyPress key) { keys[static_cast<std::size_t>(final)] = {key, key, key, key}; };
  both('A', Extended(scan::Up));
  both('B', Extended(scan::Down));
  both('C', Extended(scan::Right));
  both('D', Extended(scan::Left));
  both('H', Extended(scan::Home));
  both('F', Extended(scan::End));
  both('E', Extended(scan::Center));
  both('P', Extended(scan::F1));
  keys['P'].csiBare = Extended(scan::Delete);  // st's Delete
  both('Q', Extended(scan::F1 + 1));
  both('R', Extended(scan::F1 + 2));  // CSI: unless a cursor report
  both('S', Extended(scan::F1 + 3));
  // rxvt: Shift+arrows as CSI, Ctrl+arrows as SS3, without parameters. A
  // CSI 'c' with parameters is a device attribute reply instead.
  const auto bareOnly = [&keys](char final, KeyPress key) {
    keys[static_cast<std::size_t>(final)].csiBare = key;
    keys[static_cast<std::size_t>(final)].ss3Bare = key;
  };
  bareOnly('a', Extended(scan::Up));
  bareOnly('b', Extended(scan::Down));
  bareOnly('c', Extended(scan::Right));
  bareOnly('d', Extended(scan::Left));
  keys['Z'].csi = keys['Z'].csiBare = Plain('\t');  // Shift+Tab
  // st: Ctrl+End, Shift+End, Ctrl+Insert (Ctrl+Delete, ESC [ M, in CsiMeaning).
  keys['J'].csiBare = Extended(scan::End);
  keys['K'].csiBare = Extended(scan::End);
  keys['L'].csiBare = Extended(scan::Insert);
  // The keypad in application mode.
  const auto keypad = [&keys](char final, char character) {
    keys[static_cast<std::size_t>(final)].ss3 = Plain(static_cast<std::uint8_t>(character));
    keys[static_cast<std::size_t>(final)].ss3Bare = Plain(static_cast<std::uint8_t>(character));
  };
  keypad('M', '\r');
  keypad('X', '=');
  keypad('j', '*');
  keypad('k', '+');
  keypad('l', ',');
  keypad('m', '-');
  keypad('n', '.');
  keypad('o', '/');
  for (char digit = '0'; digit <= '9'; ++digit) keypad(static_cast<char>('p' + (digit - '0')), digit);
  return keys;
}();

const KeysOfFinal& KeysOf(std::uint8_t final) noexcept { return FinalKeys[final & 0x7Fu]; }

TokenMeaning Key(KeyPress key) noexcept {
  TokenMeaning meaning;
  meaning.key = key;
  return meaning;
}

TokenMeaning Reply() noexcept {
  TokenMeaning meaning;
  meaning.reply = true;
  return meaning;
}

bool IsNumberedFinal(std::uint8_t final) noexcept {
  return final == '~' || final == '$' || final == '^' || final == '@';
}

// CSI n ~ (and rxvt's n $, n ^, n @).
KeyPress NumberedKey(unsigned number) noexcept {
  switch (number) {
    case 1:
    case 7: return Extended(scan::Home);
    case 2: return Extended(scan::Insert);
    case 3: return Extended(scan::Delete);
    case 4:
    case 8: return Extended(scan::End);
    case 5: return Extended(scan::PageUp);
    case 6: return Extended(scan::PageDown);
    case 23: return Extended(scan::F11);
    case 24: return Extended(scan::F12);
    default: break;
  }
  if (number >= 11 && number <= 15) return Extended(static_cast<std::uint8_t>(scan::F1 + number - 11));
  if (number >= 17 && number <= 21) return Extended(static_cast<std::uint8_t>(scan::F1 + 5 + number - 17));
  return Extended(scan::Other);  // F13-F20, and keys with no name here
}

// The keys st spells as a mode or erase sequence with one number:
// ESC [ 4 h Insert, ESC [ 4 l Shift+Insert, ESC [ 2 J Shift+Home,
// ESC [ 2 K Shift+Delete.
std::optional<KeyPress> StKey(std::uint8_t final, unsigned number) noexcept {
  if (number == 4 && (final == 'h' || final == 'l')) return Extended(scan::Insert);
  if (number == 2 && final == 'J') return Extended(scan::Home);
  if (number == 2 && final == 'K') return Extended(scan::Delete);
  return std::nullopt;
}

// A control sequence the terminal sends of itself, rather than a key.
std::optional<TokenMeaning> ReplyOf(const CsiToken& csi, bool cursorReportDue) noexcept {
  TokenMeaning reply = Reply();
  // Private markers: device attributes, mouse (SGR), mode and key-protocol
  // replies.
  if (csi.marker != 0) return reply;
  // A cursor report, when one is due; and any row;col R with a row other
  // than 1, since xterm's modified F3 is 1;modifier R.
  if (csi.final == 'R' && csi.Numbers(2) && (cursorReportDue || *csi.fields[0] != 1)) {
    if (cursorReportDue) reply.cursor = Cursor{static_cast<std::int32_t>(*csi.fields[1]), static_cast<std::int32_t>(*csi.fields[0])};
    return reply;
  }
  bool isReply = false;
  switch (csi.final) {
    case 'I':
    case 'O': isReply = csi.bare(); break;  // focus in, focus out
    case 'M': isReply = true; break;        // a mouse report with parameters (urxvt)
    case 'c':                               // device attributes
    case 'x':                               // terminal parameters
    case 'n': isReply = !csi.bare(); break;  // device status
    case 't': isReply = true; break;         // window state, size and position
    case '~': isReply = csi.fields[0] == 200u || csi.fields[0] == 201u; break;  // paste brackets
    default: break;
  }
  if (!isReply) return std::nullopt;
  return reply;
}

TokenMeaning CsiMeaning(const CsiToken& csi, bool cursorReportDue) noexcept {
  // With intermediate bytes (mode reports such as ESC [ 4 ; 2 $ y): nothing.
  if (csi.intermediate) return {};
  // A bare ESC [ M with no mouse report after it: st's Ctrl+Delete.
  if (csi.final == 'M' && csi.bare()) return Key(Extended(scan::Delete));
  if (std::optional<TokenMeaning> reply = ReplyOf(csi, cursorReportDue)) {
    if (csi.afterEscEsc) reply->key = Plain(Esc);  // the ESC before it was a key of its own
    return *reply;
  }
  if (csi.Numbers(1)) {
    if (const std::optional<KeyPress> key = StKey(csi.final, *csi.fields[0])) return Key(*key);
  }
  if (IsNumberedFinal(csi.final)) return Key(csi.fields[0] ? NumberedKey(*csi.fields[0]) : Extended(scan::Other));
  const KeysOfFinal& keys = KeysOf(csi.final);
  return Key((csi.bare() ? keys.csiBare : keys.csi).value_or(Extended(scan::Other)));
}

}  // namespace

TokenMeaning MeaningOf(const Token& token, bool cursorReportDue) noexcept {
  switch (token.kind) {
    case Token::Kind::Char: return Key(Plain(token.byte));
    case Token::Kind::EscKey: return Key(Plain(Esc));
    case Token::Kind::Csi: return CsiMeaning(token.csi, cursorReportDue);
    case Token::Kind::Ss3: {
      const KeysOfFinal& keys = KeysOf(token.byte);
      return Key((token.bare ? keys.ss3Bare : keys.ss3).value_or(Extended(scan::Other)));
    }
    case Token::Kind::LinuxFn:  // F1-F5 as ESC [ [ A to E
      if (token.byte >= 'A' && token.byte <= 'E') return Key(Extended(static_cast<std::uint8_t>(scan::F1 + token.byte - 'A')));
      return Key(Extended(scan::Other));
    case Token::Kind::Mouse:
    case Token::Kind::String: return Reply();
  }
  return {};
}

bool MayBecomeCursorReport(const CsiToken& partial) noexcept {
  return !partial.afterEscEsc && !partial.intermediate && partial.plain && partial.fieldCount <= 2;
}
