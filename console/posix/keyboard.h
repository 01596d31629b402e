#pragma once
// The keyboard on a POSIX terminal: bytes read from the terminal one at a
// time and decoded into key presses. Nothing is read beyond the key a wait
// needs, so keys typed ahead of later waits, and whatever is typed after the
// last one, stay queued in the terminal: for the next wait, or for the
// program that runs next. The one exception is the start, which reads up to
// the reply to the start-up query: keys typed before the program started
// come before that reply, and are read with it and kept for the waits.

#include <chrono>
#include <cstddef>
#include <optional>

#include "console/cursor.h"
#include "console/key_event.h"
#include "console/posix/unique_fd.h"
#include "console/vt/input_charset.h"
#include "console/vt/key_decoder.h"
#include "console/vt/key_queue.h"

class Keyboard {
 public:
  // Standard input when it is a terminal, else the controlling terminal
  // (/dev/tty).
  void Open(InputCharset charset) noexcept;

  // The terminal read from; negative when there is none.
  [[nodiscard]] int fd() const noexcept { return fd_; }

  // Before a cursor position query goes out: its reply, whenever it comes,
  // is no key press.
  void ExpectCursorReport() noexcept;
  // For so long after the query, what may be the beginning of its reply is
  // held until the reply completes (or this time runs out) rather than for
  // the Esc delay: on a slow link the reply comes late and in pieces.
  static constexpr int CursorReplyWindowMs = 1000;
  // The most bytes read while the reply is awaited: the decoder has room
  // for the keys they make.
  static constexpr std::size_t MaxBytesBeforeReply = KeyQueue::Capacity - 2;

  // Reads up to the reply, for at most `timeoutMs` and MaxBytesBeforeReply
  // bytes. The terminal queues the reply behind whatever was typed before
  // it, so every key read before it is kept, in order, for the waits; once
  // the reply has come nothing more is read.
  std::optional<Cursor> AwaitCursorReport(int timeoutMs) noexcept;

  // The next key press; empty once the terminal has hung up, or when there
  // is none.
  std::optional<KeyPress> Next() noexcept;

 private:
  // Waits up to `timeoutMs` (negative: no limit) for one byte and feeds it
  // to the decoder. False when the time ran out or the terminal is gone.
  bool FeedOne(int timeoutMs) noexcept;
  // How long a held partial sequence waits for its next byte.
  [[nodiscard]] int HoldMs() const noexcept;
  // Milliseconds left of the reply's window while what is held may be the
  // reply; 0 otherwise.
  [[nodiscard]] int ReplyHoldLeftMs() const noexcept;

  UniqueFd owned_;
  int fd_ = -1;
  bool hungUp_ = true;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point replyWindowEnd_{};
};
