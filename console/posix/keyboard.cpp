#include "console/posix/keyboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "console/posix/fd_io.h"

void Keyboard::Open(InputCharset charset) noexcept {
  decoder_ = KeyDecoder(charset);
  if (::isatty(STDIN_FILENO)) {
    fd_ = STDIN_FILENO;
  } else {
    owned_ = UniqueFd(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    fd_ = owned_.get();
  }
  hungUp_ = fd_ < 0;
}

bool Keyboard::FeedOne(int timeoutMs) noexcept {
  if (hungUp_) return false;
  switch (WaitReadable(fd_, timeoutMs)) {
    case ReadResult::Timeout: return false;
    case ReadResult::HungUp: hungUp_ = true; return false;
    case ReadResult::Data: break;
  }
  std::uint8_t byte = 0;
  if (ReadSome(fd_, {&byte, 1}, hungUp_) == 1) decoder_.Feed(byte);
  return !hungUp_;
}

namespace {

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point when) noexcept {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

void Keyboard::ExpectCursorReport() noexcept {
  decoder_.ExpectCursorReport();
  replyWindowEnd_ = Clock::now() + std::chrono::milliseconds(CursorReplyWindowMs);
}

int Keyboard::ReplyHoldLeftMs() const noexcept {
  return decoder_.MayBeCursorReport() ? MsUntil(replyWindowEnd_) : 0;
}

int Keyboard::HoldMs() const noexcept {
  const int hold = decoder_.HoldMs();
  const int replyLeft = ReplyHoldLeftMs();
  return replyLeft > hold ? replyLeft : hold;
}

std::optional<Cursor> Keyboard::AwaitCursorReport(int timeoutMs) noexcept {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (std::size_t read = 0;; ++read) {
    if (auto report = decoder_.TakeCursorReport()) return report;
    // The reply has begun: its rest is waited for, within its window.
    const int left = std::max(MsUntil(deadline), ReplyHoldLeftMs());
    // A flood of input (no room for more keys, or MaxBytesBeforeReply
    // bytes) stops the reading: the rest stays in the terminal, and a reply
    // that comes later is still no key.
    if (left <= 0 || decoder_.Full() || read == MaxBytesBeforeReply) return std::nullopt;
    if (!FeedOne(left) && hungUp_) return std::nullopt;
  }
}

std::optional<KeyPress> Keyboard::Next() noexcept {
  for (;;) {
    if (auto key = decoder_.Take()) return key;
    if (hungUp_) return std::nullopt;
    if (!decoder_.Holding()) {
      FeedOne(-1);
      continue;
    }
    // A partial sequence: its next byte, or the delay ends it.
    if (!FeedOne(HoldMs())) decoder_.Expire();
  }
}
