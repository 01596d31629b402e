#pragma once
// What one console input record means to the key wait. Pure: reads the
// record, makes no console call.
//
//   ignored     non-key events, key releases, Shift, Ctrl, Alt, Caps Lock,
//               Num Lock and Scroll Lock alone, and dead keys (a
//               punctuation key, or AltGr with a letter, digit or Space,
//               pressed with no character: the composed character comes
//               with the next press)
//   plain       a press that gives a character: its code page 852 byte
//               (control characters such as Enter, Tab and Esc as
//               themselves, '?' for characters code page 852 lacks)
//   extended    a press without a character (arrows, F1-F12, Home, End,
//               Page Up/Down, Insert, Delete, ...): its scan code, or
//               scan::Other when the console gives none

#include <windows.h>

#include <cstdint>
#include <optional>

#include "console/key_event.h"

struct KeyPresses {
  KeyPress key;
  // A held key's repeats arrive as one record counting several presses.
  std::uint16_t count = 1;

  friend bool operator==(const KeyPresses&, const KeyPresses&) = default;
};

// The presses a record stands for; empty for records the key wait ignores.
[[nodiscard]] std::optional<KeyPresses> PressesOf(const INPUT_RECORD& record) noexcept;
