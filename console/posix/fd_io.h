#pragma once
// Reads and writes that retry after signals and loop over short writes.

#include <cstdint>
#include <span>
#include <string_view>

// Writes all of `bytes`; gives up quietly when the descriptor refuses (or,
// non-blocking, stays full for a second).
void WriteAll(int fd, std::string_view bytes) noexcept;

enum class ReadResult : std::uint8_t { Data, Timeout, HungUp };

// Waits up to `timeoutMs` (negative: no limit) for `fd` to become readable,
// in select(), which also works on macOS terminals, unlike poll(). A
// descriptor select cannot watch (FD_SETSIZE or above) counts as hung up.
[[nodiscard]] ReadResult WaitReadable(int fd, int timeoutMs) noexcept;

// Reads what is there. Returns the count; sets `hungUp` when the terminal
// is gone (end of file, or EIO).
[[nodiscard]] std::size_t ReadSome(int fd, std::span<std::uint8_t> into, bool& hungUp) noexcept;
