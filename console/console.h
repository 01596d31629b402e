#pragma once
// The console: write statements drawn on the terminal, and the key wait.
//
// A write statement is one or more item writes closed by EndWrite or EndLine.
// Nothing reaches the screen before the statement ends; then all of it goes
// out at once. No operation reports a failure.

#include <cstdint>
#include <string_view>

// Takes the window's edges and the cursor, binds the keyboard, writes nothing.
void InitConsole() noexcept;

// Item writes: each item is right-aligned in a field of `width` columns.
void WriteText(std::int32_t width, std::string_view text) noexcept;
void WriteInteger(std::int32_t width, std::int32_t value) noexcept;
void WriteChar(std::int32_t width, char ch) noexcept;
void WriteBoolean(std::int32_t width, std::uint8_t value) noexcept;

// Statement ends: EndLine appends CR LF first. Both draw the statement.
void EndWrite() noexcept;
void EndLine() noexcept;

// Waits for one key press. A plain key ends one wait; an extended key (arrow,
// function key, ...) ends two, returning 0 and then its second code.
std::uint8_t GetKey() noexcept;
// True when the last key wait that read input found no keyboard (none at
// all, or the terminal hung up); such a wait returned 0 at once.
[[nodiscard]] bool NoKeyboard() noexcept;
// True when an extended key's second code waits: the next GetKey returns it
// without reading input.
[[nodiscard]] bool KeyPending() noexcept;
// Varakozas ("waiting"): one GetKey, its key discarded. The lesson's
// pause after each snapshot.
void Varakozas() noexcept;
