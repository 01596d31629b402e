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
//   CR CUF    ESC [ n C  once the reply has come: the cursor to the column
//                        it reported, which ends a wrap the terminal still
//                        holds after a full row (cursor_placement.h)
//
// Control bytes other than BEL, BS, LF and CR are never sent raw: they draw
// as visible glyphs, so no text can drive the terminal.
//
// A dumb terminal (TERM=dumb: a printing terminal, an editor's shell
// buffer) gets no escape sequence at all, and no query: every byte sent is
// text, CR or LF. It cannot move down without going to the left edge, so
//
//   LF        LF when the model's cursor is at the left edge (after CR, as
//             in every line end), where a plain line feed, with or without
//             the tty's CR LF translation, lands where the model does;
//             elsewhere CR LF, a plain line end: the terminal's cursor is
//             then left of the model's until the next CR
//   wrap      CR LF, a plain line end
//   BS        nothing: the terminal cannot move left; its cursor stays one
//             column right of the model's until the next CR
//
// The program's own texts contain no lone LF and no BS, so on a dumb
// terminal the lesson shows exactly as elsewhere.

#include <cstdint>
#include <span>

#include "console/vt/glyph_table.h"
#include "console/screen_model.h"

// What the terminal understands: the VT100's controls, or text alone.
enum class TerminalKind : std::uint8_t { Vt, Dumb };

// The most a single statement byte can become: a glyph, then CR IND.
inline constexpr std::size_t MaxVtBytesPerByte = EncodedGlyph::MaxBytes + 3;

// Renders `statement` into `out`, which must hold MaxVtBytesPerByte bytes
// per statement byte; returns the number of bytes written.
std::size_t RenderVt(ScreenModel& model, const GlyphTable& glyphs, std::span<const std::uint8_t> statement,
                     std::span<char> out, TerminalKind kind = TerminalKind::Vt) noexcept;
