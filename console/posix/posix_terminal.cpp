// The console on a POSIX terminal: statements drawn through the drawing
// model as VT bytes, one write each; keys read from the terminal and decoded.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "console/input_queue.h"
#include "console/key_decoder.h"
#include "console/locale_charset.h"
#include "console/platform.h"
#include "console/posix/charset_iconv.h"
#include "console/posix/fd_io.h"
#include "console/posix/terminal_modes.h"
#include "console/posix/unique_fd.h"
#include "console/statement.h"
#include "console/vt_renderer.h"

namespace {

// How long the start-up cursor query waits for its reply.
constexpr int CursorReplyTimeoutMs = 200;
constexpr std::string_view CursorQuery = "\x1b[6n";

std::string_view Env(const char* name) noexcept {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The keyboard: standard input when it is a terminal, else the process's
// controlling terminal.
class Keyboard {
 public:
  void Open(bool utf8) noexcept {
    decoder_ = KeyDecoder(utf8);
    if (::isatty(STDIN_FILENO)) {
      fd_ = STDIN_FILENO;
    } else {
      owned_ = UniqueFd(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
      fd_ = owned_.get();
    }
    hungUp_ = fd_ < 0;
  }

  [[nodiscard]] int fd() const noexcept { return fd_; }

  // Reads whatever arrives within `timeoutMs`; false once the terminal is gone.
  bool Fill(int timeoutMs) noexcept {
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

  // Waits up to `timeoutMs` for the reply to a cursor query.
  std::optional<Cursor> AwaitCursorReport(int timeoutMs) noexcept {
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

  std::optional<KeyPress> Next() noexcept {
    for (;;) {
      if (auto key = decoder_.Take()) return key;
      if (!queue_.Empty()) {
        decoder_.Feed(queue_.Pop());
        continue;
      }
      if (decoder_.Holding()) {
        const bool alive = Fill(KeyDecoder::EscDelayMs);
        if (queue_.Empty()) decoder_.Expire();
        if (!alive) return decoder_.Take();
        continue;
      }
      if (!Fill(-1)) return std::nullopt;
    }
  }

 private:
  UniqueFd owned_;
  int fd_ = -1;
  bool hungUp_ = true;
  InputQueue queue_;
  KeyDecoder decoder_;
};

class Terminal {
 public:
  void Open() noexcept {
    const std::string_view charset = TerminalCharset(Env("LC_ALL"), Env("LC_CTYPE"), Env("LANG"));
    glyphs_ = charset.empty() ? GlyphTable::Utf8() : GlyphTableFor(charset);
    keyboard_.Open(charset.empty());
    if (keyboard_.fd() >= 0) modes_.emplace(keyboard_.fd());

    drawable_ = ::isatty(STDOUT_FILENO) != 0;
    Window window;
    winsize size{};
    if (drawable_ && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      window.right = size.ws_col;
      window.bottom = size.ws_row;
    }
    Cursor start{window.left, window.top};
    if (drawable_ && keyboard_.fd() >= 0 && Env("TERM") != "dumb") {
      WriteAll(STDOUT_FILENO, CursorQuery);
      if (auto reply = keyboard_.AwaitCursorReport(CursorReplyTimeoutMs)) start = *reply;
    }
    model_.emplace(window, start);
  }

  void Draw(std::span<const std::uint8_t> bytes) noexcept {
    if (!drawable_ || !model_) return;
    const std::size_t size = RenderVt(*model_, glyphs_, bytes, out_);
    WriteAll(STDOUT_FILENO, {out_.data(), size});
  }

  std::optional<KeyPress> ReadKey() noexcept { return keyboard_.Next(); }

 private:
  GlyphTable glyphs_;
  Keyboard keyboard_;
  std::optional<TerminalModes> modes_;
  bool drawable_ = false;
  std::optional<ScreenModel> model_;
  std::array<char, Statement::Capacity * MaxVtBytesPerByte> out_{};
};

Terminal terminal;

}  // namespace

namespace platform {

void OpenConsole() noexcept { terminal.Open(); }
void DrawStatement(std::span<const std::uint8_t> bytes) noexcept { terminal.Draw(bytes); }
std::optional<KeyPress> ReadKey() noexcept { return terminal.ReadKey(); }

}  // namespace platform
