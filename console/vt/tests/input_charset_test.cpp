#include "console/vt/input_charset.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/key_event.h"
#include "console/posix/charset_iconv.h"
#include "console/vt/glyph_table.h"
#include "console/vt/key_decoder.h"

namespace {

// A made-up terminal set: á (code page 852's 0xA0) is the byte 0xE1, Ç
// (0x80) two bytes, the smiley (the glyph of 0x01) the byte 0xE2, ASCII
// itself, and nothing else.
GlyphTable Made() {
  return GlyphTable::Encoded([](char32_t c, std::array<char, EncodedGlyph::MaxBytes>& out) -> std::size_t {
    if (c < 0x80) {
      out[0] = static_cast<char>(c);
      return 1;
    }
    if (c == GlyphOf(0xA0)) {
      out[0] = '\xE1';
      return 1;
    }
    if (c == GlyphOf(0x80)) {
      out[0] = '\xC3';
      out[1] = '\x87';
      return 2;
    }
    if (c == GlyphOf(0x01)) {
      out[0] = '\xE2';
      return 1;
    }
    return 0;
  });
}

TEST(InputCharset, Utf8) { EXPECT_TRUE(InputCharset::Utf8().utf8()); }

TEST(InputCharset, InvertsOnlyOneByteLetterGlyphs) {
  const InputCharset charset = InputCharset::FromGlyphs(Made());
  EXPECT_FALSE(charset.utf8());
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    // 0xE2 is the smiley's glyph, a control byte's: no key types that.
    const std::uint8_t expected = byte == 0xE1 ? 0xA0 : InputCharset::Unknown;
    EXPECT_EQ(charset.CodeOf(static_cast<std::uint8_t>(byte)), expected) << byte;
  }
}

struct Letter {
  const char* name;
  std::uint8_t typed;  // what an ISO-8859-2 terminal sends
  std::uint8_t code;   // its code page 852 byte
};

class Latin2Letters : public testing::TestWithParam<Letter> {};

TEST_P(Latin2Letters, ArriveAsTheirCodePageByte) {
  const GlyphTable glyphs = GlyphTableFor("ISO-8859-2");
  ASSERT_EQ(glyphs[0xA0].view(), "\xE1") << "iconv lacks ISO-8859-2";
  const InputCharset charset = InputCharset::FromGlyphs(glyphs);
  EXPECT_EQ(charset.CodeOf(GetParam().typed), GetParam().code);
  KeyDecoder decoder(charset);
  decoder.Feed(GetParam().typed);
  EXPECT_EQ(decoder.Take(), Plain(GetParam().code));
  decoder.Feed(0x1B);  // with Alt: the same key
  decoder.Feed(GetParam().typed);
  EXPECT_EQ(decoder.Take(), Plain(GetParam().code));
  EXPECT_FALSE(decoder.Take());
}

INSTANTIATE_TEST_SUITE_P(Hungarian, Latin2Letters,
                         testing::Values(Letter{"a_acute", 0xE1, 0xA0}, Letter{"u_diaeresis", 0xFC, 0x81},
                                         Letter{"o_double_acute", 0xF5, 0x8B}, Letter{"u_double_acute", 0xFB, 0xFB},
                                         Letter{"A_acute", 0xC1, 0xB5}, Letter{"O_double_acute", 0xD5, 0x8A},
                                         Letter{"U_double_acute", 0xDB, 0xEB}, Letter{"no_break_space", 0xA0, 0xFF},
                                         // C1 controls are no letters of ISO-8859-2.
                                         Letter{"c1_control", 0x9B, InputCharset::Unknown}),
                         [](const testing::TestParamInfo<Letter>& info) { return std::string(info.param.name); });

TEST(InputCharset, Latin2AsciiStaysAscii) {
  KeyDecoder decoder(InputCharset::FromGlyphs(GlyphTableFor("ISO-8859-2")));
  for (const char byte : std::string("aZ~ \r")) {
    decoder.Feed(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(decoder.Take(), Plain(static_cast<std::uint8_t>(byte)));
  }
}

// Distinct upper bytes of ISO-8859-2 give distinct letters of code page
// 852's upper half, and most of them (code page 852 was made for these
// languages) are letters.
TEST(InputCharset, Latin2IsOneToOne) {
  const InputCharset charset = InputCharset::FromGlyphs(GlyphTableFor("ISO-8859-2"));
  std::array<int, 256> seen{};
  int letters = 0;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const std::uint8_t code = charset.CodeOf(static_cast<std::uint8_t>(byte));
    if (code == InputCharset::Unknown) continue;
    EXPECT_GE(code, 0x80) << byte;
    EXPECT_EQ(seen[code]++, 0) << byte;
    ++letters;
  }
  EXPECT_GT(letters, 60);
}

}  // namespace
