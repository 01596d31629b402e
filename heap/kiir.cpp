// The snapshot display: a framed picture of the heap's fields and all nine
// slots, stale ones included, then a key wait.

#include <string_view>

#include "console/console.h"
#include "heap/igen_nem.h"
#include "heap/kupac.h"

namespace {

constexpr std::string_view Frame =
    "*******************************************************************************";
static_assert(Frame.size() == 79);

// Code page 852: 0xA0 is á.
constexpr std::string_view CountLabel = "Elemsz\xA0m:";
constexpr std::string_view FlagLabel = ",  hib\xA0s-e:";
constexpr std::string_view SlotSeparator = ".:";
constexpr std::string_view LineEnd = "\r\n";

void FrameLine() noexcept {
  WriteText(0, Frame);
  EndLine();
}

// Centres the message on column 40 of an 80-column line.
void TitleLine(const Elem& message) noexcept {
  WriteText(40 + message.length / 2, message.view());
  EndLine();
}

void StatusLine(const Kupac& k) noexcept {
  WriteText(0, CountLabel);
  WriteInteger(0, k.n);
  WriteText(0, FlagLabel);
  WriteText(0, IgenNem[k.hiba ? 1 : 0]);  // read, not cleared
  EndLine();
}

void SlotLine(std::int32_t s, const Elem& text) noexcept {
  WriteInteger(0, s);
  WriteText(0, SlotSeparator);
  EndWrite();
  WriteText(0, text.view());
  WriteText(0, LineEnd);
  EndWrite();
}

}  // namespace

void Kupac::Kirajzol(const Elem& message) const noexcept {
  FrameLine();
  TitleLine(message);
  StatusLine(*this);
  for (std::int32_t s = 1; s <= MaxElem; ++s) SlotLine(s, Slot(s));
  FrameLine();
}

void Kupac::Kiir(const Elem& message) const noexcept {
  Kirajzol(message);
  Varakozas();
}

