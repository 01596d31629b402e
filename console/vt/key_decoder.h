#pragma once
// Terminal input bytes in, key presses out. Pure: no I/O, no clock, no
// allocation. The caller feeds bytes one at a time and takes the keys they
// complete; when a partial sequence sees no further byte for the Esc delay,
// the caller says so with Expire().
//
//   plain, one key:   printable ASCII, control bytes (Enter, Tab, Backspace),
//                     a character (UTF-8, or one byte of a single-byte set)
//                     as its code page 852 byte, a lone Esc (after the
//                     delay), Alt+key (ESC key) as key, two Esc presses as
//                     two keys
//   (Alt with ], P, X, ^ or _ is not a key: ESC then one of those opens a
//   string a terminal may send, OSC, DCS and the like)
//   extended:         every key the terminal sends as a complete control
//                     sequence: arrows, Home, End, Insert, Delete, Page
//                     Up/Down, F1-F20 and their modified forms, in CSI, SS3,
//                     Linux console, rxvt and st spellings (st's Insert is
//                     ESC [ 4 h; its modified keys ESC [ 2 J, ESC [ J,
//                     ESC [ K, ESC [ 2 K, ESC [ L, ESC [ M, ESC [ P), and any
//                     other complete CSI or SS3 sequence, as an unnamed key
//   nothing:          what the terminal reports rather than types: the reply
//                     to the cursor query, and the reports a program could
//                     ask for (device attributes and status, window
//                     reports, mode reports, focus, mouse, paste brackets),
//                     OSC/DCS strings; and malformed or overlong sequences
//
// A bare ESC [ M is st's Ctrl+Delete, unless a byte of 0x20 or above
// follows at once: then it is a mouse report (X10 encoding), that byte and
// the two after it its raw button and position, which a mouse mode left on
// by an earlier program sends; it is no key. This program
// never turns mouse reporting on, so a report is the exception; a terminal
// writes a report in one piece, while a key typed after Ctrl+Delete comes
// at typing speed. So ESC [ M waits only MouseGapMs for its next byte, and
// a report's bytes never become keys, nor does Ctrl+Delete swallow the keys
// typed after it.
//
// The reply to the cursor position query (ESC [ row ; column R) is read
// here and nowhere else: ExpectCursorReport() before the query goes out,
// TakeCursorReport() once it has come. xterm spells Shift+F3 ESC [ 1 ; 2 R,
// so while no reply is due only a report of a row other than 1 is taken
// for one (and dropped).

#include <cstdint>
#include <optional>

#include "console/cursor.h"
#include "console/key_event.h"
#include "console/vt/cursor_report_watch.h"
#include "console/vt/input_charset.h"
#include "console/vt/key_queue.h"
#include "console/vt/vt_tokenizer.h"

// Two layers: VtTokenizer splits the bytes into tokens, MeaningOf
// (key_of_token.h) reads each token as a key or a reply; this class queues
// the keys and hands the cursor report to its CursorReportWatch.
class KeyDecoder {
 public:
  // How long a lone ESC or a partial sequence waits for its next byte.
  static constexpr int EscDelayMs = 50;
  // How long a bare ESC [ M waits for a mouse report's next byte.
  static constexpr int MouseGapMs = 5;

  explicit KeyDecoder(InputCharset charset = InputCharset::Utf8()) noexcept : tokenizer_(charset) {}

  // Consumes one byte. Afterwards Take() may yield up to two keys.
  void Feed(std::uint8_t byte) noexcept { Use(tokenizer_.Feed(byte)); }
  // No byte came within HoldMs(): a held partial sequence ends now.
  void Expire() noexcept { Use(tokenizer_.Expire()); }
  // The next finished key, oldest first.
  [[nodiscard]] std::optional<KeyPress> Take() noexcept;
  // True while a partial sequence is held, so Expire() has work to do.
  [[nodiscard]] bool Holding() const noexcept { return tokenizer_.Holding(); }
  // How long to wait for the next byte before Expire(), while Holding().
  [[nodiscard]] int HoldMs() const noexcept { return tokenizer_.HoldingMouse() ? MouseGapMs : EscDelayMs; }
  // True when one more byte might finish keys there is no room for: the
  // caller stops reading until it has taken some.
  [[nodiscard]] bool Full() const noexcept { return queue_.room() < 2; }

  // A cursor position query is going out: the next cursor report is its
  // reply, never a key.
  void ExpectCursorReport() noexcept { cursorReport_.Expect(); }
  // The reply, once it has come (and only once).
  [[nodiscard]] std::optional<Cursor> TakeCursorReport() noexcept { return cursorReport_.Take(); }
  // True while a reply is due and what is held may be its beginning
  // (ESC, ESC [, ESC [ row ; col without its R): a reply that comes late
  // and in pieces. The caller may hold it longer than HoldMs().
  [[nodiscard]] bool MayBeCursorReport() const noexcept;

 private:
  void Use(const TokenBatch& tokens) noexcept;

  VtTokenizer tokenizer_;
  CursorReportWatch cursorReport_;

  // Keys finished but not yet taken. When full, further keys are dropped.
  KeyQueue queue_;
};
