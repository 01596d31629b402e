#pragma once
// A statement's bytes turned into what a VT-style terminal is sent.
//
// Every escape sequence the program sends a terminal:
//
//   CR        0x0D       cursor to column 1 (the left edge)
//   BS        0x08       cursor one column left
//   IND       ESC D      cursor one row down, same column; scrolls the screen
//                        up at the bottom row, the top row going to the
//                        scroll-back. A plain LF would not do: with output
//                        processing on, the tty turns it into CR LF.
//   CR IND    ESC D      after a character in the last column: the model's
//                        wrap, sent explicitly, since terminals defer theirs
//   DSR 6     ESC [ 6 n  cursor position query, once at start-up (the reply
//                        is ESC [ row ; column R)
//
// Control bytes other than BEL, BS, LF and CR are never sent raw: they draw
// as visible glyphs, so no text can drive the terminal.

#include <cstdint>
#include <span>

#include "console/vt/glyph_table.h"
#include "console/screen_model.h"

// The most a single statement byte can become: a glyph, then CR IND.
inline constexpr std::size_t MaxVtBytesPerByte = EncodedGlyph::MaxBytes + 3;

// Renders `statement` into `out`, which must hold MaxVtBytesPerByte bytes
// per statement byte; returns the number of bytes written.
std::size_t RenderVt(ScreenModel& model, const GlyphTable& glyphs, std::span<const std::uint8_t> statement,
                     std::span<char> out) noexcept;
