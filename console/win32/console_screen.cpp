#include "console/win32/console_screen.h"

#include "console/code_page.h"

namespace {

// Model positions count from 1, console coordinates from 0.
SHORT ToConsole(std::int32_t position) noexcept { return static_cast<SHORT>(position - 1); }
COORD ToConsole(Cursor cursor) noexcept { return {ToConsole(cursor.column), ToConsole(cursor.row)}; }

}  // namespace

bool ConsoleScreen::Open(HANDLE output) noexcept {
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleMode(output, &mode) || !::GetConsoleScreenBufferInfo(output, &info)) return false;
  output_ = output;
  cellAttr_ = info.wAttributes;
  const SMALL_RECT& w = info.srWindow;
  model_.emplace(Window{w.Left + 1, w.Top + 1, w.Right + 1, w.Bottom + 1},
                 Cursor{info.dwCursorPosition.X + 1, info.dwCursorPosition.Y + 1});
  return true;
}

void ConsoleScreen::Draw(std::span<const std::uint8_t> bytes) noexcept {
  if (!model_) return;
  for (const std::uint8_t byte : bytes) {
    const Step step = model_->Draw(byte);
    if (step.effect == Effect::Character) Put(step.cell, byte);
    if (step.scrolled) {
      FlushRun();
      ScrollUp();
    }
  }
  FlushRun();
  PlaceCursor();
}

void ConsoleScreen::Put(Cursor cell, std::uint8_t byte) noexcept {
  const bool extendsRun = runSize_ > 0 && runSize_ < run_.size() && cell.row == runStart_.row &&
                          cell.column == runStart_.column + static_cast<std::int32_t>(runSize_);
  if (!extendsRun) {
    FlushRun();
    runStart_ = cell;
  }
  CHAR_INFO& slot = run_[runSize_++];
  slot.Char.UnicodeChar = static_cast<WCHAR>(GlyphOf(byte));  // every glyph lies below U+10000
  slot.Attributes = cellAttr_;
}

void ConsoleScreen::FlushRun() noexcept {
  if (runSize_ == 0) return;
  const COORD at = ToConsole(runStart_);
  const auto length = static_cast<SHORT>(runSize_);
  SMALL_RECT region{at.X, at.Y, static_cast<SHORT>(at.X + length - 1), at.Y};
  ::WriteConsoleOutputW(output_, run_.data(), COORD{length, 1}, COORD{0, 0}, &region);
  runSize_ = 0;
}

void ConsoleScreen::ScrollUp() noexcept {
  const Window& w = model_->window();
  const SMALL_RECT window{ToConsole(w.left), ToConsole(w.top), ToConsole(w.right), ToConsole(w.bottom)};
  if (window.Top == window.Bottom) {
    const COORD rowStart{window.Left, window.Top};
    const auto width = static_cast<DWORD>(window.Right - window.Left + 1);
    DWORD written = 0;
    ::FillConsoleOutputCharacterW(output_, L' ', width, rowStart, &written);
    ::FillConsoleOutputAttribute(output_, cellAttr_, width, rowStart, &written);
    return;
  }
  const SMALL_RECT lowerRows{window.Left, static_cast<SHORT>(window.Top + 1), window.Right, window.Bottom};
  CHAR_INFO blank{};
  blank.Char.UnicodeChar = L' ';
  blank.Attributes = cellAttr_;
  ::ScrollConsoleScreenBuffer(output_, &lowerRows, &window, COORD{window.Left, window.Top}, &blank);
}

void ConsoleScreen::PlaceCursor() noexcept { ::SetConsoleCursorPosition(output_, ToConsole(model_->cursor())); }
