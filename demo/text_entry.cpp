#include "demo/text_entry.h"

#include "console/console.h"
#include "demo/key_input.h"

namespace {

constexpr std::uint8_t Backspace = 0x08;
constexpr std::uint8_t Delete = 0x7F;  // what most terminals send for Backspace
constexpr std::uint8_t Escape = 0x1B;
constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;

void Echo(char ch) noexcept {
  WriteChar(0, ch);
  EndWrite();
}

// Back over the last character, blank it, and back again.
void EchoErase() noexcept {
  WriteText(0, "\b \b");
  EndWrite();
}

}  // namespace

EntryEnd ReadText(Elem& text) noexcept {
  text = Elem{};
  for (;;) {
    const KeyInput key = NextKey();
    if (key.kind == KeyInput::Kind::NoKeyboard) return EntryEnd::NoKeyboard;
    if (key.kind == KeyInput::Kind::Extended) continue;
    switch (key.code) {
      case CarriageReturn:
      case LineFeed:
        return EntryEnd::Entered;
      case Escape:
        return EntryEnd::Cancelled;
      case Backspace:
      case Delete:
        if (text.length > 0) {
          --text.length;
          EchoErase();
        }
        continue;
      default:
        break;
    }
    if (key.code < 0x20 || text.length == Elem::MaxLength) continue;  // not taken
    text.bytes[text.length++] = static_cast<char>(key.code);
    Echo(static_cast<char>(key.code));
  }
}
