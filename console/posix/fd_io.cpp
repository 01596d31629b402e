#include "console/posix/fd_io.h"

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

void WriteAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // refused: the rest is skipped
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

ReadResult WaitReadable(int fd, int timeoutMs) noexcept {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval limit{};
    timeval* limitOrForever = nullptr;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
      const auto micros = left.count() > 0 ? left.count() : 0;
      limit.tv_sec = static_cast<time_t>(micros / 1000000);
      limit.tv_usec = static_cast<suseconds_t>(micros % 1000000);
      limitOrForever = &limit;
    }
    const int ready = ::select(fd + 1, &readable, nullptr, nullptr, limitOrForever);
    if (ready > 0) return ReadResult::Data;
    if (ready == 0) return ReadResult::Timeout;
    if (errno != EINTR) return ReadResult::HungUp;
    // Interrupted (a resize, a resume after Ctrl+Z): wait for what is left.
  }
}

std::size_t ReadSome(int fd, std::span<std::uint8_t> into, bool& hungUp) noexcept {
  const ssize_t got = ::read(fd, into.data(), into.size());
  if (got > 0) return static_cast<std::size_t>(got);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return 0;  // nothing yet: wait again
  hungUp = true;  // end of file, or EIO after a hang-up
  return 0;
}
