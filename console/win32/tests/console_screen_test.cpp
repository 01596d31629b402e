// Statements drawn into a real console screen buffer (a new one, never the
// active one), read back cell by cell.

#include "console/win32/console_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Attributes, and the letters the expected pictures use for them.
constexpr WORD Marker = 0x4F;    // 'm': cells outside the window
constexpr WORD Original = 0x2A;  // 'o': the window's cells before drawing
constexpr WORD CellAttr = 0x1E;  // 'c': the attribute in force at start-up

// The window (console coordinates): ten columns, four rows. In the model's
// coordinates, counted from 1: columns 2 to 11, rows 4 to 7.
constexpr SMALL_RECT TestWindow{1, 3, 10, 6};

// The pictured part of the buffer: the window and one cell around it.
constexpr SHORT PictureLeft = 0;
// One row above the window's top row 3. The sizes follow in the same way: 10 + 2 columns and 4 + 2
// rows.
constexpr SHORT PictureTop = 2;
constexpr SHORT PictureWidth = 12;
constexpr SHORT PictureHeight = 6;

// One string per buffer row in each list, so a mismatch prints as a readable picture. Characters
// and attributes stay apart because a cell can have the right glyph in the wrong colour.
struct Picture {
  std::vector<std::wstring> characters;
  std::vector<std::string> attributes;
};

// An attribute the tests never set becomes '?', which no expected picture contains, so a stray
// colour fails the comparison.
char AttributeLetter(WORD attribute) {
  switch (attribute) {
    case Marker: return 'm';
    case Original: return 'o';
    case CellAttr: return 'c';
    default: return '?';
  }
}

// A view of the text's own bytes, without a copy: the text must outlive the call that uses it. The
// length comes from the view, so a NUL inside it counts as a byte to draw.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Each test gets a fresh buffer, painted so that every cell shows whether it was touched. The
// usual order is to adjust the window if needed, then Open, which fixes the window, cursor and
// attribute for the screen, then Draw and compare.
class ConsoleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffer_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, 0, nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no console to create a screen buffer in";
    ASSERT_TRUE(::SetConsoleWindowInfo(buffer_, TRUE, &TestWindow));
    Paint();
    // Open takes this as the start-up attribute. It changes no cell already painted, so 'c' in a
    // picture marks a cell the screen wrote or blanked.
    ASSERT_TRUE(::SetConsoleTextAttribute(buffer_, CellAttr));
  }

  void TearDown() override {
    if (buffer_ != INVALID_HANDLE_VALUE) ::CloseHandle(buffer_);
  }

  // '#' everywhere around the window; window rows of 'A', 'B', 'C', 'D'.
  void Paint() {
    DWORD done = 0;
    // Rows 0 to 9 and columns 0 to 15 get the marker, more than the default picture shows, so
    // tests that scroll can look at rows further down.
    for (SHORT row = 0; row < PictureTop + PictureHeight + 2; ++row) {
      const COORD start{0, row};
      ::FillConsoleOutputCharacterW(buffer_, L'#', PictureWidth + 4, start, &done);
      ::FillConsoleOutputAttribute(buffer_, Marker, PictureWidth + 4, start, &done);
    }
    const auto width = static_cast<DWORD>(TestWindow.Right - TestWindow.Left + 1);
    for (SHORT row = TestWindow.Top; row <= TestWindow.Bottom; ++row) {
      const COORD start{TestWindow.Left, row};
      ::FillConsoleOutputCharacterW(buffer_, static_cast<WCHAR>(L'A' + row - TestWindow.Top), width, start, &done);
      ::FillConsoleOutputAttribute(buffer_, Original, width, start, &done);
    }
  }

  // Opens the screen with the console's cursor at a model position.
  void Open(std::int32_t column, std::int32_t row) {
    // The cursor is set before the screen opens because Open reads it only once. Model position
    // (3, 5) is console position (2, 4).
    ASSERT_TRUE(::SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)}));
    ASSERT_TRUE(screen_.Open(buffer_));
  }

  void Draw(std::string_view statement) { screen_.Draw(Bytes(statement)); }

  // The pictured columns of the buffer rows `top` to `top` + `height` - 1.
  Picture Read(SHORT top = PictureTop, SHORT height = PictureHeight) const {
    Picture picture;
    for (SHORT row = top; row < top + height; ++row) {
      std::wstring characters(PictureWidth, L'\0');
      std::vector<WORD> attributes(PictureWidth);
      DWORD read = 0;
      ::ReadConsoleOutputCharacterW(buffer_, characters.data(), PictureWidth, COORD{PictureLeft, row}, &read);
      ::ReadConsoleOutputAttribute(buffer_, attributes.data(), PictureWidth, COORD{PictureLeft, row}, &read);
      std::string letters;
      for (const WORD attribute : attributes) letters += AttributeLetter(attribute);
      picture.characters.push_back(characters);
      picture.attributes.push_back(letters);
    }
    return picture;
  }

  // The console's cursor in console coordinates.
  COORD ConsoleCursor() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(buffer_, &info);
    return info.dwCursorPosition;
  }

  // The picture from buffer row `top` down, as many rows as given.
  void ExpectPicture(const std::vector<std::wstring>& characters, const std::vector<std::string>& attributes,
                     SHORT top = PictureTop) const {
    // The expected rows decide how many are read: eight strings from row 2 cover rows 2 to 9.
    const Picture picture = Read(top, static_cast<SHORT>(characters.size()));
    EXPECT_EQ(picture.characters, characters);
    EXPECT_EQ(picture.attributes, attributes);
  }

  void ExpectWindow(SMALL_RECT expected) const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(buffer_, &info));
    const SMALL_RECT& w = info.srWindow;
    // SMALL_RECT has no equality operator, so the edges are compared as vectors, which also print
    // all four values on a failure.
    EXPECT_EQ((std::vector<SHORT>{w.Left, w.Top, w.Right, w.Bottom}),
              (std::vector<SHORT>{expected.Left, expected.Top, expected.Right, expected.Bottom}));
  }

  void ExpectCursor(SHORT x, SHORT y) const {
    const COORD cursor = ConsoleCursor();
    EXPECT_EQ(cursor.X, x);
    EXPECT_EQ(cursor.Y, y);
  }

  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  ConsoleScreen screen_;
};

