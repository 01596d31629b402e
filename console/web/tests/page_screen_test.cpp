// The web page's console cells: where the lesson's bytes land in the window
// and the rows above it, what changes between two updates, and each row's
// text as the page shows it.
#include "console/web/page_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/lesson_transcript.h"
#include "lesson_transcript_text.h"

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Text(const PageScreen& screen, std::int32_t row) {
  std::array<char, PageScreen::Columns * 3> out{};
  return {out.data(), RowText(screen.row(row), out)};
}

// The screen lines of the hand-written lesson up to each wait, in UTF-8.
std::vector<std::vector<std::string>> LessonLinesAtEachWait() {
  std::vector<std::vector<std::string>> waits;
  std::vector<std::string> lines;
  std::string_view rest = LessonTranscriptText;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.starts_with('|')) lines.emplace_back(line.substr(1));
    if (line.starts_with("= wait")) waits.push_back(lines);
  }
  return waits;
}

// After every wait of the lesson: each line of it on its own row of the
// buffer, counted from the first, the rest blank, the cursor at the start
// of the next row, and the window the last 25 rows in use.
TEST(PageScreen, KeepsTheWholeLessonRowByRow) {
  const std::vector<std::string>& bytes = LessonBytesAtEachWait();
  const std::vector<std::vector<std::string>> lines = LessonLinesAtEachWait();
  ASSERT_EQ(lines.size(), 15u);
  ASSERT_EQ(bytes.size(), 15u);
  PageScreen screen;
  std::size_t drawn = 0;
  for (std::size_t wait = 0; wait < lines.size(); ++wait) {
    SCOPED_TRACE("wait " + std::to_string(wait + 1));
    screen.Draw(Bytes(std::string_view(bytes[wait]).substr(drawn)));
    drawn = bytes[wait].size();
    const auto count = static_cast<std::int32_t>(lines[wait].size());
    for (std::int32_t row = 1; row <= count; ++row) ASSERT_EQ(Text(screen, row), lines[wait][row - 1]) << "row " << row;
    for (std::int32_t row = count + 1; row <= PageScreen::BufferRows; ++row) ASSERT_EQ(Text(screen, row), "") << "row " << row;
    EXPECT_EQ(screen.cursor(), (Cursor{1, count + 1}));
    EXPECT_EQ(screen.rowsInUse(), std::max(count + 1, PageScreen::WindowRows));
  }
  EXPECT_GT(screen.rowsInUse(), 200);  // most of the lesson scrolled out of the window and stayed
}

TEST(PageScreen, ReportsTheRowsChangedSinceTheLastUpdate) {
  PageScreen screen;
  EXPECT_GT(screen.TakeChanged().first, screen.TakeChanged().last);  // nothing yet
  screen.Draw(Bytes("ab\r\n\r\ncd"));
  const PageScreen::Changed first = screen.TakeChanged();
  EXPECT_EQ(first.first, 1);
  EXPECT_EQ(first.last, 3);
  const PageScreen::Changed none = screen.TakeChanged();
  EXPECT_GT(none.first, none.last);
  screen.Draw(Bytes("\rx"));
  const PageScreen::Changed again = screen.TakeChanged();
  EXPECT_EQ(again.first, 3);
  EXPECT_EQ(again.last, 3);
  EXPECT_EQ(Text(screen, 3), "xd");
}

// A line of 80 characters fills the row and wraps; the window's 25th row
// scrolling moves the window down one row in the buffer, whose new bottom
// row is blank and counts as changed.
TEST(PageScreen, WrapsAtEightyColumnsAndMovesTheWindowDownOnAScroll) {
  PageScreen screen;
  screen.Draw(Bytes(std::string(80, 'w') + "z"));
  EXPECT_EQ(Text(screen, 1), std::string(80, 'w'));
  EXPECT_EQ(Text(screen, 2), "z");
  EXPECT_EQ(screen.cursor(), (Cursor{2, 2}));
  screen.Draw(Bytes(std::string(23, '\n')));
  EXPECT_EQ(screen.cursor(), (Cursor{2, 25}));
  EXPECT_EQ(screen.rowsInUse(), 25);
  (void)screen.TakeChanged();
  screen.Draw(Bytes("\n"));
  EXPECT_EQ(screen.cursor(), (Cursor{2, 26}));
  EXPECT_EQ(screen.rowsInUse(), 26);
  const PageScreen::Changed changed = screen.TakeChanged();
  EXPECT_EQ(changed.first, 26);
  EXPECT_EQ(changed.last, 26);
  EXPECT_EQ(Text(screen, 1), std::string(80, 'w'));
}

// Once the window shows the buffer's last row, the whole buffer scrolls up:
// its top row is lost and every row has changed.
TEST(PageScreen, ScrollsTheWholeBufferOnceTheWindowReachesItsEnd) {
  PageScreen screen;
  std::string lines;
  for (int line = 1; line <= PageScreen::BufferRows; ++line) lines += std::to_string(line) + "\r\n";
  screen.Draw(Bytes(lines));
  EXPECT_EQ(screen.rowsInUse(), PageScreen::BufferRows);
  EXPECT_EQ(Text(screen, 1), "2");
  EXPECT_EQ(Text(screen, PageScreen::BufferRows - 1), std::to_string(PageScreen::BufferRows));
  EXPECT_EQ(Text(screen, PageScreen::BufferRows), "");
  EXPECT_EQ(screen.cursor(), (Cursor{1, PageScreen::BufferRows}));
  const PageScreen::Changed changed = screen.TakeChanged();
  EXPECT_EQ(changed.first, 1);
  EXPECT_EQ(changed.last, PageScreen::BufferRows);
}

TEST(PageScreen, ARowsTextIsItsCodePage852GlyphsWithoutTrailingBlanks) {
  PageScreen screen;
  screen.Draw(Bytes("\xa0\x81 \x01 \xdb   \r\n  \r\n\x7f"));
  EXPECT_EQ(Text(screen, 1), "áü ☺ █");
  EXPECT_EQ(Text(screen, 2), "");
  EXPECT_EQ(Text(screen, 3), "⌂");
}

// BS and CR move the cursor without erasing; BEL does nothing.
TEST(PageScreen, ControlBytesMoveTheCursorAndEraseNothing) {
  PageScreen screen;
  screen.Draw(Bytes("abc\b\b\x07X\rY"));
  EXPECT_EQ(Text(screen, 1), "YXc");
  EXPECT_EQ(screen.cursor(), (Cursor{2, 1}));
}

}  // namespace
