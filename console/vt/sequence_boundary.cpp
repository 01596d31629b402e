#include "console/vt/sequence_boundary.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char Esc = 0x1B;
// The furthest back an ESC can start a sequence that still spans `at`; the
// program's own sequences are at most four bytes.
constexpr std::size_t LongestSequence = 16;

constexpr bool IsFinal(char byte) noexcept { return byte >= 0x40 && byte <= 0x7E; }
constexpr bool IsContinuation(std::uint8_t byte) noexcept { return (byte & 0xC0) == 0x80; }

// The end of the sequence that starts with the ESC at `start`: ESC [ up to
// its final byte, or ESC and one byte.
std::size_t SequenceEnd(std::string_view bytes, std::size_t start) noexcept {
  std::size_t at = start + 1;
  if (at < bytes.size() && bytes[at] == '[') {
    for (++at; at < bytes.size() && !IsFinal(bytes[at]); ++at) {
    }
  }
  return std::min(at + 1, bytes.size());
}

// The length of the UTF-8 character that `lead` begins; 1 for any other byte.
std::size_t Utf8Length(std::uint8_t lead) noexcept {
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  return 1;
}

}  // namespace

std::size_t NextCut(std::string_view bytes, std::size_t at) noexcept {
  if (at == 0 || at >= bytes.size()) return std::min(at, bytes.size());
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  for (std::size_t start = at; start-- > 0 && at - start <= LongestSequence;) {
    if (bytes[start] != Esc) continue;
    const std::size_t end = SequenceEnd(bytes, start);
    if (end > at) return end;
    break;  // the latest sequence ended before `at`
  }
  if (!IsContinuation(byte(at))) return at;
  for (std::size_t start = at; start-- > 0 && at - start < 4;) {
    if (IsContinuation(byte(start))) continue;
    return std::max(at, std::min(start + Utf8Length(byte(start)), bytes.size()));
  }
  return at;
}
