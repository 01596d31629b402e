/*
 * Checks that the input queue hands bytes out in the order they came, and that a cursor position
 * report can be lifted out of their midst without disturbing its neighbours. Push writes into the
 * queue's free space and Drain pops what is left, so a test compares whole strings before and
 * after. The later tests fill the queue to its capacity, so that bytes have to move to the front
 * before more will fit.
 */
#include "console/vt/input_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/cursor.h"

static void PrintTo(const Cursor& c, std::ostream* os) { *os << "(column " << c.column << ", row " << c.row << ")"; }

namespace {

using namespace std::string_literals;

// Queues `bytes` the way the keyboard reader does; returns how many fit.
std::size_t Push(InputQueue& queue, const std::string& bytes) {
  // The bytes go straight into the queue's own free space, and Commit then says how many were
  // written. What does not fit is left out, so a test that needs every byte queued compares the
  // returned count with the size.
  const auto space = queue.Space();
  const std::size_t count = std::min(space.size(), bytes.size());
  std::copy_n(bytes.begin(), count, space.begin());
  queue.Commit(count);
  return count;
}

std::string Drain(InputQueue& queue) {
  std::string out;
  while (!queue.Empty()) out += static_cast<char>(queue.Pop());
  return out;
}

struct Case {
  const char* name;
  // A report reads row first and column second, while Cursor takes the column first: ESC [ 12 ; 34
  // R is Cursor{34, 12}.
  std::string queued;
  std::optional<Cursor> report;
  // What must still be queued afterwards. Without a report this equals `queued`: a failed search
  // may not eat a byte.
  std::string left;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"AmongKeys", "ab\x1b[12;34Rcd", Cursor{34, 12}, "abcd"},
      {"Alone", "\x1b[12;34R", Cursor{34, 12}, ""},
      {"AtTheFront", "\x1b[1;1Rxyz", Cursor{1, 1}, "xyz"},
      {"AtTheBack", "q\r\x1b[24;80R", Cursor{80, 24}, "q\r"},
      {"AfterAnArrowKey", "\x1b[A\x1b[3;7R\x1b[B", Cursor{7, 3}, "\x1b[A\x1b[B"},
      {"AfterALoneEsc", "\x1b\x1b[5;6R", Cursor{6, 5}, "\x1b"},
      {"FourDigits", "\x1b[9999;1000R", Cursor{1000, 9999}, ""},
      {"OnlyTheFirst", "\x1b[1;2R-\x1b[3;4R", Cursor{2, 1}, "-\x1b[3;4R"},
      {"FunctionKeyLookalikeStays", "\x1b[1;5P\x1b[2;9R", Cursor{9, 2}, "\x1b[1;5P"},
      {"Empty", "", std::nullopt, ""},
      {"NoReport", "abc\x1b[A", std::nullopt, "abc\x1b[A"},
      {"Incomplete", "\x1b[12;3", std::nullopt, "\x1b[12;3"},
      {"IncompleteAfterKeys", "k\x1b[12;", std::nullopt, "k\x1b[12;"},
      {"NoColumn", "\x1b[12;R", std::nullopt, "\x1b[12;R"},
      {"NoRow", "\x1b[;5R", std::nullopt, "\x1b[;5R"},
      {"NoSemicolon", "\x1b[12R", std::nullopt, "\x1b[12R"},
      {"OtherFinalByte", "\x1b[1;5A", std::nullopt, "\x1b[1;5A"},
      {"NotAfterEsc", "[12;34R", std::nullopt, "[12;34R"},
  };
  return cases;
}

class CursorReports : public testing::TestWithParam<Case> {};

TEST_P(CursorReports, TakesOnlyTheReport) {
  const Case& c = GetParam();
  InputQueue queue;
  // Fatal, since a string queued only in part would make the checks below meaningless.
  ASSERT_EQ(Push(queue, c.queued), c.queued.size());
  EXPECT_EQ(queue.TakeCursorReport(), c.report);
  EXPECT_EQ(Drain(queue), c.left);
}

INSTANTIATE_TEST_SUITE_P(Queued, CursorReports, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(InputQueue, IncompleteReportIsTakenOnceComplete) {
  InputQueue queue;
  Push(queue, "a\x1b[12;3");
  // The failed attempt must leave the half report in place, or the four bytes to come could not
  // complete it.
  EXPECT_EQ(queue.TakeCursorReport(), std::nullopt);
  Push(queue, "4Rb");
  EXPECT_EQ(queue.TakeCursorReport(), (Cursor{34, 12}));
  EXPECT_EQ(Drain(queue), "ab");
}

TEST(InputQueue, ReportAfterPoppedKeys) {
  InputQueue queue;
  Push(queue, "xy\x1b[4;2Rz");
  EXPECT_EQ(queue.Pop(), 'x');
  EXPECT_EQ(queue.TakeCursorReport(), (Cursor{2, 4}));
  EXPECT_EQ(Drain(queue), "yz");
}

std::string Pattern(std::size_t from, std::size_t count) {
  std::string bytes;
  // The values repeat every 251 bytes, not every 256, so a block shifted by a power of two shows
  // up as a mismatch.
  for (std::size_t i = from; i < from + count; ++i) bytes += static_cast<char>(i % 251);
  return bytes;
}

TEST(InputQueue, BytesKeepTheirOrderAcrossCompaction) {
  InputQueue queue;
  const std::string first = Pattern(0, InputQueue::Capacity);
  ASSERT_EQ(Push(queue, first), InputQueue::Capacity);
  // Full: no room, and nothing already queued is lost.
  EXPECT_EQ(queue.Space().size(), 0U);
  std::string popped;
  for (int i = 0; i < 100; ++i) popped += static_cast<char>(queue.Pop());
  EXPECT_EQ(popped, first.substr(0, 100));
  // The room freed at the front becomes room at the back.
  EXPECT_EQ(queue.Space().size(), 100U);
  // Carries on the pattern where the first string stopped, so old and new bytes form one unbroken
  // run.
  const std::string second = Pattern(InputQueue::Capacity, 100);
  ASSERT_EQ(Push(queue, second), 100U);
  EXPECT_EQ(Drain(queue), first.substr(100) + second);
  // Emptied: the whole buffer is free again.
  EXPECT_EQ(queue.Space().size(), InputQueue::Capacity);
}

TEST(InputQueue, ReportFoundAfterCompaction) {
  InputQueue queue;
  ASSERT_EQ(Push(queue, std::string(InputQueue::Capacity, 'k')), InputQueue::Capacity);
  // Leaves two bytes at the end of the buffer. The seven bytes pushed next fit only if the freed
  // front is reclaimed.
  for (std::size_t i = 0; i < InputQueue::Capacity - 2; ++i) EXPECT_EQ(queue.Pop(), 'k');
  // "kk" remain at the very back; the report fits only once they move.
  ASSERT_EQ(Push(queue, "\x1b[8;9R!"), 7U);
  EXPECT_EQ(queue.TakeCursorReport(), (Cursor{9, 8}));
  EXPECT_EQ(Drain(queue), "kk!");
}

}  // namespace
