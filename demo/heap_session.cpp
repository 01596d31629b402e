#include "demo/heap_session.h"

#include "console/console.h"

namespace {

constexpr std::string_view QuoteLineEnd = "\"\r\n";

}  // namespace

// Two statements, neither with a line end of its own.
void HeapSession::PrintE() const noexcept {
  WriteText(0, "\r\n");
  WriteText(0, "e:");
  EndWrite();
  WriteChar(0, '"');
  WriteText(0, e.view());
  WriteText(0, QuoteLineEnd);
  EndWrite();
}

void HeapSession::ReadWithElso() noexcept {
  k.Elso(holder);
  e = holder;
  PrintE();
}

void HeapSession::ReadWithKupacbol() noexcept {
  k.Kupacbol(holder);
  e = holder;
  PrintE();
}

void HeapSession::Insert(std::string_view text) noexcept {
  e = text;
  k.Kupacba(e);
}

void HeapSession::PrintFlag() noexcept {
  WriteText(0, "\r\n");
  WriteText(0, "k.HibasE:");
  WriteBoolean(0, k.HibasE() ? 1 : 0);
  EndLine();
}
