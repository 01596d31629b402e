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
  // The code this wait returns.
  [[nodiscard]] std::uint8_t Deliver() noexcept;

 private:
  std::uint8_t pendingCode_ = 0;  // a key code not yet delivered; 0: none
  bool extendedKey_ = false;      // pendingCode_ is an extended key's second code
};
