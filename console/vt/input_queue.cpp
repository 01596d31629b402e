/*
 * Keeps unread bytes between head_ and tail_ of one flat buffer. A reader fills Space() and then
 * commits the count, while TakeCursorReport cuts a report out from among the queued bytes.
 */
#include "console/vt/input_queue.h"

#include <cstring>

namespace {

// Reads a run of 1 to 4 digits at `at`; returns its value and moves `at`.
std::optional<std::int32_t> Number(const std::uint8_t* data, std::size_t size, std::size_t& at) noexcept {
  std::int32_t value = 0;
  const std::size_t start = at;
  while (at < size && at - start < 4 && data[at] >= '0' && data[at] <= '9') value = value * 10 + (data[at++] - '0');
  if (at == start) return std::nullopt;
  return value;
}

}  // namespace

std::span<std::uint8_t> InputQueue::Space() noexcept {
  if (head_ == tail_) head_ = tail_ = 0;
  // Unread bytes move to the front only when the back is used up. The span is empty when all of
  // Capacity is unread.
  if (tail_ == buffer_.size() && head_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + head_, tail_ - head_);
    tail_ -= head_;
    head_ = 0;
  }
  return {buffer_.data() + tail_, buffer_.size() - tail_};
}

void InputQueue::Commit(std::size_t count) noexcept { tail_ += count; }

std::optional<Cursor> InputQueue::TakeCursorReport() noexcept {
  const std::uint8_t* data = buffer_.data();
  for (std::size_t start = head_; start + 1 < tail_; ++start) {
    if (data[start] != 0x1B || data[start + 1] != '[') continue;
    std::size_t at = start + 2;
    const std::optional<std::int32_t> row = Number(data, tail_, at);
    if (!row || at >= tail_ || data[at++] != ';') continue;
    const std::optional<std::int32_t> column = Number(data, tail_, at);
    if (!column || at >= tail_ || data[at++] != 'R') continue;
    // Closes the gap: with a report at 5 to 10, the bytes from 11 on move to 5 and tail_ drops by
    // 6.
    std::memmove(buffer_.data() + start, buffer_.data() + at, tail_ - at);
    tail_ -= at - start;
    return Cursor{*column, *row};
  }
  return std::nullopt;
}
