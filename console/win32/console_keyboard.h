#pragma once
// Key presses read from the console's input queue.
//
//   WaitForSingleObject   blocks until the queue holds a record
//   ReadConsoleInputW     takes one record at a time, so records after the
//                         press that ends a wait stay queued for later waits
//   CreateFileW("CONIN$") the console's input, when standard input is
//                         redirected (closed again by UniqueHandle)
//
// The input mode is never changed, so Ctrl+C keeps the console's default
// handling.

#include <windows.h>

#include <optional>

#include "console/key_event.h"
#include "console/win32/key_record.h"
#include "console/win32/unique_handle.h"

class ConsoleKeyboard {
 public:
  // Reads from `standardInput` when it is a console, else from the console's
  // own input; when there is none, every wait ends at once.
  void Open(HANDLE standardInput) noexcept;

  // The next key press; empty when there is no console input (any more).
  [[nodiscard]] std::optional<KeyPress> Next() noexcept;

 private:
  UniqueHandle owned_;   // CONIN$, when this keyboard opened it
  HANDLE input_ = nullptr;
  KeyPresses repeats_{.key = {}, .count = 0};  // presses of the last record still to deliver
};
