#include "console/win32/key_record.h"

#include <algorithm>

#include "console/code_page.h"

namespace {

constexpr std::uint8_t Esc = 0x1B;
constexpr std::uint8_t Del = 0x7F;
constexpr std::uint8_t Unknown = '?';

bool IsModifierOrLock(WORD virtualKey) noexcept {
  switch (virtualKey) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT:
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL:
    case VK_MENU: case VK_LMENU: case VK_RMENU:
    case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

// A key that types characters (the punctuation keys, and with AltGr the
// letters, digits and Space) pressed with no character: a dead key, whose
// character comes with the next key's press, composed (á from ´ then a).
// A PC console's keyboard gives nothing for it, so it ends no wait. Ctrl
// with a digit (no AltGr) stays an extended key, as on a PC console.
bool IsDeadKey(const KEY_EVENT_RECORD& event) noexcept {
  const WORD key = event.wVirtualKeyCode;
  const bool punctuation = (key >= VK_OEM_1 && key <= VK_OEM_3) || (key >= VK_OEM_4 && key <= VK_OEM_8) ||
                           key == VK_OEM_102;
  constexpr DWORD AltGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
  const bool withAltGr = (event.dwControlKeyState & AltGr) == AltGr;
  const bool typing = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE;
  return punctuation || (withAltGr && typing);
}

bool IsLowSurrogate(wchar_t ch) noexcept { return ch >= 0xDC00 && ch <= 0xDFFF; }

std::uint8_t ByteOf(wchar_t ch) noexcept {
  if (ch < 0x20 || ch == Del) return static_cast<std::uint8_t>(ch);
  const std::uint8_t byte = Cp852FromUnicode(ch);  // a high surrogate has none
  return byte != 0 ? byte : Unknown;
}

KeyPress ExtendedFromScanCode(WORD scanCode) noexcept {
  const auto code = static_cast<std::uint8_t>(scanCode);
  return {.extended = true, .code = code != 0 ? code : scan::Other};
}

}  // namespace

std::optional<KeyPresses> PressesOf(const INPUT_RECORD& record) noexcept {
  if (record.EventType != KEY_EVENT) return std::nullopt;
  const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
  if (!event.bKeyDown || IsModifierOrLock(event.wVirtualKeyCode)) return std::nullopt;

  const wchar_t ch = event.uChar.UnicodeChar;
  // A character beyond U+FFFF comes as two records: the first is its press.
  if (IsLowSurrogate(ch)) return std::nullopt;

  KeyPress key;
  if (ch == 0 && IsDeadKey(event)) return std::nullopt;
  if (ch != 0) {
    key = {.extended = false, .code = ByteOf(ch)};
  } else if (event.wVirtualKeyCode == VK_ESCAPE) {
    key = {.extended = false, .code = Esc};  // Esc's character, which some consoles leave out
  } else {
    key = ExtendedFromScanCode(event.wVirtualScanCode);
  }
  return KeyPresses{key, std::max<std::uint16_t>(event.wRepeatCount, 1)};
}
