#pragma once
// Where a run of bytes bound for a VT-style terminal may be cut short:
// never inside an escape sequence, nor inside a UTF-8 character. A write
// that gives up (a terminal that stays full, or is gone) stops only at such
// a place, so that the next statement's bytes never end a sequence on the
// terminal (ESC then a letter may be a reset).

#include <cstddef>
#include <string_view>

// The first place at or after `at` where `bytes` may be cut: `at` itself
// when no sequence or character spans it, else the end of the one that
// does (at most the end of `bytes`).
[[nodiscard]] std::size_t NextCut(std::string_view bytes, std::size_t at) noexcept;
