#pragma once
// The calls between the program and the page around it. The page draws the
// console's rows as the program hands them over, and owns the keyboard;
// these are the only ways the program reaches it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/cursor.h"

namespace page {

// Row `row` of the console's buffer (counted from 1) now reads `text`
// (UTF-8, no trailing blanks).
void SetRow(std::int32_t row, std::string_view text) noexcept;

// The buffer's rows 1 to `rowsInUse` are in use, the window being the last
// 25 of them, the cursor stands at `cursor`, and the screen is drawn for
// key wait `wait` (counted from 1: the wait that follows it; the second
// wait an extended key ends never asks the page for a key). Ends an
// update, one per statement: what the page was handed since the last one
// is the whole screen now.
void ShowScreen(std::int32_t rowsInUse, Cursor cursor, std::int32_t wait) noexcept;

// Suspends the program until the page has a key for it, then copies the
// key's name (see page_key.h) into `space` and returns its size.
std::size_t AwaitKey(std::span<char> space) noexcept;

}  // namespace page
