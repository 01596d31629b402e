#pragma once
// Where the drawing model's window lies in the console's screen buffer.
// Pure: makes no console call.
//
// The model keeps the window's edges taken at start-up and scrolls the rows
// inside them. In the screen buffer a scroll keeps what leaves the window,
// as the console's own output does:
//   - while the buffer has rows below the window, the window moves down one
//     row, and the row it takes in becomes its bottom row;
//   - once the window shows the buffer's last row, the whole buffer scrolls
//     up one row: its top row leaves the buffer.
// Either way the window then shows what the model's window shows. Rows and
// columns count from 1, as in the model.

#include <cstdint>

#include "console/cursor.h"

enum class BufferScroll : std::uint8_t {
  MoveWindow,   // the window moved down one row within the buffer
  ScrollBuffer  // the window stays on the buffer's last rows; the buffer scrolls up
};

class WindowInBuffer {
 public:
  // `window` is where the model's window starts in a buffer of `bufferRows` rows.
  WindowInBuffer(Window window, std::int32_t bufferRows) noexcept;

  // The model's window scrolled up one row: how the buffer follows.
  BufferScroll Scroll() noexcept;

  // The buffer row that shows the model's row `modelRow` now.
  [[nodiscard]] std::int32_t BufferRow(std::int32_t modelRow) const noexcept { return modelRow + moved_; }

  // The window's place in the buffer now.
  [[nodiscard]] Window Shown() const noexcept;

 private:
  Window window_;
  std::int32_t bufferRows_;
  std::int32_t moved_ = 0;  // rows the window has moved down since the start
};

// `window` moved by the least distance that puts `cursor` inside it, as the
// console moves its window when it writes at the cursor; the window stays
// within a buffer of `bufferColumns` by `bufferRows` cells. A cursor outside
// the buffer is first brought to its nearest cell.
[[nodiscard]] Window WindowShowing(Window window, Cursor cursor, std::int32_t bufferColumns,
                                   std::int32_t bufferRows) noexcept;
