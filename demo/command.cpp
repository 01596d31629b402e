#include "demo/command.h"

std::optional<Command> CommandOf(std::uint8_t key) noexcept {
  const auto lower = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
  switch (lower) {
    case 'b': return Command::Insert;
    case 'k': return Command::Remove;
    case 'e': return Command::Top;
    case 'h': return Command::Flag;
    case 'u': return Command::Empty;
    case 'v': return Command::End;
    default: return std::nullopt;
  }
}
