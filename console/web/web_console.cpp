// The console in a web page: the program keeps the console's cells itself
// (page_screen.h) and hands the page the rows each statement changed, as
// text, so that whatever it draws reaches the page, the screen before its
// end included. Keys come from the page by name (page_key.h), one per wait
// that reads a key; keys typed ahead wait in the page's queue.

#include <array>
#include <optional>

#include "console/key_wait.h"
#include "console/platform.h"
#include "console/web/page_bridge.h"
#include "console/web/page_key.h"
#include "console/web/page_screen.h"

namespace {

class PageConsole {
 public:
  void Draw(std::span<const std::uint8_t> bytes) noexcept {
    screen_.Draw(bytes);
    Publish();
  }

  std::optional<KeyPress> ReadKey() noexcept {
    for (;;) {
      const std::size_t size = page::AwaitKey(name_);
      if (auto key = PageKey({name_.data(), size})) return key;
    }
  }

 private:
  void Publish() noexcept {
    const PageScreen::Changed changed = screen_.TakeChanged();
    for (std::int32_t row = changed.first; row <= changed.last; ++row) {
      page::SetRow(row, {text_.data(), RowText(screen_.row(row), text_)});
    }
    page::ShowScreen(screen_.rowsInUse(), screen_.cursor(), KeyWaitsEnded() + 1);
  }

  PageScreen screen_;
  std::array<char, PageScreen::Columns * 3> text_{};
  std::array<char, 16> name_{};  // the longest key name, with room to spare
};

PageConsole console;

}  // namespace

namespace platform {

void OpenConsole() noexcept {}
void DrawStatement(std::span<const std::uint8_t> bytes) noexcept { console.Draw(bytes); }
std::optional<KeyPress> ReadKey() noexcept { return console.ReadKey(); }

}  // namespace platform
