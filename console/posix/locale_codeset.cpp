/*
 * Switches LC_CTYPE to the environment's locale just long enough to copy its codeset name into the
 * caller's buffer.
 */
#include "console/posix/locale_codeset.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstring>

std::optional<std::string_view> InstalledCodeset(std::span<char> buffer) noexcept {
  if (buffer.empty() || std::setlocale(LC_CTYPE, "") == nullptr) return std::nullopt;
  const char* codeset = ::nl_langinfo(CODESET);
  const std::size_t size = codeset != nullptr ? std::min(std::strlen(codeset), buffer.size() - 1) : 0;
  // Copied before the next setlocale call, which may overwrite the string nl_langinfo returned.
  if (size > 0) std::memcpy(buffer.data(), codeset, size);
  // Everything else in the program behaves as in the C locale.
  std::setlocale(LC_CTYPE, "C");
  return std::string_view(buffer.data(), size);
}
