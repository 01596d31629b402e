// Puts key presses into a console's input queue and waits until a reader
// has taken them all.
//
//   console_keys.exe PROCESS COUNT
//
// Attaches to the console of a process named PROCESS (kupac-demo.exe, say;
// the last one listed when there are several), writes COUNT presses of the
// letter x (no releases, so nothing is left over once they are read) and
// waits, up to a minute, for the queue to be empty. Exit status 0 when every
// press was taken, 1 otherwise.

#include <windows.h>

#include <cstdio>
#include <vector>

#include "attach_console.h"

namespace {

INPUT_RECORD PressOfX() {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.bKeyDown = TRUE;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = 'X';
  key.wVirtualScanCode = 0x2D;
  key.uChar.UnicodeChar = L'x';
  return record;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: console_keys PROCESS COUNT\n");
    return 2;
  }
  if (!AttachToConsoleOf(argv[1])) {
    std::fprintf(stderr, "console_keys: cannot attach to the console of %ls\n", argv[1]);
    return 1;
  }
  HANDLE input = OpenConsoleFile(L"CONIN$");
  if (input == INVALID_HANDLE_VALUE) return 1;
  const std::vector<INPUT_RECORD> presses(static_cast<std::size_t>(::_wtoi(argv[2])), PressOfX());
  DWORD written = 0;
  if (!::WriteConsoleInputW(input, presses.data(), static_cast<DWORD>(presses.size()), &written) ||
      written != presses.size()) {
    std::fprintf(stderr, "console_keys: the console took %lu of %zu presses\n", static_cast<unsigned long>(written),
                 presses.size());
    return 1;
  }
  for (int tries = 0; tries < 1200; ++tries) {
    DWORD waiting = 1;
    if (!::GetNumberOfConsoleInputEvents(input, &waiting)) return 1;
    if (waiting == 0) return 0;
    ::Sleep(50);
  }
  std::fprintf(stderr, "console_keys: presses still queued after a minute\n");
  return 1;
}
