#include "console/web/web_keyboard.h"

#include "console/web/page_bridge.h"

void WebKeyboard::Fill() noexcept {
  const std::span<std::uint8_t> space = queue_.Space();
  queue_.Commit(page::AwaitInput(space));
}

std::optional<KeyPress> WebKeyboard::Next() noexcept {
  for (;;) {
    if (auto key = decoder_.Take()) return key;
    if (!queue_.Empty()) {
      decoder_.Feed(queue_.Pop());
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
