#include "console/web/web_keyboard.h"

#include "console/web/page_bridge.h"

void WebKeyboard::Fill() noexcept {
  pieceSize_ = page::AwaitInput(piece_);
  decoded_ = 0;
}

std::optional<KeyPress> WebKeyboard::Next() noexcept {
  for (;;) {
    if (auto key = decoder_.Take()) return key;
    if (decoded_ < pieceSize_) {
      decoder_.Feed(piece_[decoded_++]);
      continue;
    }
    // A piece ends with its key: what is still held is complete.
    if (decoder_.Holding()) {
      decoder_.Expire();
      continue;
    }
    Fill();
  }
}
