#pragma once
// Kupac ("heap"): a bounded binary min-heap of nine texts. Misuse never
// throws; it sets the error flag, which stays set until Ures or HibasE
// clears it. The names are the lesson's Hungarian ones; each has its
// English gloss where it is declared.

#include <array>
#include <cstdint>

#include "heap/elem.h"

inline constexpr std::int32_t MaxElem = 9;

struct Kupac {
  std::int32_t n = 0;                // elements held, 0 to MaxElem
  std::array<Elem, MaxElem> elemek;  // elemek, "elements": slots 1 to 9; slots above n keep stale texts
  bool hiba = false;                 // hiba, "error": the error flag

  // Ures ("empty"): empties the heap and clears the flag.
  void Ures() noexcept;
  // Elso ("first"): copies the smallest text into `holder`.
  void Elso(Elem& holder) noexcept;
  // Kupacba ("into the heap"): inserts, then sifts up.
  void Kupacba(const Elem& e) noexcept;
  // Kupacbol ("out of the heap"): removes the smallest into `holder`, then
  // sifts down.
  void Kupacbol(Elem& holder) noexcept;
  // HibasE ("faulty?"): reads the error flag and clears it.
  bool HibasE() noexcept;

  // Kiir ("writes out"): draws the snapshot, thirteen framed lines, then a
  // key wait.
  void Kiir(const Elem& message) const noexcept;
  // Kirajzol ("draws out"): the same thirteen lines without the key wait,
  // for a caller that reads its own keys after the snapshot.
  void Kirajzol(const Elem& message) const noexcept;

  // Slot access, numbered from 1 as the heap counts them.
  [[nodiscard]] Elem& Slot(std::int32_t i) noexcept { return elemek[static_cast<std::size_t>(i - 1)]; }
  [[nodiscard]] const Elem& Slot(std::int32_t i) const noexcept {
    return elemek[static_cast<std::size_t>(i - 1)];
  }

  // The steps the operations are made of. Only the operations above use
  // them in the program; they are public for one reason: Emel and
  // Sullyeszt check their position (outside 1..n they set the flag and
  // move nothing; Sullyeszt writes its trace line first), and no sequence
  // of operations ever passes them one outside, so the heap tests call
  // them directly (RangeChecksOfSiftUpAndSiftDown, PositionsAndSwap).
  // Everything else about them is tested through the operations.
  // Elemszam ("element count"): n.
  [[nodiscard]] std::int32_t Elemszam() const noexcept { return n; }
  // Bal, Jobb, Szulo ("left", "right", "parent"): the positions of the
  // children and the parent of slot i.
  [[nodiscard]] static std::int32_t Bal(std::int32_t i) noexcept { return 2 * i; }
  [[nodiscard]] static std::int32_t Jobb(std::int32_t i) noexcept { return 2 * i + 1; }
  [[nodiscard]] static std::int32_t Szulo(std::int32_t i) noexcept { return i / 2; }
  // KisebbGyerek ("smaller child"): the child of i with the smaller text.
  [[nodiscard]] std::int32_t KisebbGyerek(std::int32_t i) const noexcept;
  // Csere ("swap"): exchanges two slots' texts.
  void Csere(std::int32_t a, std::int32_t b) noexcept;
  // Emel ("lift"): sift-up from slot i.
  void Emel(std::int32_t i) noexcept;
  // Sullyeszt ("sink"): sift-down from slot i, writing a trace line.
  void Sullyeszt(std::int32_t i) noexcept;

 private:
  [[nodiscard]] bool OutOfRange(std::int32_t i) const noexcept { return n <= 0 || i <= 0 || i > n; }
};