// Seven bytes fill six cells, since BEL draws nothing. From console column 2 they cover columns 2
// to 7 and leave the cursor on column 8. The explicit length 7 keeps the final NUL in the
// statement, and its blank shows in the picture as a space with the start-up attribute.
TEST_F(ConsoleScreenTest, DrawsCodePage852GlyphsAtTheCursorInTheStartUpAttribute) {
  Open(3, 5);
  // á ü, the smiley of 0x01, the house of 0x7F, BEL (nothing), ╔, NUL's blank.
  Draw(std::string_view("\xA0\x81\x01\x7F\x07\xC9\x00", 7));
  ExpectPicture(
      {
          L"############",
          L"#AAAAAAAAAA#",
          L"#B\u00E1\u00FC\u263A\u2302\u2554 BBB#",
          L"#CCCCCCCCCC#",
          L"#DDDDDDDDDD#",
          L"############",
      },
      {"mmmmmmmmmmmm", "moooooooooom", "moccccccooom", "moooooooooom", "moooooooooom", "mmmmmmmmmmmm"});
  ExpectCursor(8, 4);
}

// Drawing starts at console column 8, so a, b and c take columns 8 to 10, the window's last. The
// next two go to columns 1 and 2 of the row below, and the markers on both sides stay untouched
// although the buffer is wider than the window.
TEST_F(ConsoleScreenTest, WrapsAtTheWindowsRightEdge) {
  Open(9, 4);
  Draw("abcde");
  ExpectPicture(
      {
          L"############",
          L"#AAAAAAAabc#",
          L"#deBBBBBBBB#",
          L"#CCCCCCCCCC#",
          L"#DDDDDDDDDD#",
          L"############",
      },
      {"mmmmmmmmmmmm", "mooooooocccm", "mccoooooooom", "moooooooooom", "moooooooooom", "mmmmmmmmmmmm"});
  ExpectCursor(3, 4);
}

