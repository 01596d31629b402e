// The console in a web page: statements drawn through the drawing model as
// VT bytes for xterm.js, keys read from the page and decoded. The page's
// terminal is a window of 80 columns and 25 rows, as a PC console, with the
// cursor in its top-left cell when the program starts; it takes UTF-8.

#include <array>
#include <optional>

#include "console/platform.h"
#include "console/statement.h"
#include "console/vt/glyph_table.h"
#include "console/vt/vt_renderer.h"
#include "console/web/page_bridge.h"
#include "console/web/web_keyboard.h"

namespace {

constexpr Window PageWindow{.left = 1, .top = 1, .right = 80, .bottom = 25};

class PageTerminal {
 public:
  void Open() noexcept {
    glyphs_ = GlyphTable::Utf8();
    model_.emplace(PageWindow, Cursor{PageWindow.left, PageWindow.top});
  }

  void Draw(std::span<const std::uint8_t> bytes) noexcept {
    if (!model_) return;
    const std::size_t size = RenderVt(*model_, glyphs_, bytes, out_);
    page::Write({out_.data(), size});
  }

  std::optional<KeyPress> ReadKey() noexcept { return keyboard_.Next(); }

 private:
  GlyphTable glyphs_;
  std::optional<ScreenModel> model_;
  WebKeyboard keyboard_;
  std::array<char, Statement::Capacity * MaxVtBytesPerByte> out_{};
};

PageTerminal terminal;

}  // namespace

namespace platform {

void OpenConsole() noexcept { terminal.Open(); }
void DrawStatement(std::span<const std::uint8_t> bytes) noexcept { terminal.Draw(bytes); }
std::optional<KeyPress> ReadKey() noexcept { return terminal.ReadKey(); }

}  // namespace platform
