// The window's place in the screen buffer: which scrolls move the window and
// which scroll the buffer, and where the window goes to show the cursor.

#include "console/window_in_buffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

static void PrintTo(const Window& w, std::ostream* os) {
  *os << "(columns " << w.left << "-" << w.right << ", rows " << w.top << "-" << w.bottom << ")";
}

namespace {

// The kinds of `scrolls` successive scrolls, one letter each: 'm' the window
// moved, 'b' the buffer scrolled.
std::string Scrolls(WindowInBuffer& place, int scrolls) {
  std::string kinds;
  for (int i = 0; i < scrolls; ++i) kinds += place.Scroll() == BufferScroll::MoveWindow ? 'm' : 'b';
  return kinds;
}

TEST(WindowInBuffer, MovesTheWindowUntilItShowsTheBuffersLastRowThenScrollsTheBuffer) {
  WindowInBuffer place({1, 1, 80, 25}, 28);
  EXPECT_EQ(Scrolls(place, 5), "mmmbb");
  EXPECT_EQ(place.Shown(), (Window{1, 4, 80, 28}));
  EXPECT_EQ(place.BufferRow(1), 4);
  EXPECT_EQ(place.BufferRow(25), 28);
}

TEST(WindowInBuffer, AWindowOnTheBuffersLastRowScrollsTheBufferAtOnce) {
  WindowInBuffer place({3, 126, 42, 150}, 150);
  EXPECT_EQ(Scrolls(place, 2), "bb");
  EXPECT_EQ(place.Shown(), (Window{3, 126, 42, 150}));
  EXPECT_EQ(place.BufferRow(126), 126);
}

TEST(WindowInBuffer, AWindowAsTallAsTheBufferNeverMoves) {
  WindowInBuffer place({1, 1, 80, 25}, 25);
  EXPECT_EQ(Scrolls(place, 3), "bbb");
  EXPECT_EQ(place.BufferRow(7), 7);
}

TEST(WindowInBuffer, ABufferReportedShorterThanTheWindowCountsAsTheWindowsHeight) {
  WindowInBuffer place({1, 1, 80, 25}, 10);
  EXPECT_EQ(Scrolls(place, 1), "b");
  EXPECT_EQ(place.Shown(), (Window{1, 1, 80, 25}));
}

TEST(WindowInBuffer, AOneRowWindowMovesRowByRow) {
  WindowInBuffer place({1, 4, 10, 4}, 6);
  EXPECT_EQ(Scrolls(place, 3), "mmb");
  EXPECT_EQ(place.Shown(), (Window{1, 6, 10, 6}));
  EXPECT_EQ(place.BufferRow(4), 6);
}

struct ShowingCase {
  const char* name;
  Window window;
  Cursor cursor;
  Window expected;
  friend void PrintTo(const ShowingCase& c, std::ostream* os) { *os << c.name; }
};

class WindowShowingTest : public ::testing::TestWithParam<ShowingCase> {};

TEST_P(WindowShowingTest, MovesTheWindowTheLeastDistanceThatShowsTheCursor) {
  const ShowingCase& c = GetParam();
  // A buffer of 100 columns by 150 rows.
  EXPECT_EQ(WindowShowing(c.window, c.cursor, 100, 150), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowShowingTest,
    ::testing::Values(
        ShowingCase{"InsideStays", {1, 1, 80, 25}, {1, 25}, {1, 1, 80, 25}},
        ShowingCase{"InsideCornerStays", {1, 1, 80, 25}, {80, 1}, {1, 1, 80, 25}},
        ShowingCase{"OneRowBelowMovesOneRow", {1, 1, 80, 25}, {1, 26}, {1, 2, 80, 26}},
        ShowingCase{"FarBelowMovesToIt", {1, 1, 80, 25}, {5, 100}, {1, 76, 80, 100}},
        ShowingCase{"AboveMovesUpToIt", {1, 50, 80, 74}, {1, 10}, {1, 10, 80, 34}},
        ShowingCase{"RightMovesAcross", {1, 1, 80, 25}, {83, 3}, {4, 1, 83, 25}},
        ShowingCase{"LeftMovesAcross", {11, 1, 90, 25}, {2, 3}, {2, 1, 81, 25}},
        ShowingCase{"BelowAndRightMovesBoth", {1, 1, 80, 25}, {90, 30}, {11, 6, 90, 30}},
        ShowingCase{"PastTheBuffersEndStopsAtItsLastRow", {1, 1, 80, 25}, {1, 200}, {1, 126, 80, 150}},
        ShowingCase{"PastTheBuffersRightStopsAtItsLastColumn", {1, 1, 80, 25}, {300, 1}, {21, 1, 100, 25}},
        ShowingCase{"BeforeTheBuffersStartStopsAtItsFirstRow", {1, 5, 80, 29}, {0, -3}, {1, 1, 80, 25}}),
    [](const ::testing::TestParamInfo<ShowingCase>& info) { return std::string(info.param.name); });

}  // namespace
