#include "demo/key_input.h"

#include "console/console.h"

KeyInput NextKey() noexcept {
  const std::uint8_t code = GetKey();
  if (NoKeyboard()) return {KeyInput::Kind::NoKeyboard, 0};
  if (code == 0 && KeyPending()) {
    static_cast<void>(GetKey());  // the second code, returned at once
    return {KeyInput::Kind::Extended, 0};
  }
  return {KeyInput::Kind::Character, code};
}
