#pragma once
// Code page 852: the character each byte shows as.

#include <cstdint>

// The character a byte draws as. Bytes 0x80-0xFF are code page 852's
// letters and box-drawing characters; the control bytes 0x01-0x1F and 0x7F
// get the code page's traditional glyphs (smiley, heart, ...), 0x00 a blank.
[[nodiscard]] char32_t GlyphOf(std::uint8_t byte) noexcept;

// The byte of a character in code page 852, for 0x20-0x7E and 0x80-0xFF;
// 0 when the code page has no such character.
[[nodiscard]] std::uint8_t Cp852FromUnicode(char32_t character) noexcept;
