#pragma once
// The key wait's state, carried from one wait to the next: a plain key ends
// one wait, an extended key two (first 0, then its second code).

#include <cstdint>

#include "console/key_event.h"

class KeyWait {
 public:
  // True when the next wait ends without reading input.
  [[nodiscard]] bool HasPending() const noexcept { return pendingCode_ != 0; }
  // Records the key press that ends this wait.
  void Accept(KeyPress key) noexcept;
  // The code this wait returns; the wait has then ended.
  [[nodiscard]] std::uint8_t Deliver() noexcept;
  // How many waits have ended so far: one per plain key, two per extended key.
  [[nodiscard]] std::int32_t Ended() const noexcept { return ended_; }

 private:
  std::int32_t ended_ = 0;
  std::uint8_t pendingCode_ = 0;  // a key code not yet delivered; 0: none
  bool extendedKey_ = false;      // pendingCode_ is an extended key's second code
};

// The waits the console's own key wait (console.cpp) has ended so far, for a
// backend that tells the page around it which wait its screen comes before.
[[nodiscard]] std::int32_t KeyWaitsEnded() noexcept;
