#pragma once
// What each platform's console backend provides. A backend owns every
// system call; the build picks one (posix/, win32/ or web/).

#include <cstdint>
#include <optional>
#include <span>

#include "console/key_event.h"

namespace platform {

// Takes the window's edges and the cursor, sets up the keyboard. Writes
// nothing visible. Called once.
void OpenConsole() noexcept;

// Draws one statement's bytes at the cursor. Does nothing when output is
// not a console.
void DrawStatement(std::span<const std::uint8_t> bytes) noexcept;

// Waits for the next key press. Empty when there is no keyboard (none at
// all, or the terminal hung up): every later wait then ends at once.
std::optional<KeyPress> ReadKey() noexcept;

}  // namespace platform
