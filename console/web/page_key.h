#pragma once
// A key as the page names it, the way the browser names keys
// (KeyboardEvent.key): "Enter", "ArrowUp", "F5", or the character typed,
// "a" or "é". Pure.
//
//   plain:     one character, as its code page 852 byte; one the code page
//              lacks gives the code a terminal's keyboard gives it ('?');
//              Enter (CR), Escape, Backspace (BS) and Tab
//   extended:  the arrows, F1-F12, Home, End, PageUp, PageDown, Insert,
//              Delete, and Clear (the keypad's 5 without Num Lock), with
//              the PC keyboard's scan code as the second code
//   no key:    any other name, and text that is not one character

#include <optional>
#include <string_view>

#include "console/key_event.h"

[[nodiscard]] std::optional<KeyPress> PageKey(std::string_view name) noexcept;
