#pragma once
// The bytes that put a terminal's cursor in a column of its row without
// drawing: CR, then CUF (ESC [ n C) n columns right. Sent once the start-up
// cursor report has come, at the column the drawing model starts from.
// After a row filled to its last column a terminal keeps its cursor there
// with the wrap still to come, and reports that column as after one
// character fewer; its next character would go to the next row, where the
// model puts it in that column. A cursor movement ends the pending wrap, so
// the terminal and the model agree from the first byte on. Pure.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct CursorPlacement {
  // "\r" "\x1b[" up to ten digits "C"
  static constexpr std::size_t MaxBytes = 1 + 2 + 10 + 1;
  std::array<char, MaxBytes> bytes{};
  std::size_t size = 0;
  [[nodiscard]] std::string_view view() const noexcept { return {bytes.data(), size}; }
};

// To column `column` (counted from 1) of the cursor's row; CR alone for
// column 1 or less.
[[nodiscard]] CursorPlacement PlaceInRow(std::int32_t column) noexcept;