TEST_F(ConsoleScreenTest, KeepsTheWindowAndCursorTakenAtOpening) {
  Open(9, 4);
  // Both changes come after Open and must have no effect. The c still lands in column 10 and d
  // wraps there, although the console's window now reaches column 13, and the second statement
  // goes on after b, although the console's cursor was sent to (0, 0).
  const SMALL_RECT wider{0, 2, 13, 7};
  ASSERT_TRUE(::SetConsoleWindowInfo(buffer_, TRUE, &wider));
  Draw("ab");
  ASSERT_TRUE(::SetConsoleCursorPosition(buffer_, COORD{0, 0}));
  Draw("cde");
  ExpectPicture(
      {
          L"############",
          L"#AAAAAAAabc#",
          L"#deBBBBBBBB#",
          L"#CCCCCCCCCC#",
          L"#DDDDDDDDDD#",
          L"############",
      },
      {"mmmmmmmmmmmm", "mooooooocccm", "mccoooooooom", "moooooooooom", "moooooooooom", "mmmmmmmmmmmm"});
  ExpectCursor(3, 4);
}

TEST_F(ConsoleScreenTest, MovesWithBackspaceReturnAndLineFeedWithoutErasing) {
  Open(2, 6);
  // The first backspace stands at the window's left edge and stays there. After abc, the next one
  // steps back onto c, which X replaces; the return lets Y replace a. The line feed keeps the
  // column, so Z lands in column 2 of the row below, and b is left as it was.
  Draw("\babc\bX\rY\nZ");
  ExpectPicture(
      {
          L"############",
          L"#AAAAAAAAAA#",
          L"#BBBBBBBBBB#",
          L"#YbXCCCCCCC#",
          L"#DZDDDDDDDD#",
          L"############",
      },
      {"mmmmmmmmmmmm", "moooooooooom", "moooooooooom", "mcccooooooom", "mocoooooooom", "mmmmmmmmmmmm"});
  ExpectCursor(3, 6);
}

TEST_F(ConsoleScreenTest, LineEndsOnTheBottomRowMoveTheWindowDownAndKeepWhatLeftIt) {
  Open(2, 7);
  // The cursor starts on the bottom row, so each line feed scrolls. The window goes from rows 3-6
  // to 4-7 and then 5-8, while the 1 stays in buffer row 6 above the later rows. The rows taken in
  // are blanked in the window's columns only, which is why the markers at both ends survive.
  Draw("1\r\n2\r\n");
  ExpectPicture(
      {
          L"############",
          L"#AAAAAAAAAA#",
          L"#BBBBBBBBBB#",
          L"#CCCCCCCCCC#",
          L"#1DDDDDDDDD#",
          L"#2         #",
          L"#          #",
          L"############",
      },
      {"mmmmmmmmmmmm", "moooooooooom", "moooooooooom", "moooooooooom", "mcooooooooom", "mccccccccccm", "mccccccccccm",
       "mmmmmmmmmmmm"});
  ExpectWindow({1, 5, 10, 8});
  ExpectCursor(1, 8);
}

// No further character is needed to set off the scroll: z fills the last cell and the cursor is at
// once on the new bottom row. The z must stay in buffer row 6, which shows that it was written
// before the window moved.
TEST_F(ConsoleScreenTest, ACharacterInTheBottomRightCellScrollsAtOnce) {
  Open(11, 7);
  Draw("z");
  ExpectPicture(
      {
          L"############",
          L"#AAAAAAAAAA#",
          L"#BBBBBBBBBB#",
          L"#CCCCCCCCCC#",
          L"#DDDDDDDDDz#",
          L"#          #",
          L"############",
      },
      {"mmmmmmmmmmmm", "moooooooooom", "moooooooooom", "moooooooooom", "mooooooooocm", "mccccccccccm", "mmmmmmmmmmmm"});
  ExpectWindow({1, 4, 10, 7});
  ExpectCursor(1, 7);
}

