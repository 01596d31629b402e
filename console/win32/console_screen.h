#pragma once
// Statements drawn into a Win32 console screen buffer. The drawing model
// decides where every byte lands, how lines wrap and when the window
// scrolls; the console's own wrapping and scrolling are never used.
//
// Per statement, one batch of calls:
//   WriteConsoleOutputW         one call per run of cells on one row, each
//                               cell a code page 852 glyph in UTF-16 with
//                               the start-up attribute
//   ScrollConsoleScreenBuffer   once per scroll: the window's rows move up
//                               one, the bottom row is blanked in the
//                               start-up attribute, nothing outside the
//                               window moves (a one-row window is blanked
//                               with FillConsoleOutputCharacterW and
//                               FillConsoleOutputAttribute)
//   SetConsoleCursorPosition    once, after the last byte

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "console/screen_model.h"

class ConsoleScreen {
 public:
  // Takes the window, the attribute in force and the cursor of `output`
  // (GetConsoleMode, GetConsoleScreenBufferInfo). False when `output` is
  // not a console screen buffer; nothing is ever drawn then.
  bool Open(HANDLE output) noexcept;

  // Draws one statement's bytes at the cursor and leaves the cursor after
  // them. A call the console refuses is skipped.
  void Draw(std::span<const std::uint8_t> bytes) noexcept;

 private:
  static constexpr std::size_t RunCapacity = 256;

  void Put(Cursor cell, std::uint8_t byte) noexcept;
  void FlushRun() noexcept;
  void ScrollUp() noexcept;
  void PlaceCursor() noexcept;

  HANDLE output_ = nullptr;
  WORD cellAttr_ = 0;
  std::optional<ScreenModel> model_;
  std::array<CHAR_INFO, RunCapacity> run_{};  // cells waiting to be written, left to right
  std::size_t runSize_ = 0;
  Cursor runStart_;
};
