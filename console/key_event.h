#pragma once
// One key press, as the platform layer reports it.

#include <cstdint>

struct KeyPress {
  // Plain keys give a character; extended keys (arrows, function keys,
  // Home, End, ...) give none and end two key waits.
  bool extended = false;
  // Plain: the character's code page 852 byte. Extended: the key's second
  // code, never 0.
  std::uint8_t code = 0;

  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

constexpr KeyPress Plain(std::uint8_t code) noexcept { return {false, code}; }
constexpr KeyPress Extended(std::uint8_t code) noexcept { return {true, code}; }

// Second codes of extended keys: the PC keyboard's scan codes.
namespace scan {
inline constexpr std::uint8_t F1 = 0x3B;  // F1 to F10 are consecutive
inline constexpr std::uint8_t Home = 0x47;
inline constexpr std::uint8_t Up = 0x48;
inline constexpr std::uint8_t PageUp = 0x49;
inline constexpr std::uint8_t Left = 0x4B;
inline constexpr std::uint8_t Center = 0x4C;
inline constexpr std::uint8_t Right = 0x4D;
inline constexpr std::uint8_t End = 0x4F;
inline constexpr std::uint8_t Down = 0x50;
inline constexpr std::uint8_t PageDown = 0x51;
inline constexpr std::uint8_t Insert = 0x52;
inline constexpr std::uint8_t Delete = 0x53;
inline constexpr std::uint8_t F11 = 0x85;
inline constexpr std::uint8_t F12 = 0x86;
inline constexpr std::uint8_t Other = 0x01;  // any other key without a character
}  // namespace scan
