#include "console/web/page_bridge.h"

#include <emscripten.h>

// The page sets Module.kupacPage before the program starts:
//   setRow(row, text)                    a row of the buffer changed
//   showScreen(rowsInUse, row, column, wait)
//                                        the update is complete
//   awaitKey(capacity, deliver)          calls deliver(utf8Bytes) once a key
//                                        is there, at once when one is queued
// AwaitKey's import is listed in ASYNCIFY_IMPORTS: the program's stack is
// unwound while it waits, and nothing runs until the page delivers.

// clang-format off
EM_JS(void, kupac_page_set_row, (int row, const char* text, int size), {
  Module.kupacPage.setRow(row, UTF8ToString(text, size));
});

EM_JS(void, kupac_page_show_screen, (int rowsInUse, int row, int column, int wait), {
  Module.kupacPage.showScreen(rowsInUse, row, column, wait);
});

EM_JS(int, kupac_page_await_key, (char* space, int capacity), {
  return Asyncify.handleSleep(function(wakeUp) {
    Module.kupacPage.awaitKey(capacity, function(bytes) {
      HEAPU8.set(bytes, space);
      wakeUp(bytes.length);
    });
  });
});
// clang-format on

namespace page {

void SetRow(std::int32_t row, std::string_view text) noexcept {
  kupac_page_set_row(row, text.data(), static_cast<int>(text.size()));
}

void ShowScreen(std::int32_t rowsInUse, Cursor cursor, std::int32_t wait) noexcept {
  kupac_page_show_screen(rowsInUse, cursor.row, cursor.column, wait);
}

std::size_t AwaitKey(std::span<char> space) noexcept {
  return static_cast<std::size_t>(kupac_page_await_key(space.data(), static_cast<int>(space.size())));
}

}  // namespace page
