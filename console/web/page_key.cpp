#include "console/web/page_key.h"

#include <cstdint>

#include "console/code_page.h"
#include "console/web/page_key_names.h"

namespace {

constexpr std::uint8_t Unknown = '?';

// The one code point `text` encodes in UTF-8; `Invalid` when it is broken
// or overlong, nullopt when it holds none or more than one.
constexpr char32_t Invalid = 0xFFFFFFFF;
std::optional<char32_t> OneCodePoint(std::string_view text) noexcept {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(text[0]);
  std::size_t size = 1;
  char32_t point = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    size = 4;
    point = lead & 0x07U;
  } else if (lead >= 0xE0) {
    size = 3;
    point = lead & 0x0FU;
  } else if (lead >= 0xC2) {
    size = 2;
    point = lead & 0x1FU;
  } else if (lead >= 0x80) {
    return text.size() == 1 ? std::optional<char32_t>(Invalid) : std::nullopt;
  }
  if (lead >= 0xF8) return text.size() == 1 ? std::optional<char32_t>(Invalid) : std::nullopt;
  if (text.size() > size) return std::nullopt;
  if (text.size() < size) return Invalid;
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0U) != 0x80U) return Invalid;
    point = (point << 6U) | (next & 0x3FU);
  }
  return point;
}

// A character's key: its code page 852 byte; an ASCII control character as
// itself (a pasted line end or Esc).
KeyPress CharacterKey(char32_t point) noexcept {
  if (point < 0x80) return Plain(static_cast<std::uint8_t>(point));
  const std::uint8_t byte = point == Invalid ? 0 : Cp852FromUnicode(point);
  return Plain(byte == 0 ? Unknown : byte);
}

}  // namespace

std::optional<KeyPress> PageKey(std::string_view name) noexcept {
  for (const PageKeyName& named : PageKeyNames) {
    if (named.name == name) return named.key;
  }
  const std::optional<char32_t> point = OneCodePoint(name);
  if (!point) return std::nullopt;
  return CharacterKey(*point);
}
