/*
 * Splits terminal input into tokens one byte at a time. Feed passes the byte to Step, which calls
 * the handler for the current state; a handler that returns false has changed state without using
 * the byte, so Feed offers it again. Expire is for input that has stopped arriving: it turns what
 * is pending into keys or drops it, and goes back to Ground. Both clear and refill the same batch,
 * so its tokens must be read before the next call to either.
 */
#include "console/vt/vt_tokenizer.h"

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

Token Simple(Token::Kind kind, std::uint8_t byte = 0, bool bare = true) noexcept {
  Token token;
  token.kind = kind;
  token.byte = byte;
  token.bare = bare;
  return token;
}

Token Csi(const CsiToken& csi) noexcept {
  Token token = Simple(Token::Kind::Csi);
  token.csi = csi;
  return token;
}

}  // namespace

const TokenBatch& VtTokenizer::Feed(std::uint8_t byte) noexcept {
  out_.count = 0;
  // A byte is seen again at most once: Step returns false only when it
  // leaves for Ground or Esc, where every byte is consumed.
  while (!Step(byte)) {
  }
  return out_;
}

const TokenBatch& VtTokenizer::Expire() noexcept {
  out_.count = 0;
  switch (state_) {
    case State::Esc: Emit(Simple(Token::Kind::EscKey)); break;
    case State::EscEsc:  // Esc pressed twice
      Emit(Simple(Token::Kind::EscKey));
      Emit(Simple(Token::Kind::EscKey));
      break;
    case State::Csi:
      // ESC [ with nothing after it is Alt+[, so the bracket is reported; once further bytes have
      // come, the unfinished sequence is dropped.
      if (!started_) EmitChar('[');
      break;
    case State::Ss3:
      if (!started_) EmitChar('O');
      break;
    case State::Utf8: EmitChar(Unknown); break;
    case State::MouseOrKey: Emit(Csi(csi_)); break;
    default: break;  // Ground, or a sequence that says nothing when cut short
  }
  state_ = State::Ground;
  return out_;
}

// The pointer is to the live sequence, which later calls overwrite, and a sequence known to be
// malformed is withheld.
const CsiToken* VtTokenizer::HeldCsi() const noexcept {
  return state_ == State::Csi && !malformed_ ? &csi_ : nullptr;
}

void VtTokenizer::Emit(const Token& token) noexcept {
  // Two slots are enough: a handler that gives the byte back emits at most one token, and the
  // second pass at most one more. For example, ESC ESC a gives EscKey and then a.
  if (out_.count < out_.tokens.size()) out_.tokens[out_.count++] = token;
}

void VtTokenizer::EmitChar(std::uint8_t code) noexcept { Emit(Simple(Token::Kind::Char, code)); }

bool VtTokenizer::Step(std::uint8_t byte) noexcept {
  switch (state_) {
    case State::Ground: InGround(byte); return true;
    case State::Esc: AfterEsc(byte); return true;
    case State::EscEsc: return AfterEscEsc(byte);
    case State::Csi: return InCsi(byte);
    case State::LinuxFn: return InLinuxFn(byte);
    case State::Ss3: return InSs3(byte);
    case State::MouseOrKey: return InMouseOrKey(byte);
    case State::MouseX10:
      if (--mouseBytesLeft_ == 0) {
        state_ = State::Ground;
        Emit(Simple(Token::Kind::Mouse));
      }
      return true;
    case State::String:
    case State::StringEsc: return InString(byte);
    case State::Utf8: return InUtf8(byte);
  }
  return true;
}

void VtTokenizer::InGround(std::uint8_t byte) noexcept {
  if (byte == Esc) {
    state_ = State::Esc;
  } else if (byte >= 0x80 && charset_.utf8()) {
    StartUtf8(byte);
  } else if (byte >= 0x80) {
    EmitChar(charset_.CodeOf(byte));
  } else {
    EmitChar(byte);
  }
}

void VtTokenizer::AfterEsc(std::uint8_t byte) noexcept {
  switch (byte) {
    case Esc: state_ = State::EscEsc; return;
    case '[': StartSequence(State::Csi, false); return;
    case 'O': StartSequence(State::Ss3, false); return;
    case ']':  // OSC
    case 'P':  // DCS
    case 'X':  // SOS
    case '^':  // PM
    case '_':  // APC
      state_ = State::String;
      return;
    default:  // Alt+key: the key alone
      // Set before InGround, which may itself enter Utf8 for a lead byte; setting it afterwards
      // would lose that character.
      state_ = State::Ground;
      InGround(byte);
      return;
  }
}

bool VtTokenizer::AfterEscEsc(std::uint8_t byte) noexcept {
  if (byte == '[') {
    StartSequence(State::Csi, true);
    return true;
  }
  if (byte == 'O') {
    StartSequence(State::Ss3, false);
    return true;
  }
  Emit(Simple(Token::Kind::EscKey));  // the first ESC was the Esc key
  // The state stays EscEsc, so two presses remain pending: a third ESC emits one key here and
  // Expire emits the other two.
  if (byte == Esc) return true;      // and this one may be another
  state_ = State::Ground;
  return false;
}

void VtTokenizer::StartSequence(State state, bool afterEscEsc) noexcept {
  state_ = state;
  csi_ = CsiToken{};
  csi_.afterEscEsc = afterEscEsc;
  paramBytes_ = 0;
  inDigits_ = false;
  started_ = false;
  malformed_ = false;
}

void VtTokenizer::Abandon(std::uint8_t introducer) noexcept {
  // ESC [ followed by CR comes out as [ and then CR, because the caller returns false and the CR
  // is read again from Ground.
  if (!started_) EmitChar(introducer);
  state_ = State::Ground;
}

