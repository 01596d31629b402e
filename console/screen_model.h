#pragma once
// Where each byte of a statement lands in the console window, and what it
// does to the cursor. The model, not the terminal, decides wrapping and
// scrolling, so every terminal draws the same.
//
//   BEL          nothing
//   BS           one column left, only while right of the left edge
//   LF           one row down, same column
//   CR           back to the left edge
//   other bytes  a character in the cell under the cursor, cursor right
//
// After each byte: past the right edge, the cursor goes to the left edge of
// the next row; below the bottom edge, the window scrolls up one row.

#include <cstdint>

#include "console/cursor.h"

enum class Effect : std::uint8_t {
  None,      // BEL, or BS at the left edge
  Back,      // BS
  Down,      // LF
  Return,    // CR
  Character  // the byte's glyph went into a cell
};

struct Step {
  Effect effect = Effect::None;
  Cursor cell;            // for Character: the cell written
  bool wrapped = false;   // the cursor passed the right edge and went to the next row
  bool scrolled = false;  // the window scrolled up one row
};

class ScreenModel {
 public:
  // The window's edges are fixed for the whole run; `start` is clamped into it.
  ScreenModel(Window window, Cursor start) noexcept;

  Step Draw(std::uint8_t byte) noexcept;

  [[nodiscard]] const Window& window() const noexcept { return window_; }
  [[nodiscard]] const Cursor& cursor() const noexcept { return cursor_; }

 private:
  Window window_;
  Cursor cursor_;
};
