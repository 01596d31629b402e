#pragma once
// The pieces terminal input splits into (ECMA-48's shapes), before any
// terminal's keys are read into them: a character, the Esc key, a control
// sequence (CSI), an SS3 sequence, the Linux console's ESC [ [ x, a mouse
// report's raw bytes, or a string (OSC, DCS and the like).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// ESC [ parameters intermediates final, its numbers parsed once.
struct CsiToken {
  // Longer parameters make the sequence malformed.
  static constexpr std::size_t MaxParamBytes = 16;

  // The parameter bytes split at ';': each field's leading decimal number,
  // nullopt when the field starts with no digit. Large numbers saturate.
  std::array<std::optional<unsigned>, MaxParamBytes + 1> fields{};
  std::uint8_t fieldCount = 0;  // 0: no parameter bytes at all
  std::uint8_t marker = 0;      // a private marker ('<' to '?') first, or 0
  bool plain = true;            // the parameters are digits and ';' only
  bool intermediate = false;    // a byte 0x20-0x2F came before the final
  bool afterEscEsc = false;     // ESC ESC [: rxvt's Alt+sequence
  std::uint8_t final = 0;       // 0 while the sequence is unfinished

  [[nodiscard]] bool bare() const noexcept { return fieldCount == 0; }
  // The parameters are exactly `count` numbers, nothing else.
  [[nodiscard]] bool Numbers(std::size_t count) const noexcept {
    if (!plain || fieldCount != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      if (!fields[i]) return false;
    }
    return true;
  }
};

struct Token {
  enum class Kind : std::uint8_t {
    Char,     // a character or control byte; after ESC, the key Alt was held with
    EscKey,   // ESC that nothing followed in time, or the first of ESC ESC
    Csi,      // csi
    Ss3,      // ESC O modifiers final: `byte` the final, `bare` no modifiers
    LinuxFn,  // ESC [ [ final: `byte` the final
    Mouse,    // ESC [ M and three raw bytes: an X10 mouse report
    String,   // OSC, DCS, SOS, PM or APC, ended
  };

  Kind kind = Kind::Char;
  std::uint8_t byte = 0;  // Char: the character's code page 852 byte
  bool bare = true;
  CsiToken csi{};
};

// The tokens one input byte (or the end of a wait) finished, oldest first.
struct TokenBatch {
  std::array<Token, 2> tokens{};
  std::size_t count = 0;

  [[nodiscard]] const Token* begin() const noexcept { return tokens.data(); }
  [[nodiscard]] const Token* end() const noexcept { return tokens.data() + count; }
};
