#include "console/vt/key_queue.h"

bool KeyQueue::Push(KeyPress key) noexcept {
  if (size_ == Capacity) return false;
  keys_[(head_ + size_) % Capacity] = key;
  ++size_;
  return true;
}

std::optional<KeyPress> KeyQueue::Pop() noexcept {
  if (size_ == 0) return std::nullopt;
  const KeyPress key = keys_[head_];
  head_ = (head_ + 1) % Capacity;
  --size_;
  return key;
}
