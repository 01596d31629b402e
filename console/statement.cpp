/*
 * Formats values and gathers a statement's items in one buffer until the statement ends. The item
 * writers go through Text, which pads on the left and hands the bytes to Append; EndWrite and
 * EndLine flush what is left. The buffer is drawn early only when it is full and more bytes come,
 * so the target gets the pieces in order.
 */
#include "console/statement.h"

#include <algorithm>
#include <cstring>

DecimalText FormatInteger(std::int32_t value) noexcept {
  DecimalText out;
  // Work on the magnitude as unsigned so that -2147483648 has one too.
  std::uint32_t magnitude = value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::array<char, 10> reversed{};
  std::size_t count = 0;
  // Testing after the body gives zero its one digit.
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) out.digits[out.length++] = '-';
  while (count > 0) out.digits[out.length++] = reversed[--count];
  return out;
}

void Statement::Text(std::int32_t width, std::string_view text) noexcept {
  // In 64 bits the difference can't overflow. It is negative when the text is longer than the
  // width: no blanks go in, and the text is written whole.
  AppendBlanks(static_cast<std::int64_t>(width) - static_cast<std::int64_t>(text.size()));
  Append(text);
}

void Statement::Integer(std::int32_t width, std::int32_t value) noexcept {
  Text(width, FormatInteger(value).view());
}

void Statement::Char(std::int32_t width, char ch) noexcept { Text(width, std::string_view(&ch, 1)); }

void Statement::Boolean(std::int32_t width, std::uint8_t value) noexcept {
  Text(width, value != 0 ? "TRUE" : "FALSE");
}

void Statement::EndWrite() noexcept { Flush(); }

void Statement::EndLine() noexcept {
  Append("\r\n");
  Flush();
}

void Statement::Append(std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    if (size_ == buffer_.size()) Flush();
    const std::size_t room = std::min(bytes.size(), buffer_.size() - size_);
    std::memcpy(buffer_.data() + size_, bytes.data(), room);
    size_ += room;
    bytes.remove_prefix(room);
  }
}

void Statement::AppendBlanks(std::int64_t count) noexcept {
  static constexpr std::string_view blanks =
      "                                                                ";
  while (count > 0) {
    const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(count, blanks.size()));
    Append(blanks.substr(0, chunk));
    count -= static_cast<std::int64_t>(chunk);
  }
}

void Statement::Flush() noexcept {
  // A statement without bytes draws nothing, not an empty span.
  if (size_ == 0) return;
  target_.Draw({buffer_.data(), size_});
  size_ = 0;
}