TEST_F(ConsoleScreenTest, OnTheBuffersLastRowTheWholeBufferScrolls) {
  // A buffer of 16 columns by 8 rows, the window on its last four rows.
  const SMALL_RECT lastRows{1, 4, 10, 7};
  // The window is moved first so that it already ends on row 7, the last row of the smaller
  // buffer. Its rows then hold B, C, D and a row of markers, on which the drawing starts.
  ASSERT_TRUE(::SetConsoleWindowInfo(buffer_, TRUE, &lastRows));
  ASSERT_TRUE(::SetConsoleScreenBufferSize(buffer_, COORD{16, 8}));
  Open(2, 8);
  Draw("1\r\n");
  // Everything moved up one row: the A row went from 3 to 2, and the 1 drawn in row 7 is now in
  // row 6. Unlike a window move, this blanks the new last row over the whole buffer width, so no
  // markers remain in it.
  ExpectPicture(
      {
          L"############",
          L"############",
          L"#AAAAAAAAAA#",
          L"#BBBBBBBBBB#",
          L"#CCCCCCCCCC#",
          L"#DDDDDDDDDD#",
          L"#1##########",
          L"            ",
      },
      {"mmmmmmmmmmmm", "mmmmmmmmmmmm", "moooooooooom", "moooooooooom", "moooooooooom", "moooooooooom", "mcmmmmmmmmmm",
       "cccccccccccc"},
      0);
  ExpectWindow(lastRows);
  ExpectCursor(1, 7);
}

// With a single row, the top row is also the bottom one, so the first line feed scrolls. The
// window goes from row 3 to row 4 and the B row there is blanked, while ab stays behind in row 3.
TEST_F(ConsoleScreenTest, AOneRowWindowMovesDownOneRow) {
  const SMALL_RECT oneRow{1, 3, 10, 3};
  ASSERT_TRUE(::SetConsoleWindowInfo(buffer_, TRUE, &oneRow));
  Open(2, 4);
  Draw("ab\r\n");
  ExpectPicture(
      {
          L"############",
          L"#abAAAAAAAA#",
          L"#          #",
          L"#CCCCCCCCCC#",
          L"#DDDDDDDDDD#",
          L"############",
      },
      {"mmmmmmmmmmmm", "mccoooooooom", "mccccccccccm", "moooooooooom", "moooooooooom", "mmmmmmmmmmmm"});
  ExpectWindow({1, 4, 10, 4});
  ExpectCursor(1, 4);
}

TEST_F(ConsoleScreenTest, ACursorBelowTheWindowBringsTheWindowDownToItBeforeDrawing) {
  Open(3, 8);  // one row below the window, as wine reports it after a prompt on the bottom row
  // Row 8 in the model is console row 7, one below the window's bottom row 6. One row down is the
  // least move that shows it, and the picture proves that opening changed no cell.
  ExpectWindow({1, 4, 10, 7});
  ExpectPicture(
      {
          L"############",
          L"#AAAAAAAAAA#",
          L"#BBBBBBBBBB#",
          L"#CCCCCCCCCC#",
          L"#DDDDDDDDDD#",
          L"############",
      },
      {"mmmmmmmmmmmm", "moooooooooom", "moooooooooom", "moooooooooom", "moooooooooom", "mmmmmmmmmmmm"});
  // The text goes into the marker row at the cursor's own place, columns 2 and 3, and only those
  // two cells change. The line end then moves the window once more, to rows 5-8, and blanks just
  // the row it takes in.
  Draw("xy\r\n");
  ExpectPicture(
      {
          L"############",
          L"#AAAAAAAAAA#",
          L"#BBBBBBBBBB#",
          L"#CCCCCCCCCC#",
          L"#DDDDDDDDDD#",
          L"##xy########",
          L"#          #",
      },
      {"mmmmmmmmmmmm", "moooooooooom", "moooooooooom", "moooooooooom", "moooooooooom", "mmccmmmmmmmm", "mccccccccccm"});
  ExpectWindow({1, 5, 10, 8});
  ExpectCursor(1, 8);
}

// Needs no console, so it stands outside the fixture and its skip. A pipe has no console mode, so
// Open fails and leaves the model empty, and Draw returns before any call. Starting waiting at 1
// means the expected 0 has to come from PeekNamedPipe.
TEST(ConsoleScreen, WritesNothingWhenOutputIsNoConsole) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  ConsoleScreen screen;
  EXPECT_FALSE(screen.Open(writeEnd));
  screen.Draw(Bytes("e:\"B\"\r\n"));
  DWORD waiting = 1;
  ASSERT_TRUE(::PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr));
  EXPECT_EQ(waiting, 0U);
  ::CloseHandle(readEnd);
  ::CloseHandle(writeEnd);
}

}  // namespace
