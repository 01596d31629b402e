#include "demo/script.h"

#include <string_view>

#include "demo/heap_session.h"

namespace {

// Step messages, in code page 852 (0xA0 is á, 0x81 is ü).
constexpr std::string_view AfterUres = "k.Ures -- ut\xA0n";
constexpr std::string_view AfterFailedElso = "e:=k.Elso -- ut\xA0n => hib\xA0s";
constexpr std::string_view AfterHibasE = "k.HibasE -- ut\xA0n => nem hib\xA0s";
constexpr std::string_view AfterInsertC = "e:='C'; k.Kupacba(e) -- ut\xA0n => 1 elem";
constexpr std::string_view AfterElso = "e:=k.Elso -- ut\xA0n";
constexpr std::string_view AfterInsertB = "e:='B'; k.Kupacba(e) -- ut\xA0n => 2 elem";
constexpr std::string_view AfterInsertD = "e:='D'; k.Kupacba(e) -- ut\xA0n => 3 elem";
constexpr std::string_view AfterRemoveTo2 = "e:=k.Kupacbol -- ut\xA0n => 2 elem";
constexpr std::string_view AfterRemoveTo1 = "e:=k.Kupacbol -- ut\xA0n => 1 elem";
constexpr std::string_view AfterRemoveLast = "e:=k.Kupacbol -- ut\xA0n => ki\x81r\x81lt";
constexpr std::string_view AfterFailedRemove = "e:=k.Kupacbol -- ut\xA0n => hib\xA0s";

}  // namespace

void RunScript() noexcept {
  HeapSession lesson{};  // zero-filled: an empty heap of empty slots, an empty e
  Kupac& k = lesson.k;

  k.Ures();                     k.Kiir(AfterUres);          // 1
  lesson.ReadWithElso();        k.Kiir(AfterFailedElso);    // 2
  lesson.PrintFlag();           k.Kiir(AfterHibasE);        // 3
  lesson.Insert("C");           k.Kiir(AfterInsertC);       // 4
  lesson.ReadWithElso();        k.Kiir(AfterElso);          // 5
  lesson.Insert("B");           k.Kiir(AfterInsertB);       // 6
  lesson.ReadWithElso();        k.Kiir(AfterElso);          // 7
  lesson.Insert("D");           k.Kiir(AfterInsertD);       // 8
  lesson.ReadWithElso();        k.Kiir(AfterElso);          // 9
  lesson.ReadWithKupacbol();    k.Kiir(AfterRemoveTo2);     // 10
  lesson.ReadWithElso();        k.Kiir(AfterElso);          // 11
  lesson.ReadWithKupacbol();    k.Kiir(AfterRemoveTo1);     // 12
  lesson.ReadWithElso();        k.Kiir(AfterElso);          // 13
  lesson.ReadWithKupacbol();    k.Kiir(AfterRemoveLast);    // 14
  lesson.ReadWithKupacbol();    k.Kiir(AfterFailedRemove);  // 15
}
