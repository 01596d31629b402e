#include "console/vt/key_decoder.h"

#include "console/vt/key_of_token.h"

std::optional<KeyPress> KeyDecoder::Take() noexcept { return queue_.Pop(); }

bool KeyDecoder::MayBeCursorReport() const noexcept {
  if (!cursorReport_.Due()) return false;
  if (tokenizer_.HoldingEsc()) return true;
  const CsiToken* partial = tokenizer_.HeldCsi();
  return partial != nullptr && MayBecomeCursorReport(*partial);
}

void KeyDecoder::Use(const TokenBatch& tokens) noexcept {
  for (const Token& token : tokens) {
    const TokenMeaning meaning = MeaningOf(token, cursorReport_.Due());
    if (meaning.key) queue_.Push(*meaning.key);
    if (meaning.cursor) cursorReport_.Arrived(*meaning.cursor);
  }
}
