#pragma once
// Splits terminal input bytes into tokens (see vt_token.h). Pure: no I/O,
// no clock, no allocation. Knows the shapes of sequences, not what any
// terminal means by them; key_of_token.h reads them as keys.
//
// Besides ECMA-48's shapes it knows the byte-level quirks that decide
// where a token ends: rxvt's Alt+sequence (ESC ESC [ ...), its Shift+key
// ending in '$', the Linux console's ESC [ [ x, and the three raw bytes of
// an X10 mouse report after a bare ESC [ M (a byte below 0x20 or DEL after
// it instead ends the token there: st's Ctrl+Delete).

#include <cstdint>

#include "console/vt/input_charset.h"
#include "console/vt/vt_token.h"

class VtTokenizer {
 public:
  explicit VtTokenizer(InputCharset charset) noexcept : charset_(charset) {}

  // Consumes one byte: the tokens it finished (at most two).
  const TokenBatch& Feed(std::uint8_t byte) noexcept;
  // No byte came in time: what is held ends now, as the tokens it makes.
  const TokenBatch& Expire() noexcept;

  // True while a partial token is held.
  [[nodiscard]] bool Holding() const noexcept { return state_ != State::Ground; }
  // True while what is held may be a mouse report's raw bytes.
  [[nodiscard]] bool HoldingMouse() const noexcept {
    return state_ == State::MouseOrKey || state_ == State::MouseX10;
  }
  // True while a lone ESC is held.
  [[nodiscard]] bool HoldingEsc() const noexcept { return state_ == State::Esc; }
  // The control sequence read so far (no final byte yet), or nullptr when
  // none is held or it is already malformed.
  [[nodiscard]] const CsiToken* HeldCsi() const noexcept;

 private:
  enum class State : std::uint8_t {
    Ground,      // between tokens
    Esc,         // ESC
    EscEsc,      // ESC ESC
    Csi,         // ESC [ ...
    LinuxFn,     // ESC [ [
    Ss3,         // ESC O ...
    MouseOrKey,  // ESC [ M: a mouse report's first raw byte, or Ctrl+Delete
    MouseX10,    // the two further raw bytes of a mouse report
    String,      // OSC, DCS, SOS, PM or APC, up to BEL or ESC backslash
    StringEsc,   // ESC inside such a string
    Utf8,        // the continuation bytes of a UTF-8 character
  };

  // Handles `byte` in the current state. False: the byte ended what was
  // held and must be seen again, now in Ground or Esc.
  bool Step(std::uint8_t byte) noexcept;
  bool AfterEscEsc(std::uint8_t byte) noexcept;
  void InGround(std::uint8_t byte) noexcept;
  void AfterEsc(std::uint8_t byte) noexcept;
  bool InCsi(std::uint8_t byte) noexcept;
  void AddParameter(std::uint8_t byte) noexcept;
  void FinishCsi(std::uint8_t final) noexcept;
  bool InLinuxFn(std::uint8_t byte) noexcept;
  bool InSs3(std::uint8_t byte) noexcept;
  bool InMouseOrKey(std::uint8_t byte) noexcept;
  bool InString(std::uint8_t byte) noexcept;
  void StartUtf8(std::uint8_t lead) noexcept;
  bool InUtf8(std::uint8_t byte) noexcept;
  void StartSequence(State state, bool afterEscEsc) noexcept;
  // A byte that belongs to no sequence came: ESC [ or ESC O with nothing
  // after it was Alt+[ or Alt+O; anything longer is dropped.
  void Abandon(std::uint8_t introducer) noexcept;

  void Emit(const Token& token) noexcept;
  void EmitChar(std::uint8_t code) noexcept;

  TokenBatch out_;
  State state_ = State::Ground;
  InputCharset charset_;

  // The sequence being read (CSI or SS3).
  CsiToken csi_{};
  std::uint8_t paramBytes_ = 0;
  bool inDigits_ = false;   // still in the current field's leading digits
  bool started_ = false;    // a byte came after ESC [ or ESC O
  bool malformed_ = false;  // overlong or malformed: yields nothing

  std::uint8_t mouseBytesLeft_ = 0;

  // The UTF-8 character being read.
  char32_t utf8Char_ = 0;
  std::uint8_t utf8BytesLeft_ = 0;
  std::uint8_t utf8Low_ = 0;  // the range of the next continuation byte
  std::uint8_t utf8High_ = 0;
};
