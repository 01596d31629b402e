#pragma once
// What a typed byte of 0x80 or above means: part of a UTF-8 character, or
// one character of a single-byte set such as ISO-8859-2. Either way a key's
// code is the code page 852 byte of its character, so á is 0xA0 whatever
// the terminal sends for it.

#include <array>
#include <cstdint>

#include "console/vt/glyph_table.h"

class InputCharset {
 public:
  // The code given for a character the code page lacks, and for broken input.
  static constexpr std::uint8_t Unknown = '?';

  // Bytes from 0x80 form UTF-8 characters.
  [[nodiscard]] static InputCharset Utf8() noexcept;

  // One byte per character: the inverse of the terminal's glyph table. A
  // byte is the code page 852 letter (0x80-0xFF) whose glyph it is, when
  // that glyph is this single byte; any other byte from 0x80 is Unknown.
  // ASCII bytes stand for themselves.
  [[nodiscard]] static InputCharset FromGlyphs(const GlyphTable& glyphs) noexcept;

  [[nodiscard]] bool utf8() const noexcept { return utf8_; }

  // For a single-byte set: the code of `byte`, 0x80 or above.
  [[nodiscard]] std::uint8_t CodeOf(std::uint8_t byte) const noexcept { return upper_[byte & 0x7Fu]; }

 private:
  bool utf8_ = true;
  std::array<std::uint8_t, 128> upper_{};  // the codes of bytes 0x80-0xFF
};
