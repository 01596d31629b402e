/*
 * Checks the exact bytes RenderVt sends and where the screen model's cursor ends, for VT and dumb
 * terminals. Render is the common path: it feeds a string through a model the caller keeps, so
 * tests can read the cursor afterwards or render a second statement from where the first ended.
 * Tables hold exact input and output pairs, and sweeps over the 256 byte values check that text
 * cannot send unexpected control bytes.
 */
#include "console/vt/vt_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "console/vt/glyph_table.h"
#include "console/screen_model.h"

// Stands outside the unnamed namespace so that argument-dependent lookup finds it beside Cursor
// when GoogleTest prints a failed comparison.
static void PrintTo(const Cursor& c, std::ostream* os) { *os << "(column " << c.column << ", row " << c.row << ")"; }

namespace {

using namespace std::string_literals;

// Columns run from 1 to 80 and rows from 1 to 24, so {80, 24} in the tests is the last cell.
constexpr Window Full{1, 1, 80, 24};
const std::string Ind = "\x1b" "D";

// Renders `input` with the model started at `start`; the model is kept so
// its cursor can be checked.
std::string Render(ScreenModel& model, const std::string& input, const GlyphTable& glyphs = GlyphTable::Utf8(),
                   TerminalKind kind = TerminalKind::Vt) {
  // RenderVt does no bounds checking of its own, so the buffer is sized for the worst case before
  // the call.
  std::vector<char> out(input.size() * MaxVtBytesPerByte);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  const std::size_t size = RenderVt(model, glyphs, bytes, out, kind);
  EXPECT_LE(size, out.size());
  return std::string(out.data(), size);
}

struct Case {
  const char* name;
  Cursor start;
  std::string input;
  std::string expected;
  Cursor end;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// In WindowWideLineThenCrLf, 80 dashes from column 1 of row 2 fill the row, so the wrap sends CR
// IND to row 3 and the CR LF that follows goes on to row 4. With 79 dashes there is no wrap and
// the same CR LF ends on row 3. NulIsABlank joins its parts at run time because a plain literal
// would end at the NUL.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"PrintableRun", {1, 1}, "Kupac: n=2", "Kupac: n=2", {11, 1}},
      {"AWithAcuteIsUtf8", {1, 1}, "\xA0", "\xC3\xA1", {2, 1}},
      {"UWithDiaeresisIsUtf8", {1, 1}, "\x81", "\xC3\xBC", {2, 1}},
      {"BoxDrawingIsUtf8", {1, 1}, "\xC4\xB3", "\xE2\x94\x80\xE2\x94\x82", {3, 1}},
      {"EscInTextIsAnArrowGlyph", {1, 1}, "a\x1b[2Jb", "a\xE2\x86\x90[2Jb", {7, 1}},
      {"NulIsABlank", {4, 2}, "x"s + '\0' + "y", "x y", {7, 2}},
      {"DeleteIsAHouse", {1, 1}, "\x7F", "\xE2\x8C\x82", {2, 1}},
      {"LfIsIndex", {5, 5}, "\n", Ind, {5, 6}},
      {"CrIsCr", {5, 5}, "\r", "\r", {1, 5}},
      {"CrLfIsCrIndex", {1, 3}, "ab\r\n", "ab\r" + Ind, {1, 4}},
      {"BsRightOfLeftEdge", {5, 5}, "\b", "\b", {4, 5}},
      {"BsAtLeftEdgeIsNothing", {1, 5}, "\b", "", {1, 5}},
      {"BelIsNothing", {5, 5}, "a\x07" "b", "ab", {7, 5}},
      {"CharInLastColumnThenNextRow", {80, 5}, "x", "x\r" + Ind, {1, 6}},
      {"CharInLastColumnOnBottomRow", {80, 24}, "\xA0", "\xC3\xA1\r" + Ind, {1, 24}},
      {"WindowWideLineThenCrLf", {1, 2}, std::string(80, '-') + "\r\n", std::string(80, '-') + "\r" + Ind + "\r" + Ind,
       {1, 4}},
      {"LineOneShorterThenCrLf", {1, 2}, std::string(79, '-') + "\r\n", std::string(79, '-') + "\r" + Ind, {1, 3}},
      {"LfOnBottomRow", {7, 24}, "\n", Ind, {7, 24}},
  };
  return cases;
}

class VtRenders : public testing::TestWithParam<Case> {};

TEST_P(VtRenders, ExactTerminalBytes) {
  const Case& c = GetParam();
  ScreenModel model(Full, c.start);
  // Render must come first: it is what moves the cursor the next check reads.
  EXPECT_EQ(Render(model, c.input), c.expected);
  EXPECT_EQ(model.cursor(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Statements, VtRenders, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// What a terminal could take as a command: a control byte other than CR, BS
// and the ESC of IND, or an ESC not followed by 'D'.
::testing::AssertionResult OnlyKnownControls(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte == 0x1B) {
      if (i + 1 >= out.size() || out[i + 1] != 'D') {
        return ::testing::AssertionFailure() << "ESC not followed by D at " << i;
      }
      // ESC is itself below 0x20, so it has to leave here before the general control check; the D
      // is then judged as an ordinary byte.
      continue;
    }
    if (byte < 0x20 && byte != '\r' && byte != '\b') {
      return ::testing::AssertionFailure() << "control byte " << static_cast<int>(byte) << " at " << i;
    }
    if (byte == 0x7F) return ::testing::AssertionFailure() << "DEL at " << i;
  }
  return ::testing::AssertionSuccess();
}

TEST(VtRenderer, NoByteValueSendsAControlOfItsOwn) {
  // Three copies of a drawn byte from {80, 24} cover the wrap on the bottom row: the first wraps
  // and the others follow from column 1.
  const std::array<Cursor, 3> starts = {Cursor{1, 1}, Cursor{40, 12}, Cursor{80, 24}};
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<char>(value);
    for (const Cursor start : starts) {
      ScreenModel model(Full, start);
      const std::string out = Render(model, std::string(3, byte));
      EXPECT_TRUE(OnlyKnownControls(out)) << "byte " << value << " from column " << start.column;
      // A single byte never needs more room than the renderer promises.
      ScreenModel single(Full, start);
      EXPECT_LE(Render(single, std::string(1, byte)).size(), MaxVtBytesPerByte) << "byte " << value;
    }
  }
}

