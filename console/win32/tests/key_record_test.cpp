// Which console input records end a key wait, and with which key.

#include "console/win32/key_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/win32/tests/input_records.h"

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The braces
// widen the code to int, since a std::uint8_t would be streamed as a character, and std::dec puts
// the count back in decimal: Extended(0x48) prints as "extended 0x48 x1".
static void PrintTo(const KeyPresses& p, std::ostream* os) {
  *os << (p.key.extended ? "extended 0x" : "plain 0x") << std::hex << int{p.key.code} << std::dec << " x" << p.count;
}

namespace {

// For presses that carry no virtual key; their rows pass scan code 0 too, which leaves only the
// character to decide the result.
constexpr WORD NoKey = 0;

KeyPresses Plain(std::uint8_t code, std::uint16_t count = 1) { return {{.extended = false, .code = code}, count}; }
KeyPresses Extended(std::uint8_t code) { return {{.extended = true, .code = code}, 1}; }

// Windows reports AltGr as right Alt together with left Ctrl, hence both bits. Assigning the state
// loses nothing here, because KeyRecord leaves it zero.
INPUT_RECORD WithAltGr(INPUT_RECORD record) {
  record.Event.KeyEvent.dwControlKeyState = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;
  return record;
}

// Ctrl without Alt, the counterpart of WithAltGr: the same '2' press with scan code 0x03 and no
// character must give nothing under AltGr, as a dead key, but Extended(0x03) under Ctrl.
INPUT_RECORD WithCtrl(INPUT_RECORD record) {
  record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  return record;
}

struct Case {
  std::string name;
  INPUT_RECORD record;
  // Empty when the record must not end the key wait.
  std::optional<KeyPresses> expected;
};

// A press with a character gives a plain key in code page 852: U+00E1 becomes 0xA0, and a
// character outside the page '?'. Without a character the scan code makes an extended key, except
// that Esc stays plain 0x1B and modifier, lock and dead keys give nothing. Scan code 0x100 has a
// zero low byte, so it ends as scan::Other, just as scan code 0 does. A surrogate pair gives a
// single '?', from its first half.
TEST(KeyRecord, ClassifiesEachKindOfRecord) {
  const Case cases[] = {
      {"letter", Press('A', 0x1E, L'a'), Plain('a')},
      {"digit", Press('7', 0x08, L'7'), Plain('7')},
      {"space", Press(VK_SPACE, 0x39, L' '), Plain(' ')},
      {"enter", Press(VK_RETURN, 0x1C, L'\r'), Plain(0x0D)},
      {"tab", Press(VK_TAB, 0x0F, L'\t'), Plain(0x09)},
      {"backspace", Press(VK_BACK, 0x0E, L'\b'), Plain(0x08)},
      {"ctrl+a", Press('A', 0x1E, 0x01), Plain(0x01)},
      {"esc with its character", Press(VK_ESCAPE, 0x01, 0x1B), Plain(0x1B)},
      {"esc without a character", Press(VK_ESCAPE, 0x01, 0), Plain(0x1B)},
      {"a with acute is 0xA0", Press(NoKey, 0, L'\u00E1'), Plain(0xA0)},
      {"u with diaeresis is 0x81", Press(NoKey, 0, L'\u00FC'), Plain(0x81)},
      {"o with double acute is 0x8B", Press(NoKey, 0, L'\u0151'), Plain(0x8B)},
      {"euro sign: not in the code page", Press(NoKey, 0, L'\u20AC'), Plain('?')},
      {"first half of a surrogate pair", Press(NoKey, 0, 0xD83D), Plain('?')},
      {"second half of a surrogate pair", Press(NoKey, 0, 0xDE00), std::nullopt},
      {"up arrow", Press(VK_UP, 0x48, 0), Extended(0x48)},
      {"left arrow", Press(VK_LEFT, 0x4B, 0), Extended(0x4B)},
      {"f1", Press(VK_F1, 0x3B, 0), Extended(0x3B)},
      {"f12", Press(VK_F12, 0x58, 0), Extended(0x58)},
      {"delete", Press(VK_DELETE, 0x53, 0), Extended(0x53)},
      {"page down", Press(VK_NEXT, 0x51, 0), Extended(0x51)},
      {"no scan code", Press(NoKey, 0, 0), Extended(scan::Other)},
      {"scan code with a zero low byte", Press(VK_HOME, 0x100, 0), Extended(scan::Other)},
      {"held letter, three repeats", Press('A', 0x1E, L'a', 3), Plain('a', 3)},
      {"repeat count 0 is one press", Press('A', 0x1E, L'a', 0), Plain('a')},
      {"release of a letter", Release('A', 0x1E, L'a'), std::nullopt},
      {"release of an arrow", Release(VK_UP, 0x48, 0), std::nullopt},
      {"shift", Press(VK_SHIFT, 0x2A, 0), std::nullopt},
      {"right shift", Press(VK_RSHIFT, 0x36, 0), std::nullopt},
      {"ctrl", Press(VK_CONTROL, 0x1D, 0), std::nullopt},
      {"alt", Press(VK_MENU, 0x38, 0), std::nullopt},
      {"caps lock", Press(VK_CAPITAL, 0x3A, 0), std::nullopt},
      {"num lock", Press(VK_NUMLOCK, 0x45, 0), std::nullopt},
      {"scroll lock", Press(VK_SCROLL, 0x46, 0), std::nullopt},
      // Dead keys: the accent key gives no character; the next press
      // brings the composed one (wine's console sends that press with no
      // key code: 0xFC, scan code 0).
      {"dead acute (US international)", Press(VK_OEM_7, 0x28, 0), std::nullopt},
      {"dead diaeresis (German)", Press(VK_OEM_4, 0x1A, 0), std::nullopt},
      {"dead key on the 102nd key", Press(VK_OEM_102, 0x56, 0), std::nullopt},
      {"dead double acute (Hungarian AltGr+0)", WithAltGr(Press('0', 0x0B, 0)), std::nullopt},
      {"dead caron (Hungarian AltGr+2)", WithAltGr(Press('2', 0x03, 0)), std::nullopt},
      {"the composed letter, as wine sends it", Press(0xFC, 0, L'\u00E9'), Plain(0x82)},
      {"the composed letter with its own key", Press('E', 0x12, L'\u00E9'), Plain(0x82)},
      {"the accent alone (dead key, then Space)", Press(VK_SPACE, 0x39, L'\u00B4'), Plain(0xEF)},
      {"ctrl+2 without a character", WithCtrl(Press('2', 0x03, 0)), Extended(0x03)},
      {"mouse event", EventRecord(MOUSE_EVENT), std::nullopt},
      {"window resize", EventRecord(WINDOW_BUFFER_SIZE_EVENT), std::nullopt},
      {"focus change", EventRecord(FOCUS_EVENT), std::nullopt},
      {"menu event", EventRecord(MENU_EVENT), std::nullopt},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the name tells which row failed.
    EXPECT_EQ(PressesOf(c.record), c.expected) << c.name;
  }
}

}  // namespace
