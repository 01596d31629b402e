#pragma once
// The console's cells in a web page, kept by the program itself as a
// Windows console keeps its screen buffer: an 80 x 25 window and, above
// it, the rows that scrolled out of it (the whole lesson stays reachable).
// The drawing model decides where every byte lands and when the window
// scrolls; the window's place in the buffer (window_in_buffer.h) keeps what
// scrolls out. Pure: the page learns what changed from the caller.
//
// Rows and columns count from 1. The window starts on the buffer's first
// rows with the cursor in its top-left cell; each scroll moves it down one
// row, so the rows in use are the buffer's rows 1 to the window's bottom.
// Only when the window reaches the buffer's last row does the whole buffer
// scroll up, and its top row is lost.

#include <array>
#include <cstdint>
#include <span>

#include "console/screen_model.h"
#include "console/window_in_buffer.h"

class PageScreen {
 public:
  static constexpr std::int32_t Columns = 80;
  static constexpr std::int32_t WindowRows = 25;
  static constexpr std::int32_t BufferRows = 1000;
  using Row = std::array<std::uint8_t, Columns>;  // code page 852 bytes; a blank is 0x20

  // Rows changed since the last TakeChanged(), in the buffer; empty when
  // first > last.
  struct Changed {
    std::int32_t first = 1;
    std::int32_t last = 0;
  };

  PageScreen() noexcept;

  // Draws one statement's bytes at the cursor and leaves the cursor after them.
  void Draw(std::span<const std::uint8_t> bytes) noexcept;

  // The rows changed since the last call, and none from now on.
  Changed TakeChanged() noexcept;

  [[nodiscard]] const Row& row(std::int32_t bufferRow) const noexcept { return rows_[bufferRow - 1]; }
  // The buffer rows 1 to this one are in use: the window's bottom row.
  [[nodiscard]] std::int32_t rowsInUse() const noexcept { return place_.Shown().bottom; }
  // Where the program's next character goes, in the buffer.
  [[nodiscard]] Cursor cursor() const noexcept;

 private:
  void Touch(std::int32_t bufferRow) noexcept;
  void ScrollUp() noexcept;

  ScreenModel model_;
  WindowInBuffer place_;
  std::array<Row, BufferRows> rows_;
  Changed changed_;
};

// The UTF-8 text of a row, its trailing blanks left out; returns its size.
// `out` holds a whole row of the widest glyphs.
std::size_t RowText(const PageScreen::Row& row, std::span<char, PageScreen::Columns * 3> out) noexcept;
