#pragma once
// The page's keyboard: pieces of terminal input from xterm.js, decoded into
// key presses. Keys typed ahead wait in the page's queue, and the rest of
// the piece being decoded waits here.
//
// xterm.js hands over each key's bytes in one piece, so a partial sequence
// left at the end of a piece (a lone Esc) is complete: no Esc delay, no
// timer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/key_event.h"
#include "console/vt/key_decoder.h"

class WebKeyboard {
 public:
  // The most the page hands over at once; a longer paste comes in pieces.
  static constexpr std::size_t PieceCapacity = 4096;

  // The next key press; suspends the program until there is one.
  std::optional<KeyPress> Next() noexcept;

 private:
  void Fill() noexcept;

  std::array<std::uint8_t, PieceCapacity> piece_{};
  std::size_t pieceSize_ = 0;
  std::size_t decoded_ = 0;  // bytes of the piece fed to the decoder
  KeyDecoder decoder_;       // xterm.js sends UTF-8
};
