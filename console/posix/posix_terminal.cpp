// The console on a POSIX terminal: statements drawn through the drawing
// model as VT bytes, one write each; keys read from the terminal and decoded.

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "console/platform.h"
#include "console/posix/charset_iconv.h"
#include "console/posix/fd_io.h"
#include "console/posix/keyboard.h"
#include "console/posix/locale_codeset.h"
#include "console/posix/terminal_modes.h"
#include "console/statement.h"
#include "console/vt/cursor_placement.h"
#include "console/vt/input_charset.h"
#include "console/vt/locale_charset.h"
#include "console/vt/vt_renderer.h"

namespace {

// How long the start-up cursor query waits for its reply.
constexpr int CursorReplyTimeoutMs = 200;
constexpr std::string_view CursorQuery = "\x1b[6n";

std::string_view Env(const char* name) noexcept {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The window's edges from the terminal's size; 80 x 24 when unknown.
Window WindowOf(int fd) noexcept {
  Window window;
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    window.right = size.ws_col;
    window.bottom = size.ws_row;
  }
  return window;
}

// Whether two descriptors are the same terminal: the cursor query goes out
// on one and its reply comes back on the other.
bool SameTerminal(int a, int b) noexcept {
  struct stat first {};
  struct stat second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

// The terminal's character set: the locale's, as the C library knows it,
// or as its name says when it is not installed. Empty: UTF-8.
std::string_view CharsetOfLocale(std::span<char> buffer) noexcept {
  const std::string_view lcAll = Env("LC_ALL");
  const std::string_view lcCtype = Env("LC_CTYPE");
  const std::string_view lang = Env("LANG");
  if (!CodesetQueryNeeded(lcAll, lcCtype, lang)) return TerminalCharset(lcAll, lcCtype, lang);
  return TerminalCharset(InstalledCodeset(buffer), lcAll, lcCtype, lang);
}

class Terminal {
 public:
  Terminal() noexcept = default;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  // The modes go back while the keyboard's terminal (perhaps /dev/tty,
  // which the keyboard owns) is still open.
  ~Terminal() { modes_.reset(); }

  void Open() noexcept {
    std::array<char, 64> codeset{};
    const std::string_view charset = CharsetOfLocale(codeset);
    glyphs_ = charset.empty() ? GlyphTable::Utf8() : GlyphTableFor(charset);
    keyboard_.Open(charset.empty() ? InputCharset::Utf8() : InputCharset::FromGlyphs(glyphs_));
    if (keyboard_.fd() >= 0) modes_.emplace(keyboard_.fd());

    // Nothing is drawn, and nothing asked, unless output is a terminal.
    drawable_ = ::isatty(STDOUT_FILENO) != 0;
    kind_ = Env("TERM") == "dumb" ? TerminalKind::Dumb : TerminalKind::Vt;
    const Window window = drawable_ ? WindowOf(STDOUT_FILENO) : Window{};
    std::optional<Cursor> reply;
    // The reply is read only from a terminal the program holds: in its
    // foreground and in its modes (with line input, the reply would wait
    // for Enter, on the screen).
    if (drawable_ && modes_ && modes_->Held() && SameTerminal(keyboard_.fd(), STDOUT_FILENO) &&
        kind_ == TerminalKind::Vt) {
      keyboard_.ExpectCursorReport();
      WriteAll(STDOUT_FILENO, CursorQuery);
      reply = keyboard_.AwaitCursorReport(CursorReplyTimeoutMs);
    }
    model_.emplace(window, reply.value_or(Cursor{window.left, window.top}));
    // The terminal's cursor goes where the model starts, which also ends a
    // wrap the terminal still holds after a full row.
    if (reply) WriteAll(STDOUT_FILENO, PlaceInRow(model_->cursor().column).view());
  }

  void Draw(std::span<const std::uint8_t> bytes) noexcept {
    if (!drawable_ || !model_) return;
    const std::size_t size = RenderVt(*model_, glyphs_, bytes, out_, kind_);
    WriteAll(STDOUT_FILENO, {out_.data(), size});
  }

  std::optional<KeyPress> ReadKey() noexcept { return keyboard_.Next(); }

 private:
  GlyphTable glyphs_;
  Keyboard keyboard_;
  std::optional<TerminalModes> modes_;
  TerminalKind kind_ = TerminalKind::Vt;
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
