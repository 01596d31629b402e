/*
 * Feeds the key decoder byte strings as terminals send them and compares the keys that come out.
 * Most of the checks are rows of one table, each run on a fresh decoder by way of Decode, which
 * feeds a byte, takes the finished keys and can let the delay pass at the end. Separate tests
 * cover what a row cannot express: input that stops halfway, how long a held prefix waits, and
 * keys left untaken. The last test throws random bytes at the decoder and checks that it always
 * comes back to reading a plain key.
 */
#include "console/vt/key_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/code_page.h"
#include "console/key_event.h"
#include "console/vt/glyph_table.h"
#include "console/vt/input_charset.h"

// Makes a failed comparison show keys as codes, such as "ext 0x48", in place of googletest's dump
// of raw bytes.
void PrintTo(const KeyPress& key, std::ostream* os) {
  char text[16];
  std::snprintf(text, sizeof text, "%s0x%02X", key.extended ? "ext " : "", key.code);
  *os << text;
}

namespace {

using namespace std::string_literals;

constexpr auto P = Plain;
constexpr auto X = Extended;
// F1 to F10 have consecutive codes, so F(3) is scan::F1 + 2; F11 and F12 lie outside that run and
// have constants of their own.
KeyPress F(int n) {
  if (n == 11) return X(scan::F11);
  if (n == 12) return X(scan::F12);
  return X(static_cast<std::uint8_t>(scan::F1 + n - 1));
}
const KeyPress Esc = P(0x1B);
// What a character missing from the code page, or a malformed piece of UTF-8, is decoded to.
const KeyPress Unknown = P('?');
// Stands for a complete sequence that is taken for a key but has no name here. It differs from a
// report, which gives no key at all.
const KeyPress Other = X(scan::Other);

// Feeds `bytes` one at a time, taking the keys after each, then expires
// the decoder if asked.
std::vector<KeyPress> Decode(KeyDecoder& decoder, const std::string& bytes, bool expire) {
  std::vector<KeyPress> keys;
  // Loops because one byte can finish several keys: in "\033[\r" the Enter first releases the held
  // '[' and then counts itself.
  auto drain = [&] {
    while (const std::optional<KeyPress> key = decoder.Take()) keys.push_back(*key);
  };
  for (const char byte : bytes) {
    decoder.Feed(static_cast<std::uint8_t>(byte));
    drain();
  }
  if (expire) {
    // Expiry can itself produce keys, such as the Esc that was waiting for more bytes, so the
    // queue is drained once more.
    decoder.Expire();
    drain();
  }
  return keys;
}

// A terminal whose character set is code page 852 itself: every letter of
// the upper half is its own byte.
InputCharset CodePage852Terminal() {
  return InputCharset::FromGlyphs(
      GlyphTable::Encoded([](char32_t c, std::array<char, EncodedGlyph::MaxBytes>& out) -> std::size_t {
        const std::uint8_t byte = Cp852FromUnicode(c);
        // No bytes means that the terminal's set lacks the character, so nothing typed can map to
        // it.
        if (byte == 0) return 0;
        out[0] = static_cast<char>(byte);
        return 1;
      }));
}

// Bits, to be joined with | when a case needs more than one.
enum Setup : unsigned {
  Plainly = 0,
  ThenExpire = 1,       // the Esc delay passes after the bytes
  NoUtf8 = 2,           // the decoder takes bytes from 0x80 one by one
  CursorReportDue = 4,  // a cursor position query went out first
};

struct Case {
  const char* name;
  // Octal escapes stop after three digits, whereas a hex escape swallows every hex digit that
  // follows: "\x1bb" would not be ESC and then 'b'. A string with a NUL byte needs the s suffix,
  // or it would end there.
  std::string bytes;  // "\033" is ESC
  std::vector<KeyPress> keys;
  unsigned setup = Plainly;
};

// Names the case in failure messages, which would otherwise be filled with its control bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// The names become parts of test names, so each must be unique and consist of letters, digits or
// underscores. Many rows end in a plain 'x': it must arrive as itself, which shows that the
// sequence before it was consumed to its end and no further.
const std::vector<Case>& Cases() {
  // The number of Unknown keys matters in the UTF-8 rows. A valid beginning that breaks off counts
  // once, so E2 82 before 'x' gives one. Bytes that can begin nothing count singly: C0 AF gives
  // two, and E0 80 AF three, because 80 may not follow E0. For reports, the row number decides:
  // ESC [ 12 ; 40 R is dropped even when none is due, while ESC [ 1 ; 2 R is the reply when one is
  // due and Shift+F3 otherwise.
  static const std::vector<Case> cases = {
      // Plain bytes.
      {"Letters", "aZ~ ", {P('a'), P('Z'), P('~'), P(' ')}},
      {"ControlKeys", "\r\t\x7f\x08\x01\x1a\x1c\x1f\x00"s,
       {P('\r'), P('\t'), P(0x7F), P(0x08), P(0x01), P(0x1A), P(0x1C), P(0x1F), P(0x00)}},
      {"EscWaitsForMore", "\033", {}},
      {"LoneEscAfterDelay", "\033", {Esc}, ThenExpire},
      {"AltLetter", "\033x", {P('x')}},
      {"AltEnter", "\033\r", {P('\r')}},
      {"AltBackspace", "\033\x7f", {P(0x7F)}},
      {"AltUtf8Character", "\033\xc5\x91", {P(0x8B)}},
      {"AltBracketAfterDelay", "\033[", {P('[')}, ThenExpire},
      {"AltOAfterDelay", "\033O", {P('O')}, ThenExpire},
      {"AltBracketThenControl", "\033[\r", {P('['), P('\r')}},
      {"AltOThenArrow", "\033O\033[A", {P('O'), X(scan::Up)}},
      {"EscEscAfterDelay", "\033\033", {Esc, Esc}, ThenExpire},
      {"EscEscThenKey", "\033\033x", {Esc, P('x')}},
      {"EscThreeTimes", "\033\033\033", {Esc, Esc, Esc}, ThenExpire},
      {"EscFourTimes", "\033\033\033\033", {Esc, Esc, Esc, Esc}, ThenExpire},
      {"EscEscThenArrow", "\033\033\033[B", {Esc, X(scan::Down)}},
      {"RxvtAltArrow", "\033\033[A", {X(scan::Up)}},
      {"RxvtAltSs3", "\033\033OP", {F(1)}},

      // UTF-8.
      {"Utf8Hungarian", "\xc5\x91\xc5\xb1\xc3\xa1\xc3\xbc\xc3\x81\xc5\x90\xc5\xb0",
       {P(0x8B), P(0xFB), P(0xA0), P(0x81), P(0xB5), P(0x8A), P(0xEB)}},
      {"Utf8NotInCodePage", "\xe2\x82\xac\xf0\x9f\x98\x80", {Unknown, Unknown}},
      {"Utf8InvalidLeads", "\x80\xbf\xc0\xc1\xf5\xff", {Unknown, Unknown, Unknown, Unknown, Unknown, Unknown}},
      {"Utf8Overlong", "\xc0\xaf\xe0\x80\xaf", {Unknown, Unknown, Unknown, Unknown, Unknown}},
      {"Utf8Surrogate", "\xed\xa0\x80", {Unknown, Unknown, Unknown}},
      {"Utf8PastMaximum", "\xf4\x90\x80\x80", {Unknown, Unknown, Unknown, Unknown}},
      {"Utf8LargestCharacters", "\xf4\x8f\xbf\xbf\xed\x9f\xbf", {Unknown, Unknown}},
      {"Utf8TruncatedByKey", "\xe2\x82x", {Unknown, P('x')}},
      {"Utf8TruncatedByCharacter", "\xc5\xc5\x91", {Unknown, P(0x8B)}},
      {"Utf8TruncatedBySequence", "\xf0\x9f\033[A", {Unknown, X(scan::Up)}},
      {"Utf8TruncatedByDelay", "\xe2\x82", {Unknown}, ThenExpire},
      {"CodePage852Terminal", "\xc5\x91\033\xa0", {P(0xC5), P(0x91), P(0xA0)}, NoUtf8},

      // CSI and SS3 keys.
      {"CsiArrows", "\033[A\033[B\033[C\033[D", {X(scan::Up), X(scan::Down), X(scan::Right), X(scan::Left)}},
      {"Ss3Arrows", "\033OA\033OB\033OC\033OD", {X(scan::Up), X(scan::Down), X(scan::Right), X(scan::Left)}},
      {"ModifiedArrows", "\033[1;5A\033[1;2D\033O5C", {X(scan::Up), X(scan::Left), X(scan::Right)}},
      {"HomeAndEnd", "\033[H\033[F\033OH\033OF\033[1~\033[4~\033[7~\033[8~\033[1;5H",
       {X(scan::Home), X(scan::End), X(scan::Home), X(scan::End), X(scan::Home), X(scan::End),
        X(scan::Home), X(scan::End), X(scan::Home)}},
      {"Center", "\033[E\033OE", {X(scan::Center), X(scan::Center)}},
      {"EditingKeys", "\033[2~\033[3~\033[5~\033[6~\033[3;5~",
       {X(scan::Insert), X(scan::Delete), X(scan::PageUp), X(scan::PageDown), X(scan::Delete)}},
      {"FunctionKeysTilde",
       "\033[11~\033[12~\033[13~\033[14~\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~\033[23~\033[24~",
       {F(1), F(2), F(3), F(4), F(5), F(6), F(7), F(8), F(9), F(10), F(11), F(12)}},
      {"FunctionKeysSs3", "\033OP\033OQ\033OR\033OS\033O2R", {F(1), F(2), F(3), F(4), F(3)}},
      {"FunctionKeysCsi", "\033[Q\033[R\033[S\033[1;2P\033[1;5S", {F(2), F(3), F(4), F(1), F(4)}},
      {"FunctionKeysLinux", "\033[[A\033[[B\033[[C\033[[D\033[[E", {F(1), F(2), F(3), F(4), F(5)}},
      {"LinuxUnknownThenKey", "\033[[Zx", {Other, P('x')}},
      {"LinuxCutShort", "\033[[\033[A", {X(scan::Up)}},
      {"FunctionKeysRxvt", "\033[11^\033[24@\033[12$\033[2$\033[3^",
       {F(1), F(12), F(2), X(scan::Insert), X(scan::Delete)}},
      {"RxvtArrows", "\033[a\033[d\033Ob\033Oc", {X(scan::Up), X(scan::Left), X(scan::Down), X(scan::Right)}},
      {"HigherFunctionKeys", "\033[25~\033[34~", {X(scan::Other), X(scan::Other)}},
      {"UnknownNumbersThenKey", "\033[9~\033[35~\033[~\033[;5~x", {Other, Other, Other, Other, P('x')}},
      {"XtermModifyOtherKeys", "\033[27;5;97~", {Other}},
      {"KeyProtocolKey", "\033[97;5u", {Other}},
      {"ShiftTab", "\033[Z", {P('\t')}},
      {"Keypad", "\033Oj\033Ok\033Ol\033Om\033On\033Oo\033Op\033Oy\033OM\033OX",
       {P('*'), P('+'), P(','), P('-'), P('.'), P('/'), P('0'), P('9'), P('\r'), P('=')}},

      // st.
      {"StInsert", "\033[4h", {X(scan::Insert)}},
      {"StShiftInsert", "\033[4l", {X(scan::Insert)}},
      {"StDelete", "\033[P", {X(scan::Delete)}},
      {"StModifiedKeys", "\033[2J\033[J\033[K\033[2K\033[L",
       {X(scan::Home), X(scan::End), X(scan::End), X(scan::Delete), X(scan::Insert)}},
      {"StCtrlDeleteAfterDelay", "\033[M", {X(scan::Delete)}, ThenExpire},
      {"StCtrlDeleteWaitsForMore", "\033[M", {}},
      {"StCtrlDeleteThenSequence", "\033[M\033[A", {X(scan::Delete), X(scan::Up)}},
      {"StCtrlDeleteThenEnter", "\033[M\r", {X(scan::Delete), P('\r')}},
      {"StCtrlDeleteThenDel", "\033[M\x7f", {X(scan::Delete), P(0x7F)}},

      // Any other complete sequence is a key without a name.
      {"UnknownCsiThenKey", "\033[5zx\033[1 qy\033[1;2;3;4;5;6wz", {Other, P('x'), P('y'), Other, P('z')}},
      {"UnknownSs3ThenKey", "\033Ozx\033O y", {Other, P('x'), P('y')}},

      // Sequences that are no key.
      {"DollarAfterSemicolonIsIntermediate", "\033[1;2$yx", {P('x')}},
      {"ParameterAfterIntermediate", "\033[1 2Ax", {P('x')}},
      {"CursorReport", "\033[12;40Rx", {P('x')}},
      {"CursorReportExpected", "\033[1;2R\033[1;2R", {F(3)}, CursorReportDue},
      {"BareF3WhileReportDue", "\033[R\033[5;1R\033[1;2R", {F(3), F(3)}, CursorReportDue},
      {"DeviceAttributes", "\033[?64;1c\033[>41;390;0cx", {P('x')}},
      {"RxvtArrowLettersTakeNoParameters", "\033[1;2c\033O5ax", {Other, P('x')}},
      {"Focus", "\033[I\033[Ox", {P('x')}},
      {"SgrMouse", "\033[<0;10;20M\033[<0;10;20mx", {P('x')}},
      {"X10MouseTakesThreeRawBytes", "\033[M !!x", {P('x')}},
      {"X10MouseFarRight", "\033[M#\xff\xffx", {P('x')}},
      {"X10MouseCutShort", "\033[M !", {}, ThenExpire},
      {"PasteBrackets", "\033[200~ab\033[201~", {P('a'), P('b')}},
      {"WindowReports", "\033[8;24;80t\033[4;600;800t\033[1tx", {P('x')}},
      {"DeviceStatus", "\033[0nx", {P('x')}},
      {"ModeReports", "\033[?1;2$y\033[4;2$yx", {P('x')}},
      {"TerminalParameters", "\033[2;1;1;112;112;1;0xy", {P('y')}},
      {"UrxvtMouse", "\033[32;10;20Mx", {P('x')}},
      {"OscEndedByBel", "\033]0;title\x07x", {P('x')}},
      {"OscEndedBySt", "\033]11;rgb:0000/0000/0000\033\\x", {P('x')}},
      {"DcsEndedBySt", "\033P1$r0m\033\\x", {P('x')}},
      {"DcsEndedByBel", "\033Pxyz\x07x", {P('x')}},
      {"ApcPmSos", "\033_a\x07\033^b\x07\033Xc\x07x", {P('x')}},
      {"StringCutByEscape", "\033]abc\033[A", {X(scan::Up)}},
      {"StringCutByDelay", "\033]abc", {}, ThenExpire},
      {"OverlongCsiThenKey", "\033[" + std::string(200, '1') + "Ax", {P('x')}},
      {"OverlongSs3ThenKey", "\033O" + std::string(200, ';') + "Ax", {P('x')}},
      {"CsiCutByControl", "\033[1;5\rx", {P('\r'), P('x')}},
      {"CsiCutByEscape", "\033[1;5\033[B", {X(scan::Down)}},
      {"CsiCutByCharacter", "\033[12\xc5\x91", {P(0x8B)}},
      {"CsiIgnoresDelete", "\033[1\x7f;5A", {X(scan::Up)}},
      {"CsiCutByDelay", "\033[1;5", {}, ThenExpire},
  };
  return cases;
}

class KeyDecoderCase : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderCase, DecodesKeys) {
  const Case& c = GetParam();
  // The character set is fixed when the decoder is built. With NoUtf8 the byte C5 is a letter by
  // itself, not the first half of one.
  KeyDecoder decoder((c.setup & NoUtf8) == 0 ? InputCharset::Utf8() : CodePage852Terminal());
  // Has to come before the bytes, since the decoder judges a report as it completes.
  if ((c.setup & CursorReportDue) != 0) decoder.ExpectCursorReport();
  EXPECT_EQ(Decode(decoder, c.bytes, (c.setup & ThenExpire) != 0), c.keys);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderCase, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(KeyDecoder, SequenceSplitAcrossFeeds) {
  KeyDecoder decoder;
  // No key yet, but the prefix must be kept inside the decoder from one call to the next.
  EXPECT_TRUE(Decode(decoder, "\033[1;", false).empty());
  EXPECT_TRUE(decoder.Holding());
  // Completes ESC [ 1 ; 5 C, a Right with a modifier; the modifier does not show in the key.
  EXPECT_EQ(Decode(decoder, "5C", false), std::vector<KeyPress>{X(scan::Right)});
  EXPECT_FALSE(decoder.Holding());
}

// st's Ctrl+Delete, then keys typed 10 ms apart: the mouse gap passes
// before each, so the keys are keys.
TEST(KeyDecoder, CtrlDeleteThenKeysAtTypingSpeed) {
  KeyDecoder decoder;
  // ESC [ M is ambiguous: st's Ctrl+Delete, or the start of a mouse report with three raw bytes to
  // follow. Only the next byte or a pause can tell.
  EXPECT_TRUE(Decode(decoder, "\033[M", false).empty());
  // This prefix has a wait of its own, unlike those in the next test, because a mouse report's
  // bytes arrive together.
  EXPECT_EQ(decoder.HoldMs(), KeyDecoder::MouseGapMs);
  decoder.Expire();
  EXPECT_EQ(decoder.Take(), X(scan::Delete));
  // Had the pause not settled it, 'a', 'b' and 'c' would have been swallowed as the mouse report's
  // three bytes.
  EXPECT_EQ(Decode(decoder, "abcd", false), (std::vector<KeyPress>{P('a'), P('b'), P('c'), P('d')}));
}

TEST(KeyDecoder, EscapeWaitsTheEscDelay) {
  // Never fed; it serves only the last check, that a new decoder holds nothing.
  KeyDecoder decoder;
  for (const std::string& partial : {"\033"s, "\033\033"s, "\033["s, "\033[1;5"s, "\033O"s, "\033]0;t"s}) {
    // A new decoder for each prefix, as leftovers of the previous one would change what the bytes
    // mean.
    KeyDecoder fresh;
    Decode(fresh, partial, false);
    EXPECT_TRUE(fresh.Holding()) << partial;
    EXPECT_EQ(fresh.HoldMs(), KeyDecoder::EscDelayMs) << partial;
  }
  EXPECT_FALSE(decoder.Holding());
}

TEST(KeyDecoder, ExpireWithNothingHeldDoesNothing) {
  KeyDecoder decoder;
  // The expiry inside Decode already finds nothing held, since 'a' is complete at once; the second
  // one below must be just as harmless.
  EXPECT_EQ(Decode(decoder, "a", true), std::vector<KeyPress>{P('a')});
  decoder.Expire();
  EXPECT_FALSE(decoder.Take());
  EXPECT_FALSE(decoder.Holding());
}

TEST(KeyDecoder, KeepsKeysUntilTaken) {
  KeyDecoder decoder;
  // Unlike Decode, takes nothing between the bytes, so four keys pile up and must come out in the
  // order typed.
  for (const char byte : std::string("\033[Aabc")) decoder.Feed(static_cast<std::uint8_t>(byte));
  for (const KeyPress expected : {X(scan::Up), P('a'), P('b'), P('c')}) EXPECT_EQ(decoder.Take(), expected);
  EXPECT_FALSE(decoder.Take());
}

// Any byte string: never more keys than bytes, no extended key without a
// code, and after a delay the decoder reads the next key as itself.
TEST(KeyDecoder, RecoversFromAnyBytes) {
  // The fixed seed gives the same strings in each run, so a failure can be repeated. The standard
  // prescribes this generator's output, and plain remainders are used because the library's
  // distributions may differ between implementations.
  std::mt19937 random(852);
  // Bytes that start or continue sequences come often, so that random
  // strings reach every state.
  const std::string interesting = "\033\033\033[[[OOO]P_;;0112345~$^@ARcMm\x07\\\xc5\xe0\xed\xf0\xf4\x80\xbf\r";
  for (int round = 0; round < 4000; ++round) {
    // Alternates the two ways of reading upper bytes, 2000 rounds each.
    const bool utf8 = round % 2 == 0;
    KeyDecoder decoder(utf8 ? InputCharset::Utf8() : CodePage852Terminal());
    // From 0 to 39 bytes, so the empty string is tried as well.
    std::string bytes(random() % 40, '\0');
    for (char& byte : bytes) {
      // About half the bytes come from the list, where repeated entries such as ESC weigh more,
      // and the others are any of the 256 values.
      byte = random() % 2 ? interesting[random() % interesting.size()] : static_cast<char>(random() % 256);
    }
    // The expiry is needed for the checks below: a string may end inside a sequence, and the
    // prefix would still be held.
    const std::vector<KeyPress> keys = Decode(decoder, bytes, true);
    // Holds because a key uses up at least one byte of its own: ESC ESC gives two keys from two
    // bytes. More would mean that some byte was decoded twice.
    ASSERT_LE(keys.size(), bytes.size()) << testing::PrintToString(bytes);
    for (const KeyPress key : keys) ASSERT_FALSE(key.extended && key.code == 0);
    ASSERT_FALSE(decoder.Holding());
    // Uses the same decoder on purpose: a state left over from the random bytes would swallow this
    // 'x' or turn it into something else.
    const std::vector<KeyPress> after = Decode(decoder, "x", true);
    ASSERT_EQ(after, std::vector<KeyPress>{P('x')}) << testing::PrintToString(bytes);
  }
}

}  // namespace
