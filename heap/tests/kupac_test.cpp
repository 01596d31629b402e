/*
 * Drives the heap through its operations and, for states these cannot produce, by setting the
 * count and the slots directly. The results are read from the slots, the count, the error flag and
 * the recorded console output, where a sift-down leaves one trace line per call. The fixture
 * empties the recorder before a test, and tests that measure a single step empty it again just
 * before that step, so that earlier traces don't mix in.
 */
#include "heap/kupac.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/recording_platform.h"

namespace {

// Lists all nine slots, not just the first n, so stale texts show too. The texts are copied into
// strings, so a list taken earlier stays unchanged when the heap changes.
std::vector<std::string> Slots(const Kupac& k) {
  std::vector<std::string> texts;
  for (std::int32_t s = 1; s <= MaxElem; ++s) texts.emplace_back(k.Slot(s).view());
  return texts;
}

class KupacTest : public ::testing::Test {
 protected:
  void SetUp() override { Recorder().Reset(); }

  // A zero-filled heap, as the program starts with.
  static Kupac ZeroFilled() {
    Kupac k;
    // The cast to void* avoids the compiler's warning about memset on a class with default
    // initialisers. The struct holds no pointers or virtual functions, so zero bytes mean a count
    // of 0, a cleared flag and nine empty texts.
    std::memset(static_cast<void*>(&k), 0, sizeof k);
    return k;
  }

  // Heap holding "C", "B", "D" inserted in that order: slots B, C, D.
  Kupac Cbd() {
    Kupac k = ZeroFilled();
    for (const char* t : {"C", "B", "D"}) k.Kupacba(Elem(t));
    Recorder().Reset();
    return k;
  }

