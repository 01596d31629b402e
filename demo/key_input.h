#pragma once
// One key press from the console's key wait, told apart: a character, an
// extended key (both of its codes taken), or no keyboard at all.

#include <cstdint>

struct KeyInput {
  enum class Kind : std::uint8_t { Character, Extended, NoKeyboard };
  Kind kind = Kind::NoKeyboard;
  std::uint8_t code = 0;  // a character's code page 852 byte
};

[[nodiscard]] KeyInput NextKey() noexcept;
