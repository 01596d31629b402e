/*
 * Resolves a key name in two tries: PageKey looks for an exact match in NamedKeys, and only when
 * there is none does CharacterKey decode the name's bytes as keyboard input. From those bytes,
 * anything but exactly one plain key gives nullopt.
 */
#include "console/web/page_key.h"

#include <array>
#include <cstdint>

#include "console/vt/key_decoder.h"

namespace {

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

// The size must equal the number of entries: a spare one would have an empty name, and PageKey("")
// would match it.
constexpr std::array<NamedKey, 27> NamedKeys = {{
    {"Enter", Plain(0x0D)},
    {"Escape", Plain(0x1B)},
    {"Backspace", Plain(0x08)},
    {"Tab", Plain(0x09)},
    {"ArrowUp", Extended(scan::Up)},
    {"ArrowDown", Extended(scan::Down)},
    {"ArrowLeft", Extended(scan::Left)},
    {"ArrowRight", Extended(scan::Right)},
    {"Home", Extended(scan::Home)},
    {"End", Extended(scan::End)},
    {"PageUp", Extended(scan::PageUp)},
    {"PageDown", Extended(scan::PageDown)},
    {"Insert", Extended(scan::Insert)},
    {"Delete", Extended(scan::Delete)},
    {"Clear", Extended(scan::Center)},
    {"F1", Extended(scan::F1)},
    {"F2", Extended(scan::F1 + 1)},
    {"F3", Extended(scan::F1 + 2)},
    {"F4", Extended(scan::F1 + 3)},
    {"F5", Extended(scan::F1 + 4)},
    {"F6", Extended(scan::F1 + 5)},
    {"F7", Extended(scan::F1 + 6)},
    {"F8", Extended(scan::F1 + 7)},
    {"F9", Extended(scan::F1 + 8)},
    {"F10", Extended(scan::F1 + 9)},
    {"F11", Extended(scan::F11)},
    {"F12", Extended(scan::F12)},
}};

// One character in UTF-8, read as a terminal's keyboard reads it.
std::optional<KeyPress> CharacterKey(std::string_view text) noexcept {
  KeyDecoder decoder;
  for (const char byte : text) decoder.Feed(static_cast<std::uint8_t>(byte));
  // Also ends a UTF-8 character cut short: "\xc3" alone gives '?'.
  if (decoder.Holding()) decoder.Expire();  // a lone Esc
  const std::optional<KeyPress> key = decoder.Take();
  // The second Take() rejects longer text: "ab" yields 'a' and then 'b', so it is no key.
  if (!key || key->extended || decoder.Take()) return std::nullopt;
  return key;
}

}  // namespace

std::optional<KeyPress> PageKey(std::string_view name) noexcept {
  for (const NamedKey& named : NamedKeys) {
    if (named.name == name) return named.key;
  }
  return CharacterKey(name);
}
