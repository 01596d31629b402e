#include "console/web/page_bridge.h"

#include <emscripten.h>

// The page sets Module.kupacPage before the program starts:
//   write(bytes)                   shows bytes in the terminal
//   awaitInput(capacity, deliver)  calls deliver(bytes) once input is there,
//                                  at once when some is already queued
// AwaitInput's import is listed in ASYNCIFY_IMPORTS: the program's stack is
// unwound while it waits, and nothing runs until the page delivers.

// clang-format off
EM_JS(void, kupac_page_write, (const char* data, int size), {
  Module.kupacPage.write(HEAPU8.slice(data, data + size));
});

EM_JS(int, kupac_page_await_input, (std::uint8_t* space, int capacity), {
  return Asyncify.handleSleep(function(wakeUp) {
    Module.kupacPage.awaitInput(capacity, function(bytes) {
      HEAPU8.set(bytes, space);
      wakeUp(bytes.length);
    });
  });
});
// clang-format on

namespace page {

void Write(std::span<const char> bytes) noexcept {
  if (bytes.empty()) return;
  kupac_page_write(bytes.data(), static_cast<int>(bytes.size()));
}

std::size_t AwaitInput(std::span<std::uint8_t> space) noexcept {
  return static_cast<std::size_t>(kupac_page_await_input(space.data(), static_cast<int>(space.size())));
}

}  // namespace page