bool VtTokenizer::InCsi(std::uint8_t byte) noexcept {
  if (byte == Del) return true;
  if (CutsSequence(byte)) {
    Abandon('[');
    return false;
  }
  if (!started_ && byte == '[') {
    state_ = State::LinuxFn;
    return true;
  }
  started_ = true;
  if (IsParameter(byte)) {
    if (csi_.intermediate || paramBytes_ == CsiToken::MaxParamBytes) {
      // The sequence is still read to its final byte, so its remainder is not taken for typed
      // text, and FinishCsi then discards it.
      malformed_ = true;
    } else {
      AddParameter(byte);
    }
    return true;
  }
  // ESC [ 23 $ ends here, while after two numbers the $ counts as an intermediate and the sequence
  // goes on.
  if (byte == '$' && !csi_.intermediate && csi_.Numbers(1)) {  // rxvt's Shift+key: ends like '~'
    FinishCsi(byte);
    return true;
  }
  if (byte < 0x30) {
    csi_.intermediate = true;
    return true;
  }
  FinishCsi(byte);
  return true;
}

void VtTokenizer::AddParameter(std::uint8_t byte) noexcept {
  if (paramBytes_++ == 0) {
    csi_.fieldCount = 1;
    inDigits_ = true;
    if (IsPrivateMarker(byte)) csi_.marker = byte;
  }
  if (byte == ';') {
    // Sixteen semicolons, the most that fit the limit, make 17 fields, which is the size of the
    // array.
    ++csi_.fieldCount;
    inDigits_ = true;
  } else if (IsDigit(byte)) {
    // Past the leading number, digits are ignored: 4:3 leaves 4.
    if (!inDigits_) return;
    std::optional<unsigned>& field = csi_.fields[csi_.fieldCount - 1u];
    const unsigned value = field.value_or(0);
    // Digits stop counting once the value reaches 10000, so 123456 is kept as 12345 and the number
    // cannot overflow.
    field = value < 10000 ? value * 10 + (byte - '0') : value;
  } else {
    inDigits_ = false;
    csi_.plain = false;
  }
}

void VtTokenizer::FinishCsi(std::uint8_t final) noexcept {
  state_ = State::Ground;
  if (malformed_) return;
  csi_.final = final;
  // The token is held back until the next byte, or Expire, tells the key from the report.
  if (final == 'M' && csi_.bare() && !csi_.intermediate) {  // Ctrl+Delete, or a mouse report's raw bytes follow
    state_ = State::MouseOrKey;
    return;
  }
  Emit(Csi(csi_));
}

bool VtTokenizer::InLinuxFn(std::uint8_t byte) noexcept {
  if (byte == Del) return true;
  state_ = State::Ground;
  if (CutsSequence(byte)) return false;
  if (IsFinal(byte)) Emit(Simple(Token::Kind::LinuxFn, byte));
  return true;
}

bool VtTokenizer::InSs3(std::uint8_t byte) noexcept {
  if (byte == Del) return true;
  if (CutsSequence(byte)) {
    Abandon('O');
    return false;
  }
  started_ = true;
  if (IsDigit(byte) || byte == ';') {  // modifiers; only whether there are any matters
    if (paramBytes_ == CsiToken::MaxParamBytes) {
      malformed_ = true;
    } else {
      ++paramBytes_;
    }
    return true;
  }
  state_ = State::Ground;
  // A byte from 0x20 to 0x3F that is no modifier ends the sequence without a token.
  if (!malformed_ && IsFinal(byte)) Emit(Simple(Token::Kind::Ss3, byte, paramBytes_ == 0));
  return true;
}

bool VtTokenizer::InMouseOrKey(std::uint8_t byte) noexcept {
  if (byte < 0x20 || byte == Del) {  // no report: ESC [ M was a key, then this byte
    Emit(Csi(csi_));
    state_ = State::Ground;
    return false;
  }
  state_ = State::MouseX10;
  // The byte just read was the first of the three.
  mouseBytesLeft_ = 2;
  return true;
}

bool VtTokenizer::InString(std::uint8_t byte) noexcept {
  if (state_ == State::String) {
    if (byte == Bel) {
      state_ = State::Ground;
      Emit(Simple(Token::Kind::String));
    }
    if (byte == Esc) state_ = State::StringEsc;
    return true;
  }
  // ESC ends the string whatever follows it; a backslash merely completes the terminator and is
  // used up.
  Emit(Simple(Token::Kind::String));
  if (byte == '\\') {
    state_ = State::Ground;
    return true;
  }
  state_ = State::Esc;  // the string has ended; this ESC begins anew
  return false;
}

void VtTokenizer::StartUtf8(std::uint8_t lead) noexcept {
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
    // The state is already Ground here, so the byte is used up as one unknown character.
    EmitChar(Unknown);
    return;
  }
  state_ = State::Utf8;
}

bool VtTokenizer::InUtf8(std::uint8_t byte) noexcept {
  if (byte < utf8Low_ || byte > utf8High_) {
    EmitChar(Unknown);  // the character so far
    state_ = State::Ground;
    return false;
  }
  // For C3 A1, 3 shifted by six bits plus 0x21 gives U+00E1.
  utf8Char_ = (utf8Char_ << 6) | (byte & 0x3Fu);
  // The narrowed range holds for the second byte alone.
  utf8Low_ = 0x80;
  utf8High_ = 0xBF;
  if (--utf8BytesLeft_ == 0) {
    state_ = State::Ground;
    const std::uint8_t code = Cp852FromUnicode(utf8Char_);
    // 0 serves as the no-code result; NUL cannot be confused with it, since the multi-byte forms
    // accepted here start at U+0080.
    EmitChar(code != 0 ? code : Unknown);
  }
  return true;
}
