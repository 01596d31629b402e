#include "console/key_wait.h"

void KeyWait::Accept(KeyPress key) noexcept {
  extendedKey_ = key.extended;
  pendingCode_ = key.code;
}

std::uint8_t KeyWait::Deliver() noexcept {
  ++ended_;
  if (extendedKey_) {
    extendedKey_ = false;
    return 0;  // the second code stays for the next wait
  }
  const std::uint8_t code = pendingCode_;
  pendingCode_ = 0;
  return code;
}
