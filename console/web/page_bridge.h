#pragma once
// The calls between the program and the page around it. The page owns the
// terminal (xterm.js) and the keyboard; these are the only two ways the
// program reaches them.

#include <cstddef>
#include <cstdint>
#include <span>

namespace page {

// Hands bytes to the page's terminal.
void Write(std::span<const char> bytes) noexcept;

// Suspends the program until the page has input for it, then copies one
// piece of it into `space` and returns its size (at least 1). The page
// never splits a key's bytes across two pieces, except in a paste longer
// than `space`.
std::size_t AwaitInput(std::span<std::uint8_t> space) noexcept;

}  // namespace page
