#include "console/vt/cursor_placement.h"

#include <charconv>

CursorPlacement PlaceInRow(std::int32_t column) noexcept {
  CursorPlacement placement;
  char* const begin = placement.bytes.data();
  char* out = begin;
  *out++ = '\r';
  if (column > 1) {  // CUF with no number, or 0, would still move one column
    *out++ = '\x1b';
    *out++ = '[';
    out = std::to_chars(out, begin + CursorPlacement::MaxBytes - 1, column - 1).ptr;
    *out++ = 'C';
  }
  placement.size = static_cast<std::size_t>(out - begin);
  return placement;
}