  static std::vector<std::string> Trace() { return Recorder().statements; }
};

TEST_F(KupacTest, ZeroFilledHeapIsEmpty) {
  Kupac k = ZeroFilled();
  Elem holder("keep");
  k.Elso(holder);
  EXPECT_EQ(holder.view(), "keep");
  EXPECT_TRUE(k.HibasE());
  EXPECT_EQ(k.n, 0);
}

TEST_F(KupacTest, InsertionsKeepSmallestOnTop) {
  Kupac k = ZeroFilled();
  Elem top;
  k.Kupacba(Elem("C"));
  k.Kupacba(Elem("B"));
  k.Elso(top);
  EXPECT_EQ(top.view(), "B");
  k.Kupacba(Elem("D"));
  k.Elso(top);
  EXPECT_EQ(top.view(), "B");
  EXPECT_EQ(Slots(k), (std::vector<std::string>{"B", "C", "D", "", "", "", "", "", ""}));
  EXPECT_EQ(k.n, 3);
  EXPECT_FALSE(k.hiba);
  EXPECT_TRUE(Trace().empty()) << "insertions write nothing";
}

TEST_F(KupacTest, RemovalsTraceTheSiftDownAndLeaveStaleSlots) {
  struct Removal {
    const char* taken;
    std::int32_t n;
    std::vector<std::string> slots;
    std::vector<std::string> trace;
  };
  // In the first removal "D" from slot 3 overwrites "B" in slot 1 and n falls to 2. "D" then swaps
  // with "C", so the sift-down calls itself for slot 2 and writes a second line, while slot 3
  // keeps its old "D". The last removal brings n to 0 and skips the sift-down, so it has no trace.
  const std::vector<Removal> removals = {
      {"B", 2, {"C", "D", "D"}, {"n,i:2,1\r\n", "n,i:2,2\r\n"}},
      {"C", 1, {"D", "D", "D"}, {"n,i:1,1\r\n"}},
      {"D", 0, {"D", "D", "D"}, {}},
  };
  Kupac k = Cbd();
  for (const Removal& r : removals) {
    Recorder().Reset();
    Elem holder;
    k.Kupacbol(holder);
    EXPECT_EQ(holder.view(), r.taken);
    EXPECT_EQ(k.n, r.n);
    const std::vector<std::string> slots = Slots(k);
    EXPECT_EQ(std::vector<std::string>(slots.begin(), slots.begin() + 3), r.slots);
    EXPECT_EQ(Trace(), r.trace);
    EXPECT_FALSE(k.hiba);
  }
}

TEST_F(KupacTest, FailedReadsLeaveTheHolderAndSetTheFlag) {
  Kupac k = ZeroFilled();
  Elem holder("kept");
  k.Kupacbol(holder);
  EXPECT_EQ(holder.view(), "kept");
  EXPECT_TRUE(k.hiba);
  EXPECT_EQ(k.n, 0);
  // Clears the flag, so that the one seen below can only come from Elso.
  k.Ures();
  k.Elso(holder);
  EXPECT_EQ(holder.view(), "kept");
  EXPECT_TRUE(k.hiba);
  EXPECT_TRUE(Trace().empty());
}

TEST_F(KupacTest, InsertIntoFullHeapDropsTheText) {
  Kupac k = ZeroFilled();
  for (const char* t : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) k.Kupacba(Elem(t));
  ASSERT_FALSE(k.hiba);
  const std::vector<std::string> before = Slots(k);
  // "0" is smaller than every text held: had it been stored and lifted, it would have climbed to
  // slot 1 and changed the list.
  k.Kupacba(Elem("0"));
  EXPECT_TRUE(k.hiba);
  EXPECT_EQ(k.n, 9);
  EXPECT_EQ(Slots(k), before);
}

TEST_F(KupacTest, FlagIsStickyUntilReadOnce) {
  Kupac k = ZeroFilled();
  Elem holder;
  k.Elso(holder);
  k.Kupacba(Elem("A"));  // a success does not clear it
  EXPECT_TRUE(k.hiba);
  EXPECT_TRUE(k.HibasE());
  EXPECT_FALSE(k.HibasE());
  EXPECT_FALSE(k.hiba);
}

TEST_F(KupacTest, UresKeepsSlotTextsAndClearsTheFlag) {
  Kupac k = Cbd();
  k.hiba = true;
  k.Ures();
  EXPECT_EQ(k.n, 0);
  EXPECT_FALSE(k.hiba);
  EXPECT_EQ(Slots(k)[0], "B");
  EXPECT_EQ(Slots(k)[2], "D");
}

TEST_F(KupacTest, InsertionClimbsSeveralLevels) {
  Kupac k = ZeroFilled();
  for (const char* t : {"D", "E", "F", "G", "A"}) k.Kupacba(Elem(t));
  // "A" enters slot 5, passes "E" in slot 2 and "D" in slot 1.
  EXPECT_EQ(Slots(k), (std::vector<std::string>{"A", "D", "F", "G", "E", "", "", "", ""}));
  EXPECT_FALSE(k.hiba);
}

TEST_F(KupacTest, SiftDownFollowsTheSmallerChildDownThreeLevels) {
  Kupac k = ZeroFilled();
  // These texts arrive already in heap order, so no insertion swaps and each stays in the slot it
  // entered.
  for (const char* t : {"A", "B", "H", "C", "D", "I", "J", "E", "F"}) k.Kupacba(Elem(t));
  ASSERT_EQ(Slots(k), (std::vector<std::string>{"A", "B", "H", "C", "D", "I", "J", "E", "F"}));
  Recorder().Reset();
  Elem holder;
  k.Kupacbol(holder);
  // "F" from slot 9 goes to the top and sinks left each time: past "B"
  // (the left child, smaller than "H"), then "C", then "E", and stops in
  // slot 8, which has no child within the count.
  EXPECT_EQ(holder.view(), "A");
  EXPECT_EQ(k.n, 8);
  // "F" appears twice: slot 8 holds the element that sank, slot 9 the stale copy above the count
  // of 8.
  EXPECT_EQ(Slots(k), (std::vector<std::string>{"B", "C", "H", "E", "D", "I", "J", "F", "F"}));
  EXPECT_EQ(Trace(), (std::vector<std::string>{"n,i:8,1\r\n", "n,i:8,2\r\n", "n,i:8,4\r\n", "n,i:8,8\r\n"}));
}

TEST_F(KupacTest, SiftDownTakesTheRightChildWhenChildrenAreEqual) {
  Kupac k = ZeroFilled();
  // The state is set by hand, since insertions would not leave "Z" above a smaller "M".
  k.n = 3;
  k.Slot(1) = Elem("Z");
  k.Slot(2) = Elem("M");
  k.Slot(3) = Elem("M");
  EXPECT_EQ(k.KisebbGyerek(1), 3);
  k.Sullyeszt(1);
  EXPECT_EQ(Slots(k)[2], "Z");
  EXPECT_EQ(Slots(k)[1], "M");
  // "Z" went down to slot 3, so the second call is for 3; taking the left child would have traced
  // 3,2.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"n,i:3,1\r\n", "n,i:3,3\r\n"}));
}

TEST_F(KupacTest, SiftDownLeavesTextEqualToItsChild) {
  Kupac k = ZeroFilled();
  k.n = 2;
  k.Slot(1) = Elem("M");
  k.Slot(2) = Elem("M");
  k.Sullyeszt(1);
  // Swapping equal texts would not show in the slots, but it would have led to a second call and
  // the line "n,i:2,2".
  EXPECT_EQ(Trace(), std::vector<std::string>{"n,i:2,1\r\n"});
}

TEST_F(KupacTest, RangeChecksOfSiftUpAndSiftDown) {
  struct Case {
    std::int32_t n;
    std::int32_t i;
  };
  // The cases cover an empty heap, a position of zero, a negative one and one just above the
  // count. In the last, slot 4 is empty and sorts before "A", so without the check Emel would
  // carry it through slot 2 to slot 1.
  for (const Case c : {Case{0, 1}, Case{3, 0}, Case{3, -1}, Case{3, 4}}) {
    Kupac k = ZeroFilled();
    k.n = c.n;
    k.Slot(1) = Elem("B");
    k.Slot(2) = Elem("A");
    k.Emel(c.i);
    // HibasE also clears the flag, so the check after Sullyeszt sees only what that call set.
    EXPECT_TRUE(k.HibasE()) << "Emel " << c.n << "," << c.i;

    Recorder().Reset();
    k.Sullyeszt(c.i);
    EXPECT_TRUE(k.HibasE()) << "Sullyeszt " << c.n << "," << c.i;
    EXPECT_EQ(Trace(), std::vector<std::string>{"n,i:" + std::to_string(c.n) + "," + std::to_string(c.i) + "\r\n"})
        << "the trace line comes before the check";
    EXPECT_EQ(Slots(k)[0], "B") << "nothing moves";
  }
}

TEST_F(KupacTest, PositionsAndSwap) {
  EXPECT_EQ(Kupac::Bal(3), 6);
  EXPECT_EQ(Kupac::Jobb(3), 7);
  EXPECT_EQ(Kupac::Szulo(7), 3);
  // Integer division gives 0 for the top, which is no slot; Emel tests i > 1 before it reads the
  // parent.
  EXPECT_EQ(Kupac::Szulo(1), 0);
  Kupac k = Cbd();
  // Csere exchanges the texts and restores no order, so the largest text is now on top.
  k.Csere(1, 3);
  EXPECT_EQ(Slots(k)[0], "D");
  EXPECT_EQ(Slots(k)[2], "B");
  EXPECT_EQ(k.Elemszam(), 3);
}

TEST_F(KupacTest, OrderFollowsUnsignedBytes) {
  struct Case {
    const char* smaller;
    const char* larger;
  };
  for (const Case c : {Case{"A", "AB"}, Case{"Z", "a"}, Case{"~", "\x80"}, Case{"z", "\xA0"}, Case{"", "A"}}) {
    Kupac k = ZeroFilled();
    // The larger text goes in first, so the smaller one reaches the top only if the comparison
    // lets it climb from slot 2.
    k.Kupacba(Elem(c.larger));
    k.Kupacba(Elem(c.smaller));
    Elem top;
    k.Elso(top);
    EXPECT_EQ(top.view(), c.smaller) << c.smaller << " < " << c.larger;
  }
}

}  // namespace
