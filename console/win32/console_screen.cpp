/*
 * Draws statement bytes into the console's buffer in batches. The drawing model gives each
 * character a cell counted from 1, neighbouring cells gather in a run, and place_ turns the run's
 * row into a buffer row only when the run is written. Pending cells must therefore be written
 * before a scroll changes that mapping. Open has to succeed first: until it fills model_ and
 * place_, Draw does nothing.
 */
#include "console/win32/console_screen.h"

#include "console/code_page.h"

namespace {

// Model positions count from 1, console coordinates from 0.
SHORT ToConsole(std::int32_t position) noexcept { return static_cast<SHORT>(position - 1); }

SMALL_RECT ToConsole(const Window& w) noexcept {
  return {ToConsole(w.left), ToConsole(w.top), ToConsole(w.right), ToConsole(w.bottom)};
}

Window FromConsole(const SMALL_RECT& w) noexcept { return {w.Left + 1, w.Top + 1, w.Right + 1, w.Bottom + 1}; }

}  // namespace

bool ConsoleScreen::Open(HANDLE output) noexcept {
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleMode(output, &mode) || !::GetConsoleScreenBufferInfo(output, &info)) return false;
  output_ = output;
  cellAttr_ = info.wAttributes;
  bufferSize_ = info.dwSize;
  const Cursor cursor{info.dwCursorPosition.X + 1, info.dwCursorPosition.Y + 1};
  Window window = FromConsole(info.srWindow);
  const Window showing = WindowShowing(window, cursor, bufferSize_.X, bufferSize_.Y);
  // The new window is adopted only when the console accepts the move, so the model and place_
  // start from the window as it stands.
  if (!(showing == window)) {
    const SMALL_RECT moved = ToConsole(showing);
    if (::SetConsoleWindowInfo(output_, TRUE, &moved)) window = showing;
  }
  model_.emplace(window, cursor);
  place_.emplace(window, bufferSize_.Y);
  return true;
}

void ConsoleScreen::Draw(std::span<const std::uint8_t> bytes) noexcept {
  if (!model_) return;
  for (const std::uint8_t byte : bytes) {
    const Step step = model_->Draw(byte);
    // One byte can both print and scroll, as in the window's bottom right cell. Its cell joins the
    // run first and is written to its old buffer row before the window moves.
    if (step.effect == Effect::Character) Put(step.cell, byte);
    if (step.scrolled) {
      FlushRun();
      ScrollUp();
    }
  }
  FlushRun();
  PlaceCursor();
}

COORD ConsoleScreen::InBuffer(Cursor cell) const noexcept {
  return {ToConsole(cell.column), ToConsole(place_->BufferRow(cell.row))};
}

void ConsoleScreen::Put(Cursor cell, std::uint8_t byte) noexcept {
  // A run grows only by the next cell to the right on the same row, up to RunCapacity cells. With
  // columns 9 and 10 held, column 11 joins; a wrap to the next row starts a new run.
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
  const COORD at = InBuffer(runStart_);
  const auto length = static_cast<SHORT>(runSize_);
  // The region's edges are inclusive: three cells from X 8 end at 8 + 3 - 1 = 10.
  SMALL_RECT region{at.X, at.Y, static_cast<SHORT>(at.X + length - 1), at.Y};
  ::WriteConsoleOutputW(output_, run_.data(), COORD{length, 1}, COORD{0, 0}, &region);
  runSize_ = 0;
}

void ConsoleScreen::ScrollUp() noexcept {
  const BufferScroll scroll = place_->Scroll();
  const SMALL_RECT shown = ToConsole(place_->Shown());
  if (scroll == BufferScroll::MoveWindow) {
    ::SetConsoleWindowInfo(output_, TRUE, &shown);
    BlankRow(shown.Bottom, shown.Left, shown.Right);
    return;
  }
  const auto lastColumn = static_cast<SHORT>(bufferSize_.X - 1);
  const auto lastRow = static_cast<SHORT>(bufferSize_.Y - 1);
  if (lastRow <= 0) {
    BlankRow(0, 0, lastColumn);
    return;
  }
  const SMALL_RECT lowerRows{0, 1, lastColumn, lastRow};
  CHAR_INFO blank{};
  blank.Char.UnicodeChar = L' ';
  blank.Attributes = cellAttr_;
  ::ScrollConsoleScreenBuffer(output_, &lowerRows, nullptr, COORD{0, 0}, &blank);
}

void ConsoleScreen::BlankRow(SHORT row, SHORT left, SHORT right) noexcept {
  const COORD rowStart{left, row};
  const auto width = static_cast<DWORD>(right - left + 1);
  DWORD written = 0;
  ::FillConsoleOutputCharacterW(output_, L' ', width, rowStart, &written);
  ::FillConsoleOutputAttribute(output_, cellAttr_, width, rowStart, &written);
}

void ConsoleScreen::PlaceCursor() noexcept { ::SetConsoleCursorPosition(output_, InBuffer(model_->cursor())); }
