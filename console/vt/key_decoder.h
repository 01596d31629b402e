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

#include <array>
#include <cstdint>
#include <optional>

#include "console/cursor.h"
#include "console/key_event.h"
#include "console/vt/input_charset.h"

class KeyDecoder {
 public:
  // How long a lone ESC or a partial sequence waits for its next byte.
  static constexpr int EscDelayMs = 50;
  // How long a bare ESC [ M waits for a mouse report's next byte.
  static constexpr int MouseGapMs = 5;

  explicit KeyDecoder(InputCharset charset = InputCharset::Utf8()) noexcept;

  // Consumes one byte. Afterwards Take() may yield up to two keys.
  void Feed(std::uint8_t byte) noexcept;
  // No byte came within HoldMs(): a held partial sequence ends now.
  void Expire() noexcept;
  // The next finished key, oldest first.
  [[nodiscard]] std::optional<KeyPress> Take() noexcept;
  // True while a partial sequence is held, so Expire() has work to do.
  [[nodiscard]] bool Holding() const noexcept;
  // How long to wait for the next byte before Expire(), while Holding().
  [[nodiscard]] int HoldMs() const noexcept;
  // True when one more byte might finish keys there is no room for: the
  // caller stops reading until it has taken some.
  [[nodiscard]] bool Full() const noexcept;

  // A cursor position query is going out: the next cursor report is its
  // reply, never a key.
  void ExpectCursorReport() noexcept;
  // The reply, once it has come (and only once).
  [[nodiscard]] std::optional<Cursor> TakeCursorReport() noexcept;
  // True while a reply is due and what is held may be its beginning
  // (ESC, ESC [, ESC [ row ; col without its R): a reply that comes late
  // and in pieces. The caller may hold it longer than HoldMs().
  [[nodiscard]] bool MayBeCursorReport() const noexcept;

 private:
  enum class State : std::uint8_t {
    Ground,     // between keys
    Esc,        // ESC
    EscEsc,     // ESC ESC: rxvt's Alt+sequence or an Esc key
    Csi,        // ESC [ ...
    LinuxFn,    // ESC [ [ (Linux console F1-F5)
    Ss3,        // ESC O ...
    MouseOrKey, // ESC [ M: a mouse report's first raw byte, or Ctrl+Delete
    MouseX10,   // the two further raw bytes of a mouse report
    String,     // OSC, DCS, SOS, PM or APC, up to BEL or ESC backslash
    StringEsc,  // ESC inside such a string
    Utf8,       // the continuation bytes of a UTF-8 character
  };

  // Handles `byte` in the current state. False: the byte ended what was
  // held and the decoder, now back in Ground or Esc, must see it again.
  bool Step(std::uint8_t byte) noexcept;
  void InGround(std::uint8_t byte) noexcept;
  void AfterEsc(std::uint8_t byte) noexcept;
  bool InCsi(std::uint8_t byte) noexcept;
  bool InSs3(std::uint8_t byte) noexcept;
  bool InUtf8(std::uint8_t byte) noexcept;
  void StartUtf8(std::uint8_t lead) noexcept;
  void StartSequence(State state) noexcept;
  // A byte that is no part of a sequence arrived: ESC [ or ESC O with
  // nothing after it was Alt+[ or Alt+O, anything longer is dropped.
  void Abandon(std::uint8_t introducer) noexcept;
  void FinishCsi(std::uint8_t final) noexcept;
  void FinishSs3(std::uint8_t final) noexcept;
  // Whether a finished CSI sequence is a report rather than a key; takes
  // the cursor report when one is due.
  bool TakeReport(std::uint8_t final, std::optional<unsigned> first, std::size_t afterFirst) noexcept;
  void Push(KeyPress key) noexcept;

  // Keys finished but not yet taken. When full, further keys are dropped.
  std::array<KeyPress, 8> queue_{};
  std::uint8_t queueHead_ = 0;
  std::uint8_t queueSize_ = 0;

  State state_ = State::Ground;
  InputCharset charset_;
  bool cursorReportDue_ = false;
  std::optional<Cursor> cursorReport_;

  // The sequence being read (CSI or SS3).
  std::array<std::uint8_t, 16> params_{};  // its first parameter bytes
  std::uint8_t paramCount_ = 0;
  bool seqStarted_ = false;    // a byte came after ESC [ or ESC O
  bool intermediate_ = false;  // a byte 0x20-0x2F came
  bool discard_ = false;       // overlong or malformed: yields nothing
  bool afterEscEsc_ = false;   // ESC ESC [: an Esc key, if no key follows

  std::uint8_t mouseBytesLeft_ = 0;

  // The UTF-8 character being read.
  char32_t utf8Char_ = 0;
  std::uint8_t utf8BytesLeft_ = 0;
  std::uint8_t utf8Low_ = 0;   // the range of the next continuation byte
  std::uint8_t utf8High_ = 0;
};
