#pragma once
// The keyboard terminal's modes: switched to key-at-a-time input without
// echo for the run, and put back exactly as found on every way out: the
// normal end, a fatal signal, and Ctrl+Z (re-entered on resume).

class TerminalModes {
 public:
  // Saves the modes of `fd` (a terminal), enters the program's modes and
  // installs the signal handlers. Does nothing when `fd` is no terminal.
  explicit TerminalModes(int fd) noexcept;
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;
};