TEST(VtRenderer, AllBytesInOneStatementSendNoControlOfTheirOwn) {
  std::string all;
  for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
  for (const Cursor start : {Cursor{1, 1}, Cursor{77, 24}}) {
    ScreenModel model(Full, start);
    EXPECT_TRUE(OnlyKnownControls(Render(model, all + all)));
  }
}

TEST(VtRenderer, UsesTheGlyphTableItIsGiven) {
  // An ASCII-only terminal: what it lacks comes out as the stand-in.
  const GlyphTable ascii =
      GlyphTable::Encoded([](char32_t c, std::array<char, EncodedGlyph::MaxBytes>& out) -> std::size_t {
        // Returning 0 tells the glyph table that the character cannot be encoded.
        if (c >= 0x80) return 0;
        out[0] = static_cast<char>(c);
        return 1;
      });
  ScreenModel model(Full, {1, 1});
  // Byte 0xA0 is a with acute and 0x1B an arrow, both beyond ASCII, so each becomes a question
  // mark. The literal is split because b would otherwise extend the hex escape.
  EXPECT_EQ(Render(model, "a\xA0\x1b" "b\r\n", ascii), "a??b\r" + Ind);
  EXPECT_EQ(model.cursor(), (Cursor{1, 2}));
}

// A dumb terminal: the same model, but only text, CR and LF are sent.
const std::vector<Case>& DumbCases() {
  // LfElsewhereIsALineEnd shows the two cursors parting: CR LF takes the terminal to column 1
  // while the model stays in column 5. In BsIsNothing the model's column goes 6, 5, 6, though the
  // terminal is sent just the two letters.
  static const std::vector<Case> cases = {
      {"PrintableRun", {1, 1}, "Kupac: n=2", "Kupac: n=2", {11, 1}},
      {"LettersStillInTheCharset", {1, 1}, "\xA0\x81", "\xC3\xA1\xC3\xBC", {3, 1}},
      {"CrLfIsCrLf", {1, 3}, "ab\r\n", "ab\r\n", {1, 4}},
      {"LfAtLeftEdgeIsLf", {1, 5}, "\n", "\n", {1, 6}},
      {"LfElsewhereIsALineEnd", {5, 5}, "\n", "\r\n", {5, 6}},
      {"LfOnBottomRow", {1, 24}, "\n", "\n", {1, 24}},
      {"BsIsNothing", {5, 5}, "a\bb", "ab", {6, 5}},
      {"BelIsNothing", {5, 5}, "a\x07", "a", {6, 5}},
      {"CharInLastColumnThenLineEnd", {80, 5}, "x", "x\r\n", {1, 6}},
      {"WindowWideLineThenCrLf", {1, 2}, std::string(80, '-') + "\r\n", std::string(80, '-') + "\r\n\r\n",
       {1, 4}},
      {"LineOneShorterThenCrLf", {1, 2}, std::string(79, '-') + "\r\n", std::string(79, '-') + "\r\n", {1, 3}},
      {"EscInTextIsAnArrowGlyph", {1, 1}, "a\x1b" "D", "a\xE2\x86\x90" "D", {4, 1}},
  };
  return cases;
}

class DumbRenders : public testing::TestWithParam<Case> {};

TEST_P(DumbRenders, ExactTerminalBytes) {
  const Case& c = GetParam();
  ScreenModel model(Full, c.start);
  EXPECT_EQ(Render(model, c.input, GlyphTable::Utf8(), TerminalKind::Dumb), c.expected);
  EXPECT_EQ(model.cursor(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Statements, DumbRenders, testing::ValuesIn(DumbCases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Every byte value, from the left edge, the middle and the last cell: the
// only control bytes a dumb terminal gets are CR and LF.
TEST(VtRenderer, DumbTerminalGetsTextCrAndLfOnly) {
  std::string all;
  for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
  for (const Cursor start : {Cursor{1, 1}, Cursor{40, 12}, Cursor{80, 24}}) {
    ScreenModel model(Full, start);
    const std::string out = Render(model, all + "\n\b\n" + all, GlyphTable::Utf8(), TerminalKind::Dumb);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const auto byte = static_cast<unsigned char>(out[i]);
      // Stricter than OnlyKnownControls: ESC and BS fail here too.
      EXPECT_TRUE(byte >= 0x20 || byte == '\r' || byte == '\n') << "byte " << static_cast<int>(byte) << " at " << i;
      EXPECT_NE(byte, 0x7F) << i;
    }
  }
}

TEST(VtRenderer, ModelCarriesOverBetweenStatements) {
  ScreenModel model(Full, {78, 1});
  // The two letters fill columns 78 and 79, so the next statement starts in column 80 and its one
  // character wraps. A model restarted per statement would miss that.
  EXPECT_EQ(Render(model, "ab"), "ab");
  EXPECT_EQ(Render(model, "c"), "c\r" + Ind);
  EXPECT_EQ(model.cursor(), (Cursor{1, 2}));
}

}  // namespace
