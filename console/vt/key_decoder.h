#pragma once
// Terminal input bytes in, key presses out. Pure: no I/O, no clock, no
// allocation. The caller feeds bytes one at a time and takes the keys they
// complete; when a partial sequence sees no further byte for the Esc delay,
// the caller says so with Expire().
//
//   plain, one key:   printable ASCII, control bytes (Enter, Tab, Backspace),
//                     a whole UTF-8 character (as its code page 852 byte),
//                     a lone Esc (after the delay), Alt+key (ESC key) as key,
//                     two Esc presses as two keys
//   (Alt with ], P, X, ^ or _ is not a key: ESC then one of those opens a
//   string a terminal may send, OSC, DCS and the like)
//   extended:         arrows, Home, End, Insert, Delete, Page Up/Down, F1-F12
//                     and their modified forms, in CSI, SS3, Linux console
//                     and rxvt spellings
//   nothing:          replies to queries, focus and mouse reports, OSC/DCS
//                     strings, and any other sequence, consumed whole

#include <array>
#include <cstdint>
#include <optional>

#include "console/key_event.h"

class KeyDecoder {
 public:
  // How long a lone ESC or a partial sequence waits for its next byte.
  static constexpr int EscDelayMs = 50;

  // `utf8`: bytes of 0x80 and up form UTF-8 characters; otherwise each is
  // one key.
  explicit KeyDecoder(bool utf8 = true) noexcept;

  // Consumes one byte. Afterwards Take() may yield up to two keys.
  void Feed(std::uint8_t byte) noexcept;
  // No byte came within the Esc delay: a held partial sequence ends now.
  void Expire() noexcept;
  // The next finished key, oldest first.
  [[nodiscard]] std::optional<KeyPress> Take() noexcept;
  // True while a partial sequence is held, so Expire() has work to do.
  [[nodiscard]] bool Holding() const noexcept;

  // A cursor position query went out: the next cursor report (CSI row;col R)
  // is its reply, never a key (xterm spells Shift+F3 the same way).
  void ExpectCursorReport() noexcept;

 private:
  enum class State : std::uint8_t {
    Ground,     // between keys
    Esc,        // ESC
    EscEsc,     // ESC ESC: rxvt's Alt+sequence or an Esc key
    Csi,        // ESC [ ...
    LinuxFn,    // ESC [ [ (Linux console F1-F5)
    Ss3,        // ESC O ...
    MouseX10,   // the three raw bytes after ESC [ M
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
  void Push(KeyPress key) noexcept;

  // Keys finished but not yet taken. When full, further keys are dropped.
  std::array<KeyPress, 8> queue_{};
  std::uint8_t queueHead_ = 0;
  std::uint8_t queueSize_ = 0;

  State state_ = State::Ground;
  bool utf8_;
  bool cursorReportDue_ = false;

  // The sequence being read (CSI or SS3).
  std::array<std::uint8_t, 16> params_{};  // its first parameter bytes
  std::uint8_t paramCount_ = 0;
  bool seqStarted_ = false;    // a byte came after ESC [ or ESC O
  bool intermediate_ = false;  // a byte 0x20-0x2F came
  bool discard_ = false;       // overlong or malformed: yields nothing

  std::uint8_t mouseBytesLeft_ = 0;

  // The UTF-8 character being read.
  char32_t utf8Char_ = 0;
  std::uint8_t utf8BytesLeft_ = 0;
  std::uint8_t utf8Low_ = 0;   // the range of the next continuation byte
  std::uint8_t utf8High_ = 0;
};
