#include "heap/kupac.h"

#include "console/console.h"

void Kupac::Ures() noexcept {
  n = 0;
  hiba = false;
}

void Kupac::Elso(Elem& holder) noexcept {
  if (n > 0) {
    holder = Slot(1);
  } else {
    hiba = true;
  }
}

void Kupac::Kupacba(const Elem& e) noexcept {
  if (n < MaxElem) {
    ++n;
    Slot(n) = e;
    Emel(n);
  } else {
    hiba = true;
  }
}

void Kupac::Kupacbol(Elem& holder) noexcept {
  if (n > 0) {
    holder = Slot(1);
    Slot(1) = Slot(n);  // the vacated slot keeps its text
    --n;
    if (n > 0) Sullyeszt(1);
  } else {
    hiba = true;
  }
}

bool Kupac::HibasE() noexcept {
  const bool was = hiba;
  hiba = false;
  return was;
}

std::int32_t Kupac::KisebbGyerek(std::int32_t i) const noexcept {
  const std::int32_t l = Bal(i);
  const std::int32_t r = Jobb(i);
  // Equal children: the right one is taken.
  if (r <= n && !(Slot(l) < Slot(r))) return r;
  return l;
}

void Kupac::Csere(std::int32_t a, std::int32_t b) noexcept {
  const Elem temp = Slot(a);
  Slot(a) = Slot(b);
  Slot(b) = temp;
}

void Kupac::Emel(std::int32_t i) noexcept {
  if (OutOfRange(i)) {
    hiba = true;
    return;
  }
  // A text equal to its parent's stays where it is.
  if (i > 1 && Slot(i) < Slot(Szulo(i))) {
    Csere(i, Szulo(i));
    Emel(Szulo(i));
  }
}

void Kupac::Sullyeszt(std::int32_t i) noexcept {
  // The trace line comes first, before any check.
  WriteText(0, "n,i:");
  WriteInteger(0, n);
  WriteChar(0, ',');
  WriteInteger(0, i);
  EndLine();

  if (OutOfRange(i)) {
    hiba = true;
    return;
  }
  if (Bal(i) > n) return;
  const std::int32_t c = KisebbGyerek(i);
  if (Slot(i) > Slot(c)) {
    Csere(i, c);
    Sullyeszt(c);
  }
}
