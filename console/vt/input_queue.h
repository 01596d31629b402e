#pragma once
// Bytes read from the terminal and not yet decoded. Kept between key waits,
// so keys typed ahead are never lost.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "console/cursor.h"

class InputQueue {
 public:
  static constexpr std::size_t Capacity = 4096;

  // Free space at the back to read into; Commit(count) after reading.
  [[nodiscard]] std::span<std::uint8_t> Space() noexcept;
  void Commit(std::size_t count) noexcept;

  [[nodiscard]] bool Empty() const noexcept { return head_ == tail_; }
  [[nodiscard]] std::uint8_t Pop() noexcept { return buffer_[head_++]; }

  // Finds the first cursor position report (ESC [ row ; column R), removes
  // it and returns the position; bytes around it stay queued.
  std::optional<Cursor> TakeCursorReport() noexcept;

 private:
  std::array<std::uint8_t, Capacity> buffer_{};
  std::size_t head_ = 0;
  std::size_t tail_ = 0;
};
