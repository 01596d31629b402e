#include "console/vt/key_decoder.h"

#include <utility>

#include "console/code_page.h"

namespace {

constexpr std::uint8_t Bel = 0x07;
constexpr std::uint8_t Esc = 0x1B;
constexpr std::uint8_t Del = 0x7F;
constexpr std::uint8_t Unknown = InputCharset::Unknown;

constexpr bool IsDigit(std::uint8_t byte) noexcept { return byte >= '0' && byte <= '9'; }
constexpr bool IsParameter(std::uint8_t byte) noexcept { return byte >= 0x30 && byte <= 0x3F; }
constexpr bool IsPrivateMarker(std::uint8_t byte) noexcept { return byte >= '<' && byte <= '?'; }
// Control bytes (ESC among them) and bytes from 0x80 cut a sequence short.
constexpr bool CutsSequence(std::uint8_t byte) noexcept { return byte < 0x20 || byte >= 0x80; }
// The bytes that end a CSI or SS3 sequence.
constexpr bool IsFinal(std::uint8_t byte) noexcept { return byte >= 0x40 && byte <= 0x7E; }

// The keys named by a sequence's final byte, for CSI (ESC [), SS3 (ESC O)
// or both. `bare`: only without parameters. The numbered keys of CSI
// (final '~' and rxvt's '$', '^', '@') are in NumberedKey below.
enum class Via : std::uint8_t { Csi = 1, Ss3 = 2, Both = 3 };

struct FinalKey {
  std::uint8_t final;
  Via via;
  bool bare;
  KeyPress key;
};

constexpr FinalKey FinalKeys[] = {
    {'A', Via::Both, false, Extended(scan::Up)},
    {'B', Via::Both, false, Extended(scan::Down)},
    {'C', Via::Both, false, Extended(scan::Right)},
    {'D', Via::Both, false, Extended(scan::Left)},
    {'H', Via::Both, false, Extended(scan::Home)},
    {'F', Via::Both, false, Extended(scan::End)},
    {'E', Via::Both, false, Extended(scan::Center)},
    {'P', Via::Csi, true, Extended(scan::Delete)},  // st's Delete
    {'P', Via::Both, false, Extended(scan::F1)},
    {'Q', Via::Both, false, Extended(scan::F1 + 1)},
    {'R', Via::Both, false, Extended(scan::F1 + 2)},  // CSI: unless a cursor report
    {'S', Via::Both, false, Extended(scan::F1 + 3)},
    // rxvt: Shift+arrows as CSI, Ctrl+arrows as SS3. A CSI 'c' with
    // parameters is a device attribute reply instead.
    {'a', Via::Both, true, Extended(scan::Up)},
    {'b', Via::Both, true, Extended(scan::Down)},
    {'c', Via::Both, true, Extended(scan::Right)},
    {'d', Via::Both, true, Extended(scan::Left)},
    {'Z', Via::Csi, false, Plain('\t')},  // Shift+Tab
    // st: Ctrl+End, Shift+End, Ctrl+Insert (Ctrl+Delete, ESC [ M, is read
    // apart from mouse reports).
    {'J', Via::Csi, true, Extended(scan::End)},
    {'K', Via::Csi, true, Extended(scan::End)},
    {'L', Via::Csi, true, Extended(scan::Insert)},
    // The keypad in application mode.
    {'M', Via::Ss3, false, Plain('\r')},
    {'X', Via::Ss3, false, Plain('=')},
    {'j', Via::Ss3, false, Plain('*')},
    {'k', Via::Ss3, false, Plain('+')},
    {'l', Via::Ss3, false, Plain(',')},
    {'m', Via::Ss3, false, Plain('-')},
    {'n', Via::Ss3, false, Plain('.')},
    {'o', Via::Ss3, false, Plain('/')},
    {'p', Via::Ss3, false, Plain('0')},
    {'q', Via::Ss3, false, Plain('1')},
    {'r', Via::Ss3, false, Plain('2')},
    {'s', Via::Ss3, false, Plain('3')},
    {'t', Via::Ss3, false, Plain('4')},
    {'u', Via::Ss3, false, Plain('5')},
    {'v', Via::Ss3, false, Plain('6')},
    {'w', Via::Ss3, false, Plain('7')},
    {'x', Via::Ss3, false, Plain('8')},
    {'y', Via::Ss3, false, Plain('9')},
};

std::optional<KeyPress> KeyOfFinal(std::uint8_t final, Via via, bool bare) noexcept {
  for (const FinalKey& entry : FinalKeys) {
    if (entry.final == final &&
        (static_cast<std::uint8_t>(entry.via) & static_cast<std::uint8_t>(via)) != 0 &&
        (bare || !entry.bare)) {
      return entry.key;
    }
  }
  return std::nullopt;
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

// Reads the decimal number at `bytes[i]`, moving `i` past it; nullopt if
// there are no digits. Large numbers saturate.
std::optional<unsigned> ReadNumber(const std::uint8_t* bytes, std::size_t count, std::size_t& i) noexcept {
  const std::size_t start = i;
  unsigned value = 0;
  for (; i < count && IsDigit(bytes[i]); ++i) {
    if (value < 10000) value = value * 10 + (bytes[i] - '0');
  }
  if (i == start) return std::nullopt;
  return value;
}

}  // namespace

KeyDecoder::KeyDecoder(InputCharset charset) noexcept : charset_(charset) {}

void KeyDecoder::Feed(std::uint8_t byte) noexcept {
  // A byte is seen again at most once: Step returns false only when it
  // leaves for Ground or Esc, where every byte is consumed.
  while (!Step(byte)) {
  }
}

void KeyDecoder::Expire() noexcept {
  switch (state_) {
    case State::Esc: Push(Plain(Esc)); break;
    case State::EscEsc:  // Esc pressed twice
      Push(Plain(Esc));
      Push(Plain(Esc));
      break;
    case State::Csi:
      if (!seqStarted_) Push(Plain('['));
      break;
    case State::Ss3:
      if (!seqStarted_) Push(Plain('O'));
      break;
    case State::Utf8: Push(Plain(Unknown)); break;
    case State::MouseOrKey: Push(Extended(scan::Delete)); break;  // st's Ctrl+Delete
    default: break;  // Ground, or a sequence that says nothing when cut short
  }
  state_ = State::Ground;
}

std::optional<KeyPress> KeyDecoder::Take() noexcept {
  if (queueSize_ == 0) return std::nullopt;
  const KeyPress key = queue_[queueHead_];
  queueHead_ = static_cast<std::uint8_t>((queueHead_ + 1) % queue_.size());
  --queueSize_;
  return key;
}

bool KeyDecoder::Holding() const noexcept { return state_ != State::Ground; }

int KeyDecoder::HoldMs() const noexcept {
  return state_ == State::MouseOrKey || state_ == State::MouseX10 ? MouseGapMs : EscDelayMs;
}

bool KeyDecoder::Full() const noexcept { return queueSize_ + std::size_t{2} > queue_.size(); }

void KeyDecoder::ExpectCursorReport() noexcept {
  cursorReportDue_ = true;
  cursorReport_.reset();
}

std::optional<Cursor> KeyDecoder::TakeCursorReport() noexcept { return std::exchange(cursorReport_, std::nullopt); }

bool KeyDecoder::MayBeCursorReport() const noexcept {
  if (!cursorReportDue_) return false;
  if (state_ == State::Esc) return true;
  if (state_ != State::Csi || afterEscEsc_ || intermediate_ || discard_) return false;
  std::size_t separators = 0;
  for (std::size_t i = 0; i < paramCount_; ++i) {
    if (params_[i] == ';') {
      ++separators;
    } else if (!IsDigit(params_[i])) {
      return false;
    }
  }
  return separators <= 1;
}

void KeyDecoder::Push(KeyPress key) noexcept {
  if (queueSize_ == queue_.size()) return;
  queue_[(queueHead_ + queueSize_) % queue_.size()] = key;
  ++queueSize_;
}

bool KeyDecoder::Step(std::uint8_t byte) noexcept {
  switch (state_) {
    case State::Ground: InGround(byte); return true;
    case State::Esc: AfterEsc(byte); return true;
    case State::EscEsc:
      if (byte == '[') {
        StartSequence(State::Csi);
        afterEscEsc_ = true;
        return true;
      }
      if (byte == 'O') {
        StartSequence(State::Ss3);
        return true;
      }
      if (byte == Esc) {  // Esc pressed again: the first of them is a key
        Push(Plain(Esc));
        return true;
      }
      Push(Plain(Esc));  // the two ESCs make one Esc key
      state_ = State::Ground;
      return false;
    case State::Csi: return InCsi(byte);
    case State::Ss3: return InSs3(byte);
    case State::LinuxFn:
      if (byte == Del) return true;
      state_ = State::Ground;
      if (CutsSequence(byte)) return false;
      if (byte >= 'A' && byte <= 'E') {
        Push(Extended(static_cast<std::uint8_t>(scan::F1 + byte - 'A')));
      } else if (IsFinal(byte)) {
        Push(Extended(scan::Other));
      }
      return true;
    case State::MouseOrKey:
      if (byte < 0x20 || byte == Del) {  // no report: Ctrl+Delete, then this byte
        Push(Extended(scan::Delete));
        state_ = State::Ground;
        return false;
      }
      state_ = State::MouseX10;
      mouseBytesLeft_ = 2;
      return true;
    case State::MouseX10:
      if (--mouseBytesLeft_ == 0) state_ = State::Ground;
      return true;
    case State::String:
      if (byte == Bel) state_ = State::Ground;
      if (byte == Esc) state_ = State::StringEsc;
      return true;
    case State::StringEsc:
      if (byte == '\\') {
        state_ = State::Ground;
        return true;
      }
      state_ = State::Esc;  // the string has ended; this ESC begins anew
      return false;
    case State::Utf8: return InUtf8(byte);
  }
  return true;
}

void KeyDecoder::InGround(std::uint8_t byte) noexcept {
  if (byte == Esc) {
    state_ = State::Esc;
  } else if (byte >= 0x80 && charset_.utf8()) {
    StartUtf8(byte);
  } else if (byte >= 0x80) {
    Push(Plain(charset_.CodeOf(byte)));
  } else {
    Push(Plain(byte));
  }
}

void KeyDecoder::AfterEsc(std::uint8_t byte) noexcept {
  switch (byte) {
    case Esc: state_ = State::EscEsc; return;
    case '[': StartSequence(State::Csi); return;
    case 'O': StartSequence(State::Ss3); return;
    case ']':  // OSC
    case 'P':  // DCS
    case 'X':  // SOS
    case '^':  // PM
    case '_':  // APC
      state_ = State::String;
      return;
    default:  // Alt+key: the key alone
      state_ = State::Ground;
      InGround(byte);
      return;
  }
}

void KeyDecoder::StartSequence(State state) noexcept {
  state_ = state;
  paramCount_ = 0;
  afterEscEsc_ = false;
  seqStarted_ = false;
  intermediate_ = false;
  discard_ = false;
}

void KeyDecoder::Abandon(std::uint8_t introducer) noexcept {
  if (!seqStarted_) Push(Plain(introducer));
  state_ = State::Ground;
}

bool KeyDecoder::InCsi(std::uint8_t byte) noexcept {
  if (byte == Del) return true;
  if (CutsSequence(byte)) {
    Abandon('[');
    return false;
  }
  if (!seqStarted_ && byte == '[') {
    state_ = State::LinuxFn;
    return true;
  }
  seqStarted_ = true;
  if (IsParameter(byte)) {
    if (intermediate_ || paramCount_ == params_.size()) {
      discard_ = true;
    } else {
      params_[paramCount_++] = byte;
    }
    return true;
  }
  if (byte == '$' && !intermediate_ && paramCount_ > 0) {
    bool digitsOnly = true;
    for (std::size_t i = 0; i < paramCount_; ++i) digitsOnly = digitsOnly && IsDigit(params_[i]);
    if (digitsOnly) {  // rxvt's Shift+key: ends like '~'
      FinishCsi(byte);
      return true;
    }
  }
  if (byte < 0x30) {
    intermediate_ = true;
    return true;
  }
  FinishCsi(byte);
  return true;
}

void KeyDecoder::FinishCsi(std::uint8_t final) noexcept {
  state_ = State::Ground;
  // Malformed, overlong, or with intermediate bytes (mode reports such as
  // ESC [ 4 ; 2 $ y): no key.
  if (discard_ || intermediate_) return;
  const bool bare = paramCount_ == 0;
  if (final == 'M' && bare) {  // Ctrl+Delete, or a mouse report's raw bytes follow
    state_ = State::MouseOrKey;
    return;
  }
  std::size_t i = 0;
  const std::optional<unsigned> first = ReadNumber(params_.data(), paramCount_, i);
  if (TakeReport(final, first, i)) {
    if (afterEscEsc_) Push(Plain(Esc));  // the ESC before it was a key of its own
    return;
  }
  if (first && i == paramCount_) {
    if (const std::optional<KeyPress> key = StKey(final, *first)) {
      Push(*key);
      return;
    }
  }
  if (IsNumberedFinal(final)) {
    Push(first ? NumberedKey(*first) : Extended(scan::Other));
    return;
  }
  const std::optional<KeyPress> key = KeyOfFinal(final, Via::Csi, bare);
  Push(key ? *key : Extended(scan::Other));
}

bool KeyDecoder::TakeReport(std::uint8_t final, std::optional<unsigned> first, std::size_t afterFirst) noexcept {
  const bool bare = paramCount_ == 0;
  // Private markers: device attributes, mouse (SGR), mode and key-protocol
  // replies.
  if (!bare && IsPrivateMarker(params_[0])) return true;
  if (final == 'R' && first && afterFirst < paramCount_ && params_[afterFirst] == ';') {
    std::size_t j = afterFirst + 1;
    const std::optional<unsigned> second = ReadNumber(params_.data(), paramCount_, j);
    // A cursor report, when one is due; and any row;col R with a row other
    // than 1, since xterm's modified F3 is 1;modifier R.
    if (second && j == paramCount_ && (cursorReportDue_ || *first != 1)) {
      if (cursorReportDue_) cursorReport_ = Cursor{static_cast<std::int32_t>(*second), static_cast<std::int32_t>(*first)};
      cursorReportDue_ = false;
      return true;
    }
  }
  switch (final) {
    case 'I':
    case 'O': return bare;       // focus in, focus out
    case 'M': return true;       // a mouse report with parameters (urxvt)
    case 'c':                    // device attributes
    case 'x':                    // terminal parameters
    case 'n': return !bare;      // device status
    case 't': return true;       // window state, size and position
    case '~': return first && (*first == 200 || *first == 201);  // paste brackets
    default: return false;
  }
}

bool KeyDecoder::InSs3(std::uint8_t byte) noexcept {
  if (byte == Del) return true;
  if (CutsSequence(byte)) {
    Abandon('O');
    return false;
  }
  seqStarted_ = true;
  if (IsDigit(byte) || byte == ';') {  // modifiers; only their count matters
    if (paramCount_ == params_.size()) {
      discard_ = true;
    } else {
      ++paramCount_;
    }
    return true;
  }
  FinishSs3(byte);
  return true;
}

void KeyDecoder::FinishSs3(std::uint8_t final) noexcept {
  state_ = State::Ground;
  if (discard_ || !IsFinal(final)) return;
  const std::optional<KeyPress> key = KeyOfFinal(final, Via::Ss3, paramCount_ == 0);
  Push(key ? *key : Extended(scan::Other));
}

void KeyDecoder::StartUtf8(std::uint8_t lead) noexcept {
  // Well-formed second bytes exclude overlong forms, surrogates and
  // characters past U+10FFFF.
  utf8Low_ = 0x80;
  utf8High_ = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8BytesLeft_ = 1;
    utf8Char_ = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8BytesLeft_ = 2;
    utf8Char_ = lead & 0x0Fu;
    if (lead == 0xE0) utf8Low_ = 0xA0;
    if (lead == 0xED) utf8High_ = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8BytesLeft_ = 3;
    utf8Char_ = lead & 0x07u;
    if (lead == 0xF0) utf8Low_ = 0x90;
    if (lead == 0xF4) utf8High_ = 0x8F;
  } else {  // a continuation byte or a byte that never leads
    Push(Plain(Unknown));
    return;
  }
  state_ = State::Utf8;
}

bool KeyDecoder::InUtf8(std::uint8_t byte) noexcept {
  if (byte < utf8Low_ || byte > utf8High_) {
    Push(Plain(Unknown));  // the character so far
    state_ = State::Ground;
    return false;
  }
  utf8Char_ = (utf8Char_ << 6) | (byte & 0x3Fu);
  utf8Low_ = 0x80;
  utf8High_ = 0xBF;
  if (--utf8BytesLeft_ == 0) {
    state_ = State::Ground;
    const std::uint8_t code = Cp852FromUnicode(utf8Char_);
    Push(Plain(code != 0 ? code : Unknown));
  }
  return true;
}
