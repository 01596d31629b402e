// kupac-bench-baseline: the I/O of a kupac-demo run and nothing else.
//
// Usage: kupac-bench-baseline CAPTURE
//
// CAPTURE holds the program's own writes to standard output, one record per
// write() call (a 4-byte little-endian length, then the bytes), recorded by
// kupac_bench_shim.so on a driven run. The baseline puts the terminal in the
// same modes as the program (no line editing, no echo, no flow control, a read returns at
// the first byte), replays every write as one write() call, reads the reply
// to the cursor query where the program does, and after each snapshot (every
// second frame line) waits for one key in select() and reads it.

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

unsigned char capture[1 << 20];
unsigned char input[4096];

bool Is(const unsigned char* data, std::size_t size, const char* text, std::size_t textSize) {
  return size == textSize && std::memcmp(data, text, size) == 0;
}

bool IsFrameLine(const unsigned char* data, std::size_t size) {
  if (size != 82) return false;
  for (std::size_t i = 0; i < 79; ++i) {
    if (data[i] != '*') return false;
  }
  return std::memcmp(data + 79, "\r\x1b" "D", 3) == 0;
}

// Waits in select() until standard input is readable, then reads what is
// there. Returns the count, or 0 when the terminal is gone.
std::size_t WaitAndRead() {
  for (;;) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(STDIN_FILENO, &readable);
    const int ready = ::select(STDIN_FILENO + 1, &readable, nullptr, nullptr, nullptr);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return 0;
    const ssize_t got = ::read(STDIN_FILENO, input, sizeof input);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  }
}

void WriteRecord(const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 2;
  std::size_t total = 0;
  for (ssize_t got; (got = ::read(fd, capture + total, sizeof capture - total)) > 0;) total += static_cast<std::size_t>(got);
  ::close(fd);

  termios saved{};
  const bool modes = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (modes) {
    termios raw = saved;
    // The program's own modes, so that the terminal's input and output
    // paths are the same for both.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }

  int frames = 0;
  for (std::size_t at = 0; at + 4 <= total;) {
    const std::uint32_t size = static_cast<std::uint32_t>(capture[at]) | static_cast<std::uint32_t>(capture[at + 1]) << 8 |
                               static_cast<std::uint32_t>(capture[at + 2]) << 16 |
                               static_cast<std::uint32_t>(capture[at + 3]) << 24;
    at += 4;
    if (size > total - at) break;
    const unsigned char* data = capture + at;
    at += size;
    WriteRecord(data, size);
    if (Is(data, size, "\x1b[6n", 4)) {
      // The reply ends with 'R'.
      for (bool done = false; !done;) {
        const std::size_t got = WaitAndRead();
        if (got == 0) break;
        done = std::memchr(input, 'R', got) != nullptr;
      }
    } else if (IsFrameLine(data, size) && ++frames % 2 == 0) {
      if (WaitAndRead() == 0) break;
    }
  }

  if (modes) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
