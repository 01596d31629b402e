#include "console/posix/keyboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "console/posix/fd_io.h"

void Keyboard::Open(bool utf8) noexcept {
  decoder_ = KeyDecoder(utf8);
  if (::isatty(STDIN_FILENO)) {
    fd_ = STDIN_FILENO;
  } else {
    owned_ = UniqueFd(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    fd_ = owned_.get();
  }
  hungUp_ = fd_ < 0;
}

bool Keyboard::Fill(int timeoutMs) noexcept {
  if (hungUp_) return false;
  switch (WaitReadable(fd_, timeoutMs)) {
    case ReadResult::Timeout: return true;
    case ReadResult::HungUp: hungUp_ = true; return false;
    case ReadResult::Data: break;
  }
  const std::span<std::uint8_t> space = queue_.Space();
  if (space.empty()) return true;
  queue_.Commit(ReadSome(fd_, space, hungUp_));
  return !hungUp_;
}

std::optional<Cursor> Keyboard::AwaitCursorReport(int timeoutMs) noexcept {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (auto report = queue_.TakeCursorReport()) return report;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A full queue holds no reply (a flood of input): give up at once.
    if (left <= 0 || queue_.Space().empty() || !Fill(static_cast<int>(left))) break;
  }
  decoder_.ExpectCursorReport();  // a late reply is no key press
  return std::nullopt;
}

std::optional<KeyPress> Keyboard::Next() noexcept {
  for (;;) {
    if (auto key = decoder_.Take()) return key;
    if (!queue_.Empty()) {
      decoder_.Feed(queue_.Pop());
      continue;
    }
    if (decoder_.Holding()) {
      // A partial sequence: its next byte, or the Esc delay ends it.
      const bool alive = Fill(KeyDecoder::EscDelayMs);
      if (queue_.Empty()) decoder_.Expire();
      if (!alive) return decoder_.Take();
      continue;
    }
    if (!Fill(-1)) return std::nullopt;
  }
}
