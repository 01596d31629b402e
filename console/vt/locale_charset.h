#pragma once
// Which character set the terminal expects, from the locale's settings.

#include <optional>
#include <string_view>

// The character set to send, or empty when UTF-8 should be sent.
//
// The locale is the first non-empty of LC_ALL, LC_CTYPE and LANG (as
// "language_TERRITORY.CHARSET@modifier"). When none is set, or it is C or
// POSIX, UTF-8 is sent, as most terminals expect today. When the locale is
// installed, `installedCodeset` is its character set as the C library
// reports it (nl_langinfo(CODESET)), and that decides. When it is not
// installed (nullopt), the name decides: the set it names, else the set a
// locale of that name has by default in the C library (hu_HU is
// ISO-8859-2, en_US ISO-8859-1, ...; unknown names give UTF-8).
[[nodiscard]] std::string_view TerminalCharset(std::optional<std::string_view> installedCodeset,
                                               std::string_view lcAll, std::string_view lcCtype,
                                               std::string_view lang) noexcept;

// Whether the C library must be asked for the installed locale's codeset:
// not when the name settles it, being unset, C or POSIX, or naming UTF-8
// (the C library finds a locale by that codeset, so an installed one of
// that name is UTF-8 as well). Asking loads the locale's data, some
// hundred kilobytes, which the common UTF-8 case is spared.
[[nodiscard]] bool CodesetQueryNeeded(std::string_view lcAll, std::string_view lcCtype,
                                      std::string_view lang) noexcept;

// The name alone decides, as for a locale that is not installed.
[[nodiscard]] std::string_view TerminalCharset(std::string_view lcAll, std::string_view lcCtype,
                                               std::string_view lang) noexcept;
