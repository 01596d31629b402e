#pragma once
// Glyphs for a terminal whose character set is not UTF-8, through iconv.

#include <string_view>

#include "console/vt/glyph_table.h"

// Each glyph in `charset`, or the stand-in where the set lacks it. An
// unknown set gives plain ASCII with stand-ins for the rest.
[[nodiscard]] GlyphTable GlyphTableFor(std::string_view charset) noexcept;
