#pragma once
// Elem: a text of 0 to 255 bytes held inline, never on the heap.

#include <array>
#include <cstdint>
#include <string_view>

struct Elem {
  static constexpr std::size_t MaxLength = 255;

  std::uint8_t length = 0;
  std::array<char, MaxLength> bytes{};

  Elem() noexcept = default;
  // Keeps the first 255 bytes of a longer text.
  Elem(std::string_view text) noexcept;  // NOLINT: texts convert implicitly, as in assignments

  [[nodiscard]] std::string_view view() const noexcept { return {bytes.data(), length}; }
};

// Unsigned byte order; a proper prefix is smaller. Negative, zero or positive.
[[nodiscard]] int Compare(const Elem& a, const Elem& b) noexcept;

inline bool operator<(const Elem& a, const Elem& b) noexcept { return Compare(a, b) < 0; }
inline bool operator>(const Elem& a, const Elem& b) noexcept { return Compare(a, b) > 0; }
inline bool operator==(const Elem& a, const Elem& b) noexcept { return Compare(a, b) == 0; }
