/*
 * Follows the cursor through a fixed window: Draw first moves it as the byte asks, then brings it
 * back inside, and the returned Step tells both.
 */
#include "console/screen_model.h"

#include <algorithm>

namespace {

constexpr std::uint8_t Bel = 0x07;
constexpr std::uint8_t Bs = 0x08;
constexpr std::uint8_t Lf = 0x0A;
constexpr std::uint8_t Cr = 0x0D;

// std::clamp in the constructor needs low <= high, so an inverted window shrinks to its left
// column or top row.
Window Normalized(Window w) noexcept {
  w.right = std::max(w.right, w.left);
  w.bottom = std::max(w.bottom, w.top);
  return w;
}

}  // namespace

ScreenModel::ScreenModel(Window window, Cursor start) noexcept
    : window_(Normalized(window)),
      cursor_{std::clamp(start.column, window_.left, window_.right),
              std::clamp(start.row, window_.top, window_.bottom)} {}

Step ScreenModel::Draw(std::uint8_t byte) noexcept {
  Step step;
  switch (byte) {
    case Bel:
      break;
    case Bs:
      if (cursor_.column > window_.left) {
        --cursor_.column;
        step.effect = Effect::Back;
      }
      break;
    case Lf:
      ++cursor_.row;
      step.effect = Effect::Down;
      break;
    case Cr:
      cursor_.column = window_.left;
      step.effect = Effect::Return;
      break;
    default:
      step.effect = Effect::Character;
      step.cell = cursor_;
      ++cursor_.column;
      break;
  }
  // Wrapping comes before the scroll test because it can pass the bottom: (80, 24) in an 80 x 24
  // window wraps to (1, 25), then scrolls to (1, 24).
  if (cursor_.column > window_.right) {
    cursor_.column = window_.left;
    ++cursor_.row;
    step.wrapped = true;
  }
  if (cursor_.row > window_.bottom) {
    cursor_.row = window_.bottom;
    step.scrolled = true;
  }
  return step;
}
