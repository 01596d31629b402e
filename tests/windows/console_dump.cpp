// Dumps a console's whole screen buffer to a file, again whenever it changes.
//
//   console_dump.exe PROCESS OUT [ROWS]
//
// With ROWS, first makes the console's window ROWS rows tall (wine's console
// window keeps a minimum height of its own).
//
// Attaches to the console of a process named PROCESS (cmd.exe, say; the last
// one listed when there are several),
// then every 50 ms reads the whole screen buffer; each time it differs from
// the last one written, writes it to OUT (through OUT.tmp, so a reader never
// sees half a dump):
//
//   size W H            the buffer's columns and rows
//   window L T R B      the window's edges, console coordinates (from 0)
//   cursor X Y          the cursor, console coordinates
//   attribute XX        the attribute in force, two hex digits
//   input N             input records waiting in the console's input queue
//   H lines             each row's text in UTF-8, every cell
//   H lines             each row's attributes, two hex digits per cell
//
// Ends when the console is gone, or when the file OUT.stop appears.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "attach_console.h"

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

// The whole buffer in the dump's format; empty when the console cannot be read.
std::string Dump(HANDLE output, HANDLE input) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  DWORD waiting = 0;
  if (!::GetConsoleScreenBufferInfo(output, &info) || !::GetNumberOfConsoleInputEvents(input, &waiting)) return {};
  const SHORT width = info.dwSize.X;
  const SHORT height = info.dwSize.Y;
  // Read in blocks of rows, each well below the 64 KiB a console call moves.
  const SHORT blockRows = static_cast<SHORT>(std::max(1, 8000 / std::max<int>(width, 1)));
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(blockRows));
  std::string text;
  std::string attributes;
  for (SHORT top = 0; top < height; top = static_cast<SHORT>(top + blockRows)) {
    const SHORT rows = std::min<SHORT>(blockRows, static_cast<SHORT>(height - top));
    SMALL_RECT region{0, top, static_cast<SHORT>(width - 1), static_cast<SHORT>(top + rows - 1)};
    if (!::ReadConsoleOutputW(output, cells.data(), COORD{width, rows}, COORD{0, 0}, &region)) return {};
    for (SHORT row = 0; row < rows; ++row) {
      std::wstring characters;
      for (SHORT column = 0; column < width; ++column) {
        const CHAR_INFO& cell = cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(column)];
        characters += cell.Char.UnicodeChar == 0 ? L' ' : cell.Char.UnicodeChar;
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", cell.Attributes & 0xFF);
        attributes += hex;
      }
      text += Utf8(characters) + '\n';
      attributes += '\n';
    }
  }
  char header[192];
  std::snprintf(header, sizeof header, "size %d %d\nwindow %d %d %d %d\ncursor %d %d\nattribute %02X\ninput %lu\n",
                width, height, info.srWindow.Left, info.srWindow.Top, info.srWindow.Right, info.srWindow.Bottom,
                info.dwCursorPosition.X, info.dwCursorPosition.Y, info.wAttributes & 0xFF,
                static_cast<unsigned long>(waiting));
  return header + text + attributes;
}

bool WriteAtomically(const std::wstring& path, const std::string& content) {
  const std::wstring temporary = path + L".tmp";
  HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  ::CloseHandle(file);
  return ok && written == content.size() && ::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool SetWindowRows(HANDLE output, SHORT rows) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (rows < 1 || !::GetConsoleScreenBufferInfo(output, &info)) return false;
  const SMALL_RECT window{info.srWindow.Left, info.srWindow.Top, info.srWindow.Right,
                          static_cast<SHORT>(info.srWindow.Top + rows - 1)};
  return ::SetConsoleWindowInfo(output, TRUE, &window);
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: console_dump PROCESS OUT [ROWS]\n");
    return 2;
  }
  const std::wstring out = argv[2];
  const std::wstring stop = out + L".stop";
  if (!AttachToConsoleOf(argv[1])) {
    std::fprintf(stderr, "console_dump: cannot attach to the console of %ls\n", argv[1]);
    return 1;
  }
  HANDLE output = OpenConsoleFile(L"CONOUT$");
  HANDLE input = OpenConsoleFile(L"CONIN$");
  if (output == INVALID_HANDLE_VALUE || input == INVALID_HANDLE_VALUE) return 1;
  if (argc == 4 && !SetWindowRows(output, static_cast<SHORT>(::_wtoi(argv[3])))) {
    std::fprintf(stderr, "console_dump: cannot make the window %ls rows tall\n", argv[3]);
    return 1;
  }
  std::string last;
  while (!Exists(stop)) {
    const std::string dump = Dump(output, input);
    if (dump.empty()) return 0;  // the console is gone
    if (dump != last && WriteAtomically(out, dump)) last = dump;
    ::Sleep(50);
  }
  return 0;
}
