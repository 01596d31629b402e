/*
 * Waits for key presses one console record at a time: a record that counts several presses is kept
 * and paid out, one press a call, before the queue is read again. Open comes first, since Next
 * returns empty while there is no input handle.
 */
#include "console/win32/console_keyboard.h"

namespace {

bool IsConsole(HANDLE handle) noexcept {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

}  // namespace

void ConsoleKeyboard::Open(HANDLE standardInput) noexcept {
  if (IsConsole(standardInput)) {
    input_ = standardInput;
    return;
  }
  owned_ = UniqueHandle(::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  input_ = owned_.get();
}

std::optional<KeyPress> ConsoleKeyboard::Next() noexcept {
  while (repeats_.count == 0) {
    if (input_ == nullptr) return std::nullopt;
    INPUT_RECORD record{};
    DWORD read = 0;
    if (::WaitForSingleObject(input_, INFINITE) != WAIT_OBJECT_0 || !::ReadConsoleInputW(input_, &record, 1, &read)) {
      input_ = nullptr;  // the console input is gone: every later wait ends at once
      return std::nullopt;
    }
    // An ignored record leaves the count at 0, so the loop waits again; a count of 3 serves three
    // calls.
    if (read == 1) repeats_ = PressesOf(record).value_or(KeyPresses{.key = {}, .count = 0});
  }
  --repeats_.count;
  return repeats_.key;
}
