#include "console/vt/locale_charset.h"

namespace {

bool IsUtf8Name(std::string_view name) noexcept {
  // "UTF-8", "utf8", "UTF_8" and the like, in any case.
  char letters[5] = {};
  std::size_t count = 0;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    if (count == sizeof letters) return false;
    letters[count++] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return std::string_view(letters, count) == "utf8";
}

}  // namespace

std::string_view TerminalCharset(std::string_view lcAll, std::string_view lcCtype,
                                 std::string_view lang) noexcept {
  std::string_view locale = !lcAll.empty() ? lcAll : !lcCtype.empty() ? lcCtype : lang;
  if (const auto at = locale.find('@'); at != std::string_view::npos) locale = locale.substr(0, at);
  const auto dot = locale.find('.');
  if (dot == std::string_view::npos) return {};  // C, POSIX, or no set named
  const std::string_view charset = locale.substr(dot + 1);
  if (charset.empty() || IsUtf8Name(charset)) return {};
  return charset;
}
