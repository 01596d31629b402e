#pragma once
// A key as the page hands it to the program: a key without a character by
// the name the browser gives it (KeyboardEvent.key: "Enter", "ArrowUp",
// "F5"), or one character in UTF-8 ("a", "é"). Pure.
//
//   plain:     one character, as its code page 852 byte (a character the
//              code page lacks, and broken UTF-8, as '?', the code a
//              terminal gives it); Enter (CR), Escape, Backspace (BS), Tab
//   extended:  the arrows, F1-F12, Home, End, PageUp, PageDown, Insert,
//              Delete, and Clear (the keypad's 5 without Num Lock), with
//              the PC keyboard's scan code as the second code
//   no key:    any other name, and text that is not one character
//
// The names are listed once, in page_key_names.h; the page's script is
// built with the same list (web/build_page.js reads it), so that it keeps
// exactly these keys from the browser.

#include <optional>
#include <string_view>

#include "console/key_event.h"

[[nodiscard]] std::optional<KeyPress> PageKey(std::string_view name) noexcept;
