#pragma once
// What the terminal is sent for each byte drawn as a character: the byte's
// glyph in the terminal's own encoding. Built once at start-up.

#include <array>
#include <cstdint>
#include <string_view>

#include "console/code_page.h"

struct EncodedGlyph {
  static constexpr std::size_t MaxBytes = 4;
  std::array<char, MaxBytes> bytes{};
  std::uint8_t size = 0;
  [[nodiscard]] std::string_view view() const noexcept { return {bytes.data(), size}; }
};

class GlyphTable {
 public:
  // The visible stand-in for a glyph the terminal's character set lacks.
  static constexpr char StandIn = '?';

  // Every glyph in UTF-8.
  [[nodiscard]] static GlyphTable Utf8() noexcept;

  // Every glyph through `encode(character, out)`, which writes the character
  // in the terminal's character set and returns its length, or 0 when the
  // set lacks it (the stand-in is used then).
  template <typename Encoder>
  [[nodiscard]] static GlyphTable Encoded(Encoder&& encode) noexcept;

  [[nodiscard]] const EncodedGlyph& operator[](std::uint8_t byte) const noexcept { return glyphs_[byte]; }

 private:
  std::array<EncodedGlyph, 256> glyphs_{};
};

// One character in UTF-8; returns its length (1 to 4).
std::size_t EncodeUtf8(char32_t character, std::array<char, EncodedGlyph::MaxBytes>& out) noexcept;

template <typename Encoder>
GlyphTable GlyphTable::Encoded(Encoder&& encode) noexcept {
  GlyphTable table;
  for (std::size_t byte = 0; byte < table.glyphs_.size(); ++byte) {
    EncodedGlyph& glyph = table.glyphs_[byte];
    std::size_t size = encode(GlyphOf(static_cast<std::uint8_t>(byte)), glyph.bytes);
    if (size == 0 || size > EncodedGlyph::MaxBytes) {
      glyph.bytes[0] = StandIn;
      size = 1;
    }
    glyph.size = static_cast<std::uint8_t>(size);
  }
  return table;
}
