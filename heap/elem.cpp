#include "heap/elem.h"

#include <algorithm>
#include <cstring>

Elem::Elem(std::string_view text) noexcept
    : length(static_cast<std::uint8_t>(std::min(text.size(), MaxLength))) {
  if (length != 0) std::memcpy(bytes.data(), text.data(), length);  // an empty view may have no data
}

int Compare(const Elem& a, const Elem& b) noexcept {
  const std::size_t common = std::min(a.length, b.length);
  // memcmp compares as unsigned char, which is the order texts sort in.
  if (const int order = std::memcmp(a.bytes.data(), b.bytes.data(), common); order != 0) {
    return order;
  }
  return static_cast<int>(a.length) - static_cast<int>(b.length);
}
