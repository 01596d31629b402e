#pragma once
// Which character set the terminal expects, from the locale's settings.

#include <string_view>

// The character set named by the first non-empty of LC_ALL, LC_CTYPE and
// LANG (as "language_TERRITORY.CHARSET@modifier"). Empty when UTF-8 should
// be sent: the set is UTF-8, or none is named (C, POSIX, no settings).
[[nodiscard]] std::string_view TerminalCharset(std::string_view lcAll, std::string_view lcCtype,
                                               std::string_view lang) noexcept;
