#pragma once
// Attaching a test helper to the console of another process, found by name.

#include <windows.h>
#include <tlhelp32.h>

// The id of a process named `name` (the last one listed when there are
// several); 0 when there is none.
inline DWORD ProcessNamed(const wchar_t* name) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
    if (::lstrcmpiW(entry.szExeFile, name) == 0) found = entry.th32ProcessID;
  }
  ::CloseHandle(snapshot);
  return found;
}

// Leaves this process's own console and attaches to that of the process
// named `name`, waiting up to a minute for it to start and have a console.
inline bool AttachToConsoleOf(const wchar_t* name) {
  ::FreeConsole();
  for (int tries = 0; tries < 600; ++tries) {
    const DWORD process = ProcessNamed(name);
    if (process != 0 && ::AttachConsole(process)) return true;
    ::Sleep(100);
  }
  return false;
}

// The attached console's input queue or screen buffer (L"CONIN$", L"CONOUT$").
inline HANDLE OpenConsoleFile(const wchar_t* name) {
  return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}
