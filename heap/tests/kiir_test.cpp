/*
 * Draws snapshots of small heaps on a recording console and compares the exact bytes written. A
 * snapshot ends by waiting for a key, so the fixture empties the recorder and queues one key
 * first. A test that resets the recorder again has to queue the key again before it draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heap/kupac.h"
#include "tests/recording_platform.h"

namespace {

const std::string Frame(79, '*');

class KiirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder().Reset();
    Recorder().keys.push_back(KeyPress{false, 'x'});
  }
};

TEST_F(KiirTest, DrawsThirteenLinesThenWaitsForAKey) {
  Kupac k{};
  for (const char* t : {"C", "B", "D"}) k.Kupacba(Elem(t));
  std::size_t drawnAtWait = 0;
  // Notes how many statements exist when the key wait begins; an equal count at the end shows that
  // nothing was drawn after it.
  Recorder().onKeyWait = [&] { drawnAtWait = Recorder().statements.size(); };

  k.Kiir(Elem("e:=k.Elso -- ut\xA0n"));

  // The title has 17 bytes, so it is right-aligned to width 40 + 17 / 2 = 48, which leaves 31
  // blanks.
  const std::string expected = Frame + "\r\n" + std::string(31, ' ') + "e:=k.Elso -- ut\xA0n\r\n" +
                               "Elemsz\xA0m:3,  hib\xA0s-e:Nem\r\n" +
                               "1.:B\r\n2.:C\r\n3.:D\r\n4.:\r\n5.:\r\n6.:\r\n7.:\r\n8.:\r\n9.:\r\n" + Frame + "\r\n";
  EXPECT_EQ(Recorder().Output(), expected);
  EXPECT_EQ(Recorder().reads, 1);
  EXPECT_EQ(drawnAtWait, Recorder().statements.size()) << "every line is drawn before the wait";
  EXPECT_TRUE(Recorder().keys.empty()) << "one key consumed";
}

TEST_F(KiirTest, EachLineIsItsOwnStatementAndSlotLinesAreTwo) {
  Kupac k{};
  k.Kupacba(Elem("Q"));
  k.Kiir(Elem("m"));
  const std::vector<std::string>& s = Recorder().statements;
  // Two frames, the title and the status line make 4 statements, and nine slots at two each make
  // 18: 22 in all. Slot s starts at index 3 + 2 * (s - 1), so slot 9 is at 19.
  ASSERT_EQ(s.size(), 4U + 2U * MaxElem);
  EXPECT_EQ(s[0], Frame + "\r\n");
  EXPECT_EQ(s[1], std::string(39, ' ') + "m\r\n");
  EXPECT_EQ(s[2], "Elemsz\xA0m:1,  hib\xA0s-e:Nem\r\n");
  EXPECT_EQ(s[3], "1.:");
  EXPECT_EQ(s[4], "Q\r\n");
  EXPECT_EQ(s[19], "9.:");
  EXPECT_EQ(s[20], "\r\n");
  EXPECT_EQ(s[21], Frame + "\r\n");
}

TEST_F(KiirTest, TitleIsCentredByItsLengthInBytes) {
  struct Case {
    std::size_t length;
    std::size_t blanks;
  };
  // The halving drops the remainder: length 78 gives width 79 and one blank, length 79 also gives
  // 79 and none. Beyond that the width is smaller than the text, which is still written whole.
  for (const Case c : {Case{0, 40}, Case{1, 39}, Case{14, 33}, Case{17, 31}, Case{26, 27}, Case{32, 24},
                       Case{38, 21}, Case{78, 1}, Case{79, 0}, Case{200, 0}, Case{255, 0}}) {
    Recorder().Reset();
    Recorder().keys.push_back(KeyPress{false, 'x'});
    const Kupac k{};
    const std::string message(c.length, 'm');
    k.Kiir(Elem(message));
    EXPECT_EQ(Recorder().statements.at(1), std::string(c.blanks, ' ') + message + "\r\n") << "length " << c.length;
  }
}

TEST_F(KiirTest, ShowsTheFlagWithoutClearingItAndKeepsStaleSlots) {
  Kupac k{};
  k.Kupacba(Elem("A"));
  k.Kupacba(Elem("B"));
  Elem holder;
  k.Kupacbol(holder);
  k.Kupacbol(holder);
  k.Kupacbol(holder);  // fails on the empty heap
  // The first removal wrote a trace line; dropping it makes index 0 the frame again.
  Recorder().Reset();
  Recorder().keys.push_back(KeyPress{false, 'x'});

  k.Kiir(Elem(""));

  EXPECT_EQ(Recorder().statements.at(2), "Elemsz\xA0m:0,  hib\xA0s-e:Igen\r\n");
  EXPECT_EQ(Recorder().statements.at(4), "B\r\n") << "slot 1 keeps its stale text";
  EXPECT_EQ(Recorder().statements.at(6), "B\r\n") << "slot 2 keeps its stale text";
  EXPECT_TRUE(k.hiba);
  EXPECT_EQ(k.n, 0);
}

}  // namespace
