#pragma once
// A write statement being built: items formatted into a fixed buffer, drawn
// in one piece when the statement ends.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Where finished statements go.
class DrawTarget {
 public:
  virtual void Draw(std::span<const std::uint8_t> bytes) noexcept = 0;

 protected:
  ~DrawTarget() = default;
};

class Statement {
 public:
  // A statement longer than this (only a huge field width makes one) is drawn
  // in pieces of this size as it grows.
  static constexpr std::size_t Capacity = 4096;

  explicit Statement(DrawTarget& target) noexcept : target_(target) {}

  // Item writes: blanks first when `width` exceeds the item's length.
  void Text(std::int32_t width, std::string_view text) noexcept;
  void Integer(std::int32_t width, std::int32_t value) noexcept;
  void Char(std::int32_t width, char ch) noexcept;
  void Boolean(std::int32_t width, std::uint8_t value) noexcept;

  // Statement ends: draw everything appended, EndLine after adding CR LF.
  void EndWrite() noexcept;
  void EndLine() noexcept;

 private:
  void Append(std::string_view bytes) noexcept;
  void AppendBlanks(std::int64_t count) noexcept;
  void Flush() noexcept;

  DrawTarget& target_;
  std::array<std::uint8_t, Capacity> buffer_{};
  std::size_t size_ = 0;
};

// The decimal form of a value: "-" for negatives, no leading zeros.
struct DecimalText {
  std::array<char, 12> digits{};
  std::size_t length = 0;
  [[nodiscard]] std::string_view view() const noexcept { return {digits.data(), length}; }
};
[[nodiscard]] DecimalText FormatInteger(std::int32_t value) noexcept;
