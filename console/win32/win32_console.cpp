// The console on Windows: statements drawn into the console screen buffer
// through the drawing model, keys read from the console's input queue.
//
// Win32 calls, all made in the files named:
//   GetStdHandle                            here
//   GetConsoleMode                          is standard output / input a console?
//   GetConsoleScreenBufferInfo              window edges, attribute and cursor,
//                                           taken once (console_screen.cpp)
//   WriteConsoleOutputW, ScrollConsoleScreenBuffer, FillConsoleOutputCharacterW,
//   FillConsoleOutputAttribute, SetConsoleCursorPosition, SetConsoleWindowInfo
//                                           drawing, and moving the window down
//                                           the screen buffer (console_screen.cpp)
//   CreateFileW("CONIN$"), CloseHandle      the console's input when standard
//                                           input is redirected (console_keyboard.cpp)
//   WaitForSingleObject, ReadConsoleInputW  the key wait, blocking (console_keyboard.cpp)
// Never called: anything that sets the console's mode, code page, colours,
// cursor shape or Ctrl+C handling, so the console keeps its own.

#include <windows.h>

#include "console/platform.h"
#include "console/win32/console_keyboard.h"
#include "console/win32/console_screen.h"

namespace {

ConsoleScreen screen;
ConsoleKeyboard keyboard;

}  // namespace

namespace platform {

void OpenConsole() noexcept {
  screen.Open(::GetStdHandle(STD_OUTPUT_HANDLE));  // false: output is no console, nothing is drawn
  keyboard.Open(::GetStdHandle(STD_INPUT_HANDLE));
}

void DrawStatement(std::span<const std::uint8_t> bytes) noexcept { screen.Draw(bytes); }

std::optional<KeyPress> ReadKey() noexcept { return keyboard.Next(); }

}  // namespace platform
