#pragma once
// The keys without a character that the page hands the program by name, as
// the browser names them (KeyboardEvent.key), and the key each one is. The
// one list of them: the page's script is built with these names
// (web/build_page.js reads the quoted names below), so keep one entry a line.

#include <array>
#include <string_view>

#include "console/key_event.h"

struct PageKeyName {
  std::string_view name;
  KeyPress key;
};

inline constexpr std::array<PageKeyName, 27> PageKeyNames = {{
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
