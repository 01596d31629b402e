/*
 * Checks the code page in both directions, GlyphOf from byte to character and Cp852FromUnicode
 * back, and the glyph tables that hold the bytes to send for each code page byte. Fixed
 * expectations run on every platform; outside Windows the results are also compared with the
 * system's iconv, through Convert, Utf32 and OneCharacter. The directions aren't symmetric:
 * control bytes have glyphs, but Cp852FromUnicode returns none of those bytes, and its 0 means
 * that the code page lacks the character.
 */
#include "console/code_page.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "console/vt/glyph_table.h"

#if !defined(_WIN32)
#include <iconv.h>

#include "console/posix/charset_iconv.h"
#endif

namespace {

// Control bytes that draw as glyphs of their own (0x00 draws as a blank).
bool IsControl(int byte) { return (byte >= 0x01 && byte < 0x20) || byte == 0x7F; }

TEST(CodePage, AsciiShowsAsItself) {
  for (int byte = 0x20; byte < 0x7F; ++byte) {
    EXPECT_EQ(GlyphOf(static_cast<std::uint8_t>(byte)), static_cast<char32_t>(byte)) << byte;
  }
}

TEST(CodePage, NulIsABlank) { EXPECT_EQ(GlyphOf(0x00), U' '); }

TEST(CodePage, ControlGlyphsAreDistinctAndVisible) {
  std::set<char32_t> seen;
  for (int byte = 0; byte < 0x80; ++byte) {
    if (!IsControl(byte)) continue;
    const char32_t glyph = GlyphOf(static_cast<std::uint8_t>(byte));
    EXPECT_GT(glyph, U' ') << "byte " << byte;
    EXPECT_FALSE(glyph >= 0x7F && glyph <= 0x9F) << "byte " << byte;  // C1 controls
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " repeats a glyph";
  }
  // Bytes 0x01 to 0x1F give 31 glyphs, and 0x7F makes 32.
  EXPECT_EQ(seen.size(), 32U);
}

TEST(CodePage, KnownLetters) {
  EXPECT_EQ(GlyphOf(0xA0), U'\u00E1');  // á
  EXPECT_EQ(GlyphOf(0x81), U'\u00FC');  // ü
  EXPECT_EQ(GlyphOf(0x8B), U'\u0151');  // ő
  EXPECT_EQ(GlyphOf(0xFB), U'\u0171');  // ű
  EXPECT_EQ(GlyphOf(0xC4), U'\u2500');  // ─
}

TEST(CodePage, InverseOfGlyphOf) {
  for (int byte = 0x20; byte < 0x100; ++byte) {
    // Left out like the bytes below 0x20: it draws as a glyph, but Cp852FromUnicode doesn't return
    // it.
    if (byte == 0x7F) continue;
    const auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(Cp852FromUnicode(GlyphOf(b)), b) << "byte " << byte;
  }
}

// The control characters U+0000, U+001B and U+007F belong here too: their own byte values are not
// an answer.
TEST(CodePage, CharactersOutsideTheCodePageGiveZero) {
  for (const char32_t c : {U'\u20AC', U'\u00FF', U'\u00E0', U'\u263A', U'\u2190', U'\u2302', U'\u007F', U'\u001B',
                           U'\u0000', U'\U0001F600'}) {
    EXPECT_EQ(Cp852FromUnicode(c), 0) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

// A character as UTF-8, for comparing with a glyph table's entries.
std::string Utf8(char32_t c) {
  // The buffer has room for the longest encoding; the length that EncodeUtf8 returns cuts off the
  // unused tail.
  std::array<char, EncodedGlyph::MaxBytes> out{};
  return std::string(out.data(), EncodeUtf8(c, out));
}

// The table is indexed by code page byte, not by character: 0xA0 is U+00E1, whose upper bits 00011
// go into 0xC3 and whose low six, 100001, into 0xA1.
TEST(GlyphTable, Utf8EncodesEveryGlyph) {
  const GlyphTable table = GlyphTable::Utf8();
  EXPECT_EQ(table[0x41].view(), "A");
  EXPECT_EQ(table[0x00].view(), " ");
  EXPECT_EQ(table[0xA0].view(), "\xC3\xA1");
  EXPECT_EQ(table[0xC4].view(), "\xE2\x94\x80");
  EXPECT_EQ(table[0x1B].view(), "\xE2\x86\x90");
}

// The values sit on both sides of each change of length: one byte up to U+007F, two up to U+07FF,
// three up to U+FFFF, then four.
TEST(GlyphTable, EncodeUtf8Lengths) {
  EXPECT_EQ(Utf8(U'\u007F'), "\x7F");
  EXPECT_EQ(Utf8(U'\u0080'), "\xC2\x80");
  EXPECT_EQ(Utf8(U'\u07FF'), "\xDF\xBF");
  EXPECT_EQ(Utf8(U'\u0800'), "\xE0\xA0\x80");
  EXPECT_EQ(Utf8(U'\uFFFF'), "\xEF\xBF\xBF");
  EXPECT_EQ(Utf8(U'\U00010000'), "\xF0\x90\x80\x80");
}

#if !defined(_WIN32)

// Converts `in` with iconv; empty when iconv lacks the sets or the input.
std::optional<std::string> Convert(const char* to, const char* from, std::string in) {
  const iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Enough for the single characters converted here; a result that doesn't fit makes iconv fail,
  // and the caller gets no value.
  std::array<char, 64> out{};
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  // A result other than -1 is a count of characters converted irreversibly, so a nonzero one still
  // passes as success.
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  return std::string(out.data(), out.size() - outLeft);
}

// One character as UTF-32LE bytes.
std::string Utf32(char32_t c) {
  std::string out(4, '\0');
  // Lowest byte first: U+2500 becomes 00 25 00 00.
  for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((c >> (8 * i)) & 0xFF);
  return out;
}

// Puts four little-endian bytes back together as one character. Any other size is refused, so a
// conversion that gave two characters, or none, can't pass as one.
std::optional<char32_t> OneCharacter(const std::optional<std::string>& utf32) {
  if (!utf32 || utf32->size() != 4) return std::nullopt;
  char32_t c = 0;
  // Goes from the highest byte down. The cast to unsigned char keeps a byte such as 0xE1 from
  // being sign-extended over the bits already gathered.
  for (int i = 3; i >= 0; --i) c = (c << 8) | static_cast<unsigned char>((*utf32)[static_cast<std::size_t>(i)]);
  return c;
}

TEST(CodePageIconv, GlyphOfMatchesTheSystemsCp852) {
  ASSERT_TRUE(Convert("UTF-32LE", "CP852", "A")) << "iconv has no CP852";
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (byte == 0x7F) continue;
    const std::optional<char32_t> expected =
        OneCharacter(Convert("UTF-32LE", "CP852", std::string(1, static_cast<char>(byte))));
    // Has to end the test on failure, as the next line dereferences the value.
    ASSERT_TRUE(expected) << "byte " << byte;
    EXPECT_EQ(GlyphOf(static_cast<std::uint8_t>(byte)), *expected) << "byte 0x" << std::hex << byte;
  }
}

TEST(CodePageIconv, Cp852FromUnicodeMatchesTheSystemsCp852) {
  // Every character of the basic plane: the code page's byte, or 0 when it
  // has none (control bytes do not count as the code page's characters).
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are no characters
    const std::optional<std::string> cp852 = Convert("CP852", "UTF-32LE", Utf32(c));
    std::uint8_t expected = 0;
    if (cp852 && cp852->size() == 1) {
      const auto byte = static_cast<unsigned char>((*cp852)[0]);
      // iconv turns U+001B into byte 0x1B, which has the right size but is a control byte, so the
      // expected value stays 0.
      if (byte >= 0x20 && byte != 0x7F) expected = byte;
    }
    // Ends at the first mismatch; a wrong mapping could otherwise report thousands of lines.
    ASSERT_EQ(Cp852FromUnicode(c), expected) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(CodePageIconv, Utf8TableDecodesBackToEachGlyph) {
  const GlyphTable table = GlyphTable::Utf8();
  for (int byte = 0; byte < 0x100; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    const std::string_view encoded = table[b].view();
    ASSERT_GE(encoded.size(), 1U) << byte;
    ASSERT_LE(encoded.size(), EncodedGlyph::MaxBytes) << byte;
    // Decoding with iconv checks the bytes independently of EncodeUtf8, and OneCharacter refuses
    // an entry that holds more than one character.
    const std::optional<char32_t> decoded = OneCharacter(Convert("UTF-32LE", "UTF-8", std::string(encoded)));
    ASSERT_TRUE(decoded) << "byte " << byte << " is not one valid UTF-8 character";
    EXPECT_EQ(*decoded, GlyphOf(b)) << "byte " << byte;
  }
}

// The index is the code page's byte and the entry is the set's own: ő is 0x8B in the first and
// 0xF5 in Latin-2. A glyph that the set lacks becomes a question mark.
TEST(CharsetIconv, Latin2Table) {
  const GlyphTable table = GlyphTableFor("ISO-8859-2");
  EXPECT_EQ(table[0x8B].view(), "\xF5");  // ő
  EXPECT_EQ(table[0xA0].view(), "\xE1");  // á
  EXPECT_EQ(table[0x81].view(), "\xFC");  // ü
  EXPECT_EQ(table[0x41].view(), "A");
  EXPECT_EQ(table[0x00].view(), " ");
  EXPECT_EQ(table[0xC4].view(), "?");  // ─ is not in Latin-2
  EXPECT_EQ(table[0x1B].view(), "?");  // nor the arrow that ESC draws as
  // A single-byte set: every glyph is one byte, and none is a control byte.
  for (int byte = 0; byte < 0x100; ++byte) {
    const std::string_view glyph = table[static_cast<std::uint8_t>(byte)].view();
    ASSERT_EQ(glyph.size(), 1U) << byte;
    const auto out = static_cast<unsigned char>(glyph[0]);
    EXPECT_TRUE(out >= 0x20 && out != 0x7F && !(out >= 0x80 && out < 0xA0)) << "byte " << byte << " -> " << int{out};
  }
}

TEST(CharsetIconv, NoCharacterSetCanSendAControlByte) {
  // Wide and stateful sets would send NUL or ESC; an 8-bit set a C1 byte.
  for (const std::string_view name : {"UTF-16", "UTF-32", "ISO-2022-JP", "UTF-7", "CP1250", "KOI8-R"}) {
    const GlyphTable table = GlyphTableFor(name);
    for (int byte = 0; byte < 0x100; ++byte) {
      const std::string_view glyph = table[static_cast<std::uint8_t>(byte)].view();
      ASSERT_FALSE(glyph.empty()) << name << " " << byte;
      for (const char c : glyph) {
        const auto out = static_cast<unsigned char>(c);
        EXPECT_TRUE(out >= 0x20 && out != 0x7F) << name << " byte " << byte;
        // Only a one-byte glyph is held to this, since a byte from 0x80 to 0x9F can be a proper
        // part of a longer character. CP1250 has letters there, such as Š at 0x8A, and those must
        // not be sent as that byte.
        if (glyph.size() == 1) {
          EXPECT_FALSE(out >= 0x80 && out <= 0x9F) << name << " byte " << byte;
        }
      }
    }
  }
}

// A name that iconv doesn't know and one of 200 characters must end in the same fallback:
// printable ASCII stays as it is, and glyphs outside it become question marks.
TEST(CharsetIconv, UnknownSetIsAsciiWithStandIns) {
  const std::string tooLong(200, 'X');
  for (const std::string_view name : {std::string_view("NO-SUCH-SET"), std::string_view(tooLong)}) {
    const GlyphTable table = GlyphTableFor(name);
    EXPECT_EQ(table[0x41].view(), "A") << name;
    EXPECT_EQ(table[0x7E].view(), "~") << name;
    EXPECT_EQ(table[0x00].view(), " ") << name;
    EXPECT_EQ(table[0xA0].view(), "?") << name;
    EXPECT_EQ(table[0x1B].view(), "?") << name;
    EXPECT_EQ(table[0x7F].view(), "?") << name;
  }
}

// Asking for UTF-8 by name has to give the same bytes as the table made without a name, the glyphs
// of control bytes included.
TEST(CharsetIconv, Utf8ByNameMatchesTheBuiltInTable) {
  const GlyphTable byName = GlyphTableFor("UTF-8");
  const GlyphTable builtIn = GlyphTable::Utf8();
  for (int byte = 0; byte < 0x100; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(byName[b].view(), builtIn[b].view()) << byte;
  }
}

#endif  // !_WIN32

}  // namespace
