/*
 * Turns each statement byte into terminal output: the model takes the byte first and reports the
 * effect, then the matching bytes are appended to the caller's buffer.
 */
#include "console/vt/vt_renderer.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view CarriageReturn = "\r";
constexpr std::string_view Backspace = "\b";
constexpr std::string_view Index = "\x1b" "D";
constexpr std::string_view NextRow = "\r\x1b" "D";
constexpr std::string_view LineFeed = "\n";
constexpr std::string_view LineEnd = "\r\n";

}  // namespace

std::size_t RenderVt(ScreenModel& model, const GlyphTable& glyphs, std::span<const std::uint8_t> statement,
                     std::span<char> out, TerminalKind kind) noexcept {
  const bool dumb = kind == TerminalKind::Dumb;
  std::size_t size = 0;
  // Does not check the room left, so out must meet the size the header demands.
  const auto put = [&](std::string_view bytes) {
    std::memcpy(out.data() + size, bytes.data(), bytes.size());
    size += bytes.size();
  };
  for (const std::uint8_t byte : statement) {
    const Step step = model.Draw(byte);
    switch (step.effect) {
      case Effect::None: break;
      case Effect::Back:
        if (!dumb) put(Backspace);
        break;
      case Effect::Down:
        if (!dumb) {
          put(Index);
        } else {
          // The model has already moved, but a line feed keeps the column, so this is also the
          // column it started in.
          put(model.cursor().column == model.window().left ? LineFeed : LineEnd);
        }
        break;
      case Effect::Return: put(CarriageReturn); break;
      case Effect::Character: put(glyphs[byte].view()); break;
    }
    // Comes after the glyph, since the wrap follows the character.
    if (step.wrapped) put(dumb ? LineEnd : NextRow);
  }
  return size;
}
