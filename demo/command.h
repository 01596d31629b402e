#pragma once
// The playground's commands, one key each; an upper-case letter acts as its
// lower-case one.

#include <cstdint>
#include <optional>

enum class Command : char {
  Insert = 'b',  // be, "in": Kupacba of a typed text
  Remove = 'k',  // ki, "out": Kupacbol
  Top = 'e',     // Elso
  Flag = 'h',    // HibasE
  Empty = 'u',   // Ures
  End = 'v',     // vege, "end"
};

// The command a key stands for; empty for any other key.
[[nodiscard]] std::optional<Command> CommandOf(std::uint8_t key) noexcept;
