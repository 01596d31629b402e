#pragma once
// Statements drawn into a Win32 console screen buffer. The drawing model
// decides where every byte lands in the window, how lines wrap and when the
// window scrolls; the console's own wrapping and scrolling are never used.
// The window's place in the buffer (window_in_buffer.h) turns the model's
// rows into buffer rows, so what scrolls out of the window stays in the
// buffer above it, as it does with the console's own output.
//
// At opening, a cursor outside the window (wine reports one just below it
// when the prompt stood on the bottom row) is brought into view first:
//   SetConsoleWindowInfo        moves the window the least distance that
//                               shows the cursor
//
// Per statement, one batch of calls:
//   WriteConsoleOutputW         one call per run of cells on one row, each
//                               cell a code page 852 glyph in UTF-16 with
//                               the start-up attribute
//   per scroll, one of:
//     SetConsoleWindowInfo      the window moves down one row, and
//     FillConsoleOutputCharacterW, FillConsoleOutputAttribute
//                               blank the row it takes in, in the window's
//                               columns, in the start-up attribute
//     ScrollConsoleScreenBuffer the window is on the buffer's last row: the
//                               whole buffer moves up one row and its new
//                               last row is blank in the start-up attribute
//                               (a one-row buffer is blanked with the two
//                               Fill calls)
//   SetConsoleCursorPosition    once, after the last byte

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "console/screen_model.h"
#include "console/window_in_buffer.h"

class ConsoleScreen {
 public:
  // Takes the window, the buffer's size, the attribute in force and the
  // cursor of `output` (GetConsoleMode, GetConsoleScreenBufferInfo), and
  // brings the window to the cursor when it lies outside. False when
  // `output` is not a console screen buffer; nothing is ever drawn then.
  bool Open(HANDLE output) noexcept;

  // Draws one statement's bytes at the cursor and leaves the cursor after
  // them. A call the console refuses is skipped.
  void Draw(std::span<const std::uint8_t> bytes) noexcept;

 private:
  static constexpr std::size_t RunCapacity = 256;

  void Put(Cursor cell, std::uint8_t byte) noexcept;
  void FlushRun() noexcept;
  void ScrollUp() noexcept;
  void BlankRow(SHORT row, SHORT left, SHORT right) noexcept;
  void PlaceCursor() noexcept;
  [[nodiscard]] COORD InBuffer(Cursor cell) const noexcept;

  HANDLE output_ = nullptr;
  WORD cellAttr_ = 0;
  COORD bufferSize_{0, 0};
  std::optional<ScreenModel> model_;
  std::optional<WindowInBuffer> place_;
  std::array<CHAR_INFO, RunCapacity> run_{};  // cells waiting to be written, left to right
  std::size_t runSize_ = 0;
  Cursor runStart_;
};
