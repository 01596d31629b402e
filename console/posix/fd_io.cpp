#include "console/posix/fd_io.h"

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "console/vt/sequence_boundary.h"

namespace {

// How long a write waits for a full, non-blocking terminal to drain.
constexpr int DrainTimeoutMs = 1000;

enum class Direction : std::uint8_t { Read, Write };

ReadResult WaitFor(int fd, Direction direction, int timeoutMs) noexcept {
  if (fd < 0 || fd >= FD_SETSIZE) return ReadResult::HungUp;  // select cannot watch it
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    fd_set watched;
    FD_ZERO(&watched);
    FD_SET(fd, &watched);
    timeval limit{};
    timeval* limitOrForever = nullptr;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
      const auto micros = left.count() > 0 ? left.count() : 0;
      limit.tv_sec = static_cast<time_t>(micros / 1000000);
      limit.tv_usec = static_cast<suseconds_t>(micros % 1000000);
      limitOrForever = &limit;
    }
    fd_set* readable = direction == Direction::Read ? &watched : nullptr;
    fd_set* writable = direction == Direction::Write ? &watched : nullptr;
    const int ready = ::select(fd + 1, readable, writable, nullptr, limitOrForever);
    if (ready > 0) return ReadResult::Data;
    if (ready == 0) return ReadResult::Timeout;
    if (errno != EINTR) return ReadResult::HungUp;
    // Interrupted (a resize, a resume after Ctrl+Z): wait for what is left.
  }
}

}  // namespace

void WriteAll(int fd, std::string_view bytes) noexcept {
  std::size_t done = 0;
  std::size_t end = bytes.size();
  bool finishing = false;  // giving up: only the sequence under way is still written
  while (done < end) {
    const ssize_t written = ::write(fd, bytes.data() + done, end - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    // A terminal left non-blocking by another program: let it drain.
    const bool full = written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (full && WaitFor(fd, Direction::Write, DrainTimeoutMs) == ReadResult::Data) continue;
    // Refused: the rest of the statement is skipped, but a full terminal
    // first gets the end of the escape sequence or character under way (a
    // few bytes, one more drain period), so that the next statement cannot
    // complete it. A terminal that is gone (EIO) takes nothing more anyway.
    const std::size_t cut = NextCut(bytes, done);
    if (!full || finishing || cut == done) return;
    finishing = true;
    end = cut;
  }
}

ReadResult WaitReadable(int fd, int timeoutMs) noexcept { return WaitFor(fd, Direction::Read, timeoutMs); }

std::size_t ReadSome(int fd, std::span<std::uint8_t> into, bool& hungUp) noexcept {
  const ssize_t got = ::read(fd, into.data(), into.size());
  if (got > 0) return static_cast<std::size_t>(got);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return 0;  // nothing yet: wait again
  hungUp = true;  // end of file, or EIO after a hang-up
  return 0;
}
