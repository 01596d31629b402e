#pragma once
// The keyboard of a POSIX terminal: bytes read from the terminal, queued,
// and decoded into key presses. Keys typed ahead wait in the queue.

#include <optional>

#include "console/cursor.h"
#include "console/vt/input_queue.h"
#include "console/vt/key_decoder.h"
#include "console/key_event.h"
#include "console/posix/unique_fd.h"

class Keyboard {
 public:
  // Standard input when it is a terminal, else the controlling terminal
  // (/dev/tty). `utf8`: the terminal sends UTF-8.
  void Open(bool utf8) noexcept;

  // The terminal read from; negative when there is none.
  [[nodiscard]] int fd() const noexcept { return fd_; }

  // Waits up to `timeoutMs` for the reply to a cursor position query. Keys
  // read meanwhile stay queued; a reply that comes later is no key press.
  std::optional<Cursor> AwaitCursorReport(int timeoutMs) noexcept;

  // The next key press; empty once the terminal has hung up, or when there
  // is none.
  std::optional<KeyPress> Next() noexcept;

 private:
  // Reads whatever arrives within `timeoutMs` (negative: no limit); false
  // once the terminal is gone.
  bool Fill(int timeoutMs) noexcept;

  UniqueFd owned_;
  int fd_ = -1;
  bool hungUp_ = true;
  InputQueue queue_;
  KeyDecoder decoder_;
};
