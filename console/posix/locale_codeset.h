#pragma once
// The character set of the locale the environment names, asked of the C
// library.

#include <optional>
#include <span>
#include <string_view>

// When the locale that LC_ALL, LC_CTYPE or LANG names is installed: its
// character set (nl_langinfo(CODESET)), copied into `buffer`. Empty when it
// is not installed. The program's own locale stays "C" afterwards.
[[nodiscard]] std::optional<std::string_view> InstalledCodeset(std::span<char> buffer) noexcept;
