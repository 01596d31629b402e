#pragma once
// The page's keyboard: pieces of terminal input from xterm.js, queued and
// decoded into key presses. Keys typed ahead wait in the page's queue and
// in ours.
//
// xterm.js hands over each key's bytes in one piece, so a partial sequence
// left at the end of a piece (a lone Esc) is complete: no Esc delay, no
// timer.

#include <optional>

#include "console/key_event.h"
#include "console/vt/input_queue.h"
#include "console/vt/key_decoder.h"

class WebKeyboard {
 public:
  // The next key press; suspends the program until there is one.
  std::optional<KeyPress> Next() noexcept;

 private:
  void Fill() noexcept;

  InputQueue queue_;
  KeyDecoder decoder_{true};  // xterm.js sends UTF-8
};
