/*
 * Builds console input records in memory, so tests need no real console or key press. Presses and
 * releases go through one helper, and fields that are not set, such as the control key state, stay
 * zero.
 */
#pragma once
// Console input records for tests.

#include <windows.h>

inline INPUT_RECORD KeyRecord(bool down, WORD virtualKey, WORD scanCode, wchar_t ch, WORD repeats = 1) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  // Refers into the record's own union, so these writes reach the returned record.
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.bKeyDown = down ? TRUE : FALSE;
  key.wRepeatCount = repeats;
  key.wVirtualKeyCode = virtualKey;
  key.wVirtualScanCode = scanCode;
  key.uChar.UnicodeChar = ch;
  return record;
}

inline INPUT_RECORD Press(WORD virtualKey, WORD scanCode, wchar_t ch, WORD repeats = 1) {
  return KeyRecord(true, virtualKey, scanCode, ch, repeats);
}

inline INPUT_RECORD Release(WORD virtualKey, WORD scanCode, wchar_t ch) {
  return KeyRecord(false, virtualKey, scanCode, ch);
}

// A record of another kind (mouse, focus, ...), its fields zero.
inline INPUT_RECORD EventRecord(WORD eventType) {
  INPUT_RECORD record{};
  record.EventType = eventType;
  return record;
}
