/*
 * Turns tokens into queued keys and passes a cursor report to its watch. Feed and Expire both go
 * through Use, and Take empties the ring.
 */
#include "console/vt/key_decoder.h"

#include "console/vt/key_of_token.h"

std::optional<KeyPress> KeyDecoder::Take() noexcept {
  if (queueSize_ == 0) return std::nullopt;
  const KeyPress key = queue_[queueHead_];
  queueHead_ = static_cast<std::uint8_t>((queueHead_ + 1) % queue_.size());
  --queueSize_;
  return key;
}

bool KeyDecoder::MayBeCursorReport() const noexcept {
  if (!cursorReport_.Due()) return false;
  if (tokenizer_.HoldingEsc()) return true;
  const CsiToken* partial = tokenizer_.HeldCsi();
  return partial != nullptr && MayBecomeCursorReport(*partial);
}

void KeyDecoder::Use(const TokenBatch& tokens) noexcept {
  for (const Token& token : tokens) {
    // Due() is read anew for each token, since a report earlier in the batch clears it.
    const TokenMeaning meaning = MeaningOf(token, cursorReport_.Due());
    if (meaning.key) Push(*meaning.key);
    if (meaning.cursor) cursorReport_.Arrived(*meaning.cursor);
  }
}

void KeyDecoder::Push(KeyPress key) noexcept {
  if (queueSize_ == queue_.size()) return;
  // Wraps round: head 6 with 3 queued writes slot 9 % 8 = 1.
  queue_[(queueHead_ + queueSize_) % queue_.size()] = key;
  ++queueSize_;
}
