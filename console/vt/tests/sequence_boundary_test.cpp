/*
 * Checks NextCut, which takes output bytes and the offset where a write stopped and returns the
 * first offset from there on that splits neither an escape sequence nor a UTF-8 character. A table
 * covers chosen stops, malformed bytes among them, and a second test tries each offset of a string
 * built from whole pieces.
 */
#include "console/vt/sequence_boundary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  std::string bytes;
  std::size_t at;   // where the write stopped
  std::size_t cut;  // where it may give up
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// Two literals, because D is a hex digit and would otherwise be read as part of the \x1b escape.
const std::string Ind = "\x1b" "D";

// In InsideIndex, "ab\r" takes offsets 0 to 2, ESC is at 3 and D at 4, so a stop at 4 must move on
// to 5. Unfinished pieces run to the end of the bytes, and a stop beyond the end is brought back
// to it: 9 becomes 3.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"Start", "ab", 0, 0},
      {"BetweenLetters", "abc", 1, 1},
      {"End", "abc", 3, 3},
      {"PastTheEnd", "abc", 9, 3},
      {"InsideIndex", "ab\r" + Ind + "cd", 4, 5},
      {"BeforeIndex", "ab\r" + Ind + "cd", 3, 3},
      {"AfterIndex", "ab\r" + Ind + "cd", 5, 5},
      {"IndexAtTheVeryEnd", "ab\r\x1b", 4, 4},
      {"InsideTheQuery", "\x1b[6n", 2, 4},
      {"InsideTheQueryAfterEsc", "\x1b[6n", 1, 4},
      {"InsideTheQueryBeforeFinal", "\x1b[6nxy", 3, 4},
      {"CsiWithoutFinal", "\x1b[12;3", 3, 6},
      {"InsideUtf8Of2", "a\xC3\xA1" "b", 2, 3},
      {"InsideUtf8Of3Early", "\xE2\x94\x80x", 1, 3},
      {"InsideUtf8Of3Late", "\xE2\x94\x80x", 2, 3},
      {"BeforeUtf8", "a\xE2\x94\x80", 1, 1},
      {"Utf8CutShortAtTheEnd", "a\xE2\x94", 2, 3},
      {"IndexThenInsideUtf8", Ind + "\xC3\xA1", 3, 4},
      {"InsideUtf8ThenIndex", "\xC3\xA1" + Ind, 1, 2},
      {"StrayContinuationIsItsOwn", "a\x80\x80" "b", 2, 2},
      {"Latin2LettersAreWhole", "\xE1\xE9\xF5", 1, 1},
  };
  return cases;
}

class Cuts : public testing::TestWithParam<Case> {};

TEST_P(Cuts, OnlyBetweenSequencesAndCharacters) {
  const Case& c = GetParam();
  EXPECT_EQ(NextCut(c.bytes, c.at), c.cut);
}

INSTANTIATE_TEST_SUITE_P(Written, Cuts, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Bytes built from whole pieces, as the renderer sends them: from wherever
// a write stops, the cut is the end of the piece it stopped in.
TEST(NextCut, EndOfThePieceUnderWay) {
  const std::vector<std::string> pieces = {"1", ".", ":", "\xC3\xA1", " ", "\xE2\x94\x80", "\r", Ind, "\x1b[6n",
                                           "\xF0\x9F\x98\x80", "x", Ind, Ind, "\xC3\xBC", "\r"};
  std::string bytes;
  std::vector<std::size_t> ends = {0};
  for (int round = 0; round < 3; ++round) {
    for (const std::string& piece : pieces) {
      bytes += piece;
      ends.push_back(bytes.size());
    }
  }
  std::size_t next = 0;  // index into ends of the first end at or after `at`
  // Offsets rise, so next never has to go back, and the last end equals bytes.size(), which keeps
  // the search within ends.
  for (std::size_t at = 0; at <= bytes.size(); ++at) {
    while (ends[next] < at) ++next;
    EXPECT_EQ(NextCut(bytes, at), ends[next]) << "stopped at " << at;
  }
}

}  // namespace
