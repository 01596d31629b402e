#include "console/web/page_screen.h"

#include <algorithm>

#include "console/code_page.h"

namespace {

constexpr std::uint8_t Blank = 0x20;
// A character in UTF-8; returns its size (1 to 3: code page 852 has none beyond).
std::size_t Utf8(char32_t c, char* out) noexcept {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0U | (c >> 6U));
    out[1] = static_cast<char>(0x80U | (c & 0x3FU));
    return 2;
  }
  out[0] = static_cast<char>(0xE0U | (c >> 12U));
  out[1] = static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
  out[2] = static_cast<char>(0x80U | (c & 0x3FU));
  return 3;
}

constexpr Window PageWindow{.left = 1, .top = 1, .right = PageScreen::Columns, .bottom = PageScreen::WindowRows};

}  // namespace

PageScreen::PageScreen() noexcept
    : model_(PageWindow, Cursor{PageWindow.left, PageWindow.top}), place_(PageWindow, BufferRows) {
  for (Row& row : rows_) row.fill(Blank);
}

void PageScreen::Draw(std::span<const std::uint8_t> bytes) noexcept {
  for (const std::uint8_t byte : bytes) {
    const Step step = model_.Draw(byte);
    if (step.effect == Effect::Character) {
      const std::int32_t bufferRow = place_.BufferRow(step.cell.row);
      rows_[bufferRow - 1][step.cell.column - 1] = byte;
      Touch(bufferRow);
    }
    // Comes after the write, because BufferRow must map the cell with the window still where the
    // byte was drawn.
    if (step.scrolled) ScrollUp();
  }
}

void PageScreen::ScrollUp() noexcept {
  if (place_.Scroll() == BufferScroll::MoveWindow) {
    // Scroll() has already moved the window, so this is the newly used row: 26 after the first
    // scroll from 25.
    const std::int32_t bottom = place_.Shown().bottom;
    rows_[bottom - 1].fill(Blank);
    Touch(bottom);
    return;
  }
  std::move(rows_.begin() + 1, rows_.end(), rows_.begin());
  rows_.back().fill(Blank);
  changed_ = {1, BufferRows};
}

void PageScreen::Touch(std::int32_t bufferRow) noexcept {
  // The empty range {1, 0} can't simply be widened: touching row 3 would then report rows 1 to 3.
  if (changed_.first > changed_.last) {
    changed_ = {bufferRow, bufferRow};
    return;
  }
  changed_.first = std::min(changed_.first, bufferRow);
  changed_.last = std::max(changed_.last, bufferRow);
}

PageScreen::Changed PageScreen::TakeChanged() noexcept {
  const Changed changed = changed_;
  changed_ = Changed{};
  return changed;
}

Cursor PageScreen::cursor() const noexcept {
  const Cursor& at = model_.cursor();
  return {at.column, place_.BufferRow(at.row)};
}

std::size_t RowText(const PageScreen::Row& row, std::span<char, PageScreen::Columns * 3> out) noexcept {
  const auto end = std::find_if(row.rbegin(), row.rend(), [](std::uint8_t byte) { return byte != Blank; }).base();
  std::size_t size = 0;
  for (auto cell = row.begin(); cell != end; ++cell) size += Utf8(GlyphOf(*cell), out.data() + size);
  return size;
}
