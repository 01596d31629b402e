#pragma once
// Kupac: a bounded binary min-heap of nine texts. Misuse never throws; it sets
// the error flag, which stays set until Ures or HibasE clears it.

#include <array>
#include <cstdint>

#include "heap/elem.h"

inline constexpr std::int32_t MaxElem = 9;

struct Kupac {
  std::int32_t n = 0;                // elements held, 0 to MaxElem
  std::array<Elem, MaxElem> elemek;  // slots 1 to 9; slots above n keep stale texts
  bool hiba = false;                 // error flag

  void Ures() noexcept;
  void Elso(Elem& holder) noexcept;
  void Kupacba(const Elem& e) noexcept;
  void Kupacbol(Elem& holder) noexcept;
  bool HibasE() noexcept;

  // Snapshot display: thirteen framed lines, then a key wait.
  void Kiir(const Elem& message) const noexcept;

  // Slot access, numbered from 1 as the heap counts them.
  [[nodiscard]] Elem& Slot(std::int32_t i) noexcept { return elemek[static_cast<std::size_t>(i - 1)]; }
  [[nodiscard]] const Elem& Slot(std::int32_t i) const noexcept {
    return elemek[static_cast<std::size_t>(i - 1)];
  }

  // Internal steps, public so that their own checks can be exercised.
  [[nodiscard]] std::int32_t Elemszam() const noexcept { return n; }
  [[nodiscard]] static std::int32_t Bal(std::int32_t i) noexcept { return 2 * i; }
  [[nodiscard]] static std::int32_t Jobb(std::int32_t i) noexcept { return 2 * i + 1; }
  [[nodiscard]] static std::int32_t Szulo(std::int32_t i) noexcept { return i / 2; }
  [[nodiscard]] std::int32_t KisebbGyerek(std::int32_t i) const noexcept;
  void Csere(std::int32_t a, std::int32_t b) noexcept;
  void Emel(std::int32_t i) noexcept;
  void Sullyeszt(std::int32_t i) noexcept;

 private:
  [[nodiscard]] bool OutOfRange(std::int32_t i) const noexcept { return n <= 0 || i <= 0 || i > n; }
};

// Waits for one key press and discards it.
void Varakozas() noexcept;
