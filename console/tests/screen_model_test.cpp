/*
 * Feeds bytes to a ScreenModel and compares what it reports with expected results. A Case holds a
 * window, a start, the input and the expected cursor, effects, cells, wraps and scrolls;
 * ScreenModelDraws replays it byte by byte and also checks after each byte that the cursor is
 * still inside the window. Two separate tests try all 256 byte values and check that the window is
 * kept. Edges belong to the window, so column 80 of Full can be written.
 */
#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds PrintTo through the namespace of the argument's type, so this one stands
// outside the unnamed namespace below.
static void PrintTo(const Cursor& c, std::ostream* os) { *os << "(column " << c.column << ", row " << c.row << ")"; }

namespace {

using namespace std::string_literals;

constexpr Window Full{1, 1, 80, 24};        // 80 x 24 from the corner
constexpr Window Inset{5, 3, 14, 6};        // columns 5-14, rows 3-6
// The left edge is also the right one, so a character wraps wherever it lands: "abc" from row 2
// wraps three times, and the third wrap, from row 4, scrolls too.
constexpr Window OneColumn{7, 2, 7, 4};     // a single column

// One letter per byte for what the model did with it:
//   '.' nothing   '<' back   'v' down   'r' return   'c' character
char Letter(Effect effect) {
  // Without a default, a compiler can warn when a new Effect has no letter here.
  switch (effect) {
    case Effect::None: return '.';
    case Effect::Back: return '<';
    case Effect::Down: return 'v';
    case Effect::Return: return 'r';
    case Effect::Character: return 'c';
  }
  return '?';
}

struct Case {
  const char* name;
  Window window;
  Cursor start;
  // A std::string rather than a C string, because the input may contain a NUL byte.
  std::string input;
  Cursor end;
  std::string effects;         // one letter per input byte
  std::vector<Cursor> cells;   // cells written, in order
  // Rows of the table that leave out the two counts expect no wrap and no scroll.
  int wraps = 0;
  int scrolls = 0;
  // Makes GoogleTest show a case by its name.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// Both ends are included: Row(2, 3, 7) gives the five cells that "Kupac" fills.
std::vector<Cursor> Row(std::int32_t row, std::int32_t from, std::int32_t to) {
  std::vector<Cursor> cells;
  for (std::int32_t column = from; column <= to; ++column) cells.push_back({column, row});
  return cells;
}

const std::vector<Case>& Cases() {
  // Built once, on the first call. Two neighbouring cases show where an empty row comes from: 80
  // characters from (1, 5) have already wrapped to (1, 6), so CR LF ends at (1, 7); 79 stop at
  // (80, 5), and CR LF ends at (1, 6).
  static const std::vector<Case> cases = {
      {"BelDoesNothing", Full, {10, 5}, "\x07", {10, 5}, ".", {}},
      {"BsAtLeftEdgeDoesNothing", Full, {1, 5}, "\b", {1, 5}, ".", {}},
      {"BsMovesOneLeft", Full, {10, 5}, "\b", {9, 5}, "<", {}},
      {"BsTwiceStopsAtLeftEdge", Full, {2, 5}, "\b\b", {1, 5}, "<.", {}},
      {"LoneLfKeepsColumn", Full, {10, 5}, "\n", {10, 6}, "v", {}},
      {"CrGoesToLeftEdge", Full, {10, 5}, "\r", {1, 5}, "r", {}},
      {"CrThenTextOverwritesRow", Full, {1, 5}, "abc\rX", {2, 5}, "cccrc", {{1, 5}, {2, 5}, {3, 5}, {1, 5}}},
      {"BsThenCharOverwrites", Full, {1, 1}, "ab\bc", {3, 1}, "cc<c", {{1, 1}, {2, 1}, {2, 1}}},
      {"PrintableRun", Full, {3, 2}, "Kupac", {8, 2}, "ccccc", Row(2, 3, 7)},
      {"OtherControlBytesAreCharacters", Full, {3, 3}, "\x1b"s + '\0' + "\x7F\x01", {7, 3}, "cccc", Row(3, 3, 6)},
      {"CodePageBytesAreCharacters", Full, {1, 1}, "\xA0\x81\xFF", {4, 1}, "ccc", Row(1, 1, 3)},
      {"CharInLastColumnGoesToNextRow", Full, {80, 5}, "x", {1, 6}, "c", {{80, 5}}, 1},
      {"WindowWideLineThenCrLfLeavesEmptyRow", Full, {1, 5}, Repeat('x', 80) + "\r\n", {1, 7},
       Repeat('c', 80) + "rv", Row(5, 1, 80), 1},
      {"LineOneShorterThenCrLfLeavesNoEmptyRow", Full, {1, 5}, Repeat('x', 79) + "\r\n", {1, 6},
       Repeat('c', 79) + "rv", Row(5, 1, 79), 0},
      {"CrLfOnBottomRowScrolls", Full, {4, 24}, "\r\n", {1, 24}, "rv", {}, 0, 1},
      {"LfOnBottomRowScrollsKeepingColumn", Full, {10, 24}, "\n", {10, 24}, "v", {}, 0, 1},
      {"SeveralLfOnBottomRowScrollEach", Full, {1, 24}, "\n\n\n", {1, 24}, "vvv", {}, 0, 3},
      {"LastCellOfWindowWrapsAndScrolls", Full, {80, 24}, "x", {1, 24}, "c", {{80, 24}}, 1, 1},
      {"LfAboveBottomDoesNotScroll", Full, {1, 23}, "\n", {1, 24}, "v", {}, 0, 0},
      {"InsetWindowWrapsToItsLeftEdge", Inset, {5, 4}, "0123456789ab", {7, 5}, Repeat('c', 12),
       [] {
         // Of the twelve characters from (5, 4), ten fill columns 5 to 14 and the other two go to
         // row 5, which leaves the cursor at (7, 5).
         std::vector<Cursor> cells = Row(4, 5, 14);
         cells.push_back({5, 5});
         cells.push_back({6, 5});
         return cells;
       }(),
       1},
      {"InsetCrGoesToItsLeftEdge", Inset, {11, 4}, "\r", {5, 4}, "r", {}},
      {"InsetBsStopsAtItsLeftEdge", Inset, {5, 4}, "\b", {5, 4}, ".", {}},
      {"InsetScrollsAtItsBottom", Inset, {9, 6}, "\r\n", {5, 6}, "rv", {}, 0, 1},
      {"InsetLastCellWrapsAndScrolls", Inset, {14, 6}, "z", {5, 6}, "c", {{14, 6}}, 1, 1},
      {"OneColumnWindowWrapsEveryCharacter", OneColumn, {7, 2}, "abc", {7, 4}, "ccc",
       {{7, 2}, {7, 3}, {7, 4}}, 3, 1},
      {"StartLeftOfWindowIsClamped", Inset, {1, 4}, "x", {6, 4}, "c", {{5, 4}}},
      {"StartRightOfWindowIsClamped", Full, {200, 2}, "x", {1, 3}, "c", {{80, 2}}, 1},
      {"StartAboveWindowIsClamped", Inset, {8, 1}, "", {8, 3}, "", {}},
      {"StartBelowWindowIsClamped", Full, {3, 99}, "\n", {3, 24}, "v", {}, 0, 1},
      {"StartBeforeCornerIsClamped", Full, {0, -4}, "", {1, 1}, "", {}},
  };
  return cases;
}

class ScreenModelDraws : public testing::TestWithParam<Case> {};

TEST_P(ScreenModelDraws, EndCursorAndEffects) {
  const Case& c = GetParam();
  ScreenModel model(c.window, c.start);
  std::string effects;
  std::vector<Cursor> cells;
  int wraps = 0;
  int scrolls = 0;
  for (const char ch : c.input) {
    const Step step = model.Draw(static_cast<std::uint8_t>(ch));
    effects += Letter(step.effect);
    // The cell means something only for a character; other steps leave it at its default.
    if (step.effect == Effect::Character) cells.push_back(step.cell);
    wraps += step.wrapped ? 1 : 0;
    scrolls += step.scrolled ? 1 : 0;
    // The cursor never leaves the window.
    EXPECT_GE(model.cursor().column, c.window.left);
    EXPECT_LE(model.cursor().column, c.window.right);
    EXPECT_GE(model.cursor().row, c.window.top);
    EXPECT_LE(model.cursor().row, c.window.bottom);
  }
  // For a case with empty input the loop doesn't run, so this checks the clamped start itself.
  EXPECT_EQ(model.cursor(), c.end);
  EXPECT_EQ(effects, c.effects);
  EXPECT_EQ(cells, c.cells);
  EXPECT_EQ(wraps, c.wraps);
  EXPECT_EQ(scrolls, c.scrolls);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bytes, ScreenModelDraws, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ScreenModel, EveryByteOtherThanBelBsLfCrIsACharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    // A fresh model for each byte, started away from the edges: BS has room to move left, and a
    // character neither wraps nor scrolls.
    ScreenModel model(Full, {10, 10});
    const Step step = model.Draw(static_cast<std::uint8_t>(byte));
    switch (byte) {
      case 0x07: EXPECT_EQ(step.effect, Effect::None); break;
      case 0x08: EXPECT_EQ(step.effect, Effect::Back); break;
      case 0x0A: EXPECT_EQ(step.effect, Effect::Down); break;
      case 0x0D: EXPECT_EQ(step.effect, Effect::Return); break;
      default:
        EXPECT_EQ(step.effect, Effect::Character) << "byte " << byte;
        // The extra parentheses keep the macro from taking the comma inside the braces as the end
        // of an argument.
        EXPECT_EQ(step.cell, (Cursor{10, 10})) << "byte " << byte;
        EXPECT_EQ(model.cursor(), (Cursor{11, 10})) << "byte " << byte;
    }
  }
}

TEST(ScreenModel, KeepsItsWindow) {
  const ScreenModel model(Inset, {6, 4});
  EXPECT_EQ(model.window().left, 5);
  EXPECT_EQ(model.window().top, 3);
  EXPECT_EQ(model.window().right, 14);
  EXPECT_EQ(model.window().bottom, 6);
}

}  // namespace
