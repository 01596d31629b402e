#include "console/window_in_buffer.h"

#include <algorithm>

namespace {

// The offset that brings the span [low, high] over `position`, by the least
// distance, without passing the limits [1, limit].
std::int32_t ShiftShowing(std::int32_t low, std::int32_t high, std::int32_t position, std::int32_t limit) noexcept {
  position = std::clamp(position, 1, std::max(limit, 1));
  std::int32_t shift = 0;
  if (position < low) shift = position - low;
  if (position > high) shift = position - high;
  shift = std::min(shift, std::max(limit - high, 0));  // the far edge stays inside the buffer
  shift = std::max(shift, 1 - low);                    // the near edge too
  return shift;
}

}  // namespace

WindowInBuffer::WindowInBuffer(Window window, std::int32_t bufferRows) noexcept
    : window_(window), bufferRows_(std::max(bufferRows, window.bottom)) {}

BufferScroll WindowInBuffer::Scroll() noexcept {
  if (window_.bottom + moved_ < bufferRows_) {
    ++moved_;
    return BufferScroll::MoveWindow;
  }
  return BufferScroll::ScrollBuffer;
}

Window WindowInBuffer::Shown() const noexcept {
  return {window_.left, window_.top + moved_, window_.right, window_.bottom + moved_};
}

Window WindowShowing(Window window, Cursor cursor, std::int32_t bufferColumns, std::int32_t bufferRows) noexcept {
  const std::int32_t across = ShiftShowing(window.left, window.right, cursor.column, bufferColumns);
  const std::int32_t down = ShiftShowing(window.top, window.bottom, cursor.row, bufferRows);
  return {window.left + across, window.top + down, window.right + across, window.bottom + down};
}
