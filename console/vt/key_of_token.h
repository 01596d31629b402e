#pragma once
// What a token of terminal input means: a key, or a reply the terminal
// sent rather than a key typed, or nothing. Pure: the terminals' spellings
// of keys live here (CSI, SS3, Linux console, rxvt and st), the splitting
// of bytes into tokens in vt_tokenizer.h.

#include <optional>

#include "console/cursor.h"
#include "console/key_event.h"
#include "console/vt/vt_token.h"

struct TokenMeaning {
  // The key typed. With `reply`: rxvt's ESC ESC [ before a reply, whose
  // first ESC was an Esc key of its own.
  std::optional<KeyPress> key;
  // A report the terminal sent: the cursor query's reply, device
  // attributes and status, window and mode reports, focus, mouse, paste
  // brackets, strings.
  bool reply = false;
  // The reply to the cursor position query, when one is due and this is it.
  std::optional<Cursor> cursor;
};

// `cursorReportDue`: a cursor position query went out and has had no reply
// yet. xterm spells Shift+F3 ESC [ 1 ; 2 R, so while no reply is due only
// a report of a row other than 1 is taken for one (and dropped).
[[nodiscard]] TokenMeaning MeaningOf(const Token& token, bool cursorReportDue) noexcept;

// Whether a control sequence read so far may still become a cursor
// position report (ESC [ row ; column R).
[[nodiscard]] bool MayBecomeCursorReport(const CsiToken& partial) noexcept;
