#pragma once
// Keys decoded but not yet delivered, oldest first. Pure: a fixed ring, no
// allocation. It is large enough for every key the keyboard may read while
// it awaits the start-up cursor query's reply, which a terminal queues
// behind whatever was typed before the program started: those keys keep
// their order for the waits that follow.

#include <array>
#include <cstddef>
#include <optional>

#include "console/key_event.h"

class KeyQueue {
 public:
  static constexpr std::size_t Capacity = 4096;

  // Appends `key`; false (and the key dropped) when the queue is full.
  bool Push(KeyPress key) noexcept;
  // The oldest key, taken out; empty when there is none.
  [[nodiscard]] std::optional<KeyPress> Pop() noexcept;
  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  // How many more keys fit.
  [[nodiscard]] std::size_t room() const noexcept { return Capacity - size_; }

 private:
  std::array<KeyPress, Capacity> keys_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};
