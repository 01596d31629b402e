#pragma once
// The driver's heap `k`, its text `e` and its result holder, with the steps
// that print what they read. The lesson and the playground both run their
// operations through these, so the same kind of step prints the same bytes.

#include <string_view>

#include "heap/kupac.h"

struct HeapSession {
  Kupac k;
  Elem e;
  Elem holder;  // starts empty, so a read that fails first shows e:""

  // The value line: a blank line and "e:", then e between double quotes.
  void PrintE() const noexcept;
  // Elso into the holder, the holder into e, then the value line.
  void ReadWithElso() noexcept;
  // Kupacbol into the holder (its sift-down writes the trace lines), the
  // holder into e, then the value line.
  void ReadWithKupacbol() noexcept;
  // e := text, then Kupacba(e).
  void Insert(std::string_view text) noexcept;
  // The flag line: a blank line, then "k.HibasE:" and what HibasE returned.
  void PrintFlag() noexcept;
};
