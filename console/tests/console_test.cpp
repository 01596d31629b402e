#include "console/console.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/key_event.h"
#include "tests/recording_platform.h"

namespace {


class Console : public testing::Test {
 protected:
  void SetUp() override {
    // The console's statement and key state last the whole run: close any
    // statement and drop any pending code an earlier test left behind.
    EndWrite();
    // A GetKey that delivers a leftover code reads nothing, so the loop goes on until one does
    // read, which shows that nothing was pending. The reset after it clears that read from the
    // count.
    Recorder().Reset();
    while (Recorder().reads == 0) GetKey();
    Recorder().Reset();
  }
};

TEST_F(Console, StatementReachesThePlatformOnlyAtEndLine) {
  WriteText(0, "n: ");
  WriteInteger(0, 2);
  // Width 2 puts one blank before the single byte, and width 6 puts one before FALSE.
  WriteChar(2, '\xA0');
  WriteBoolean(6, 0);
  EXPECT_TRUE(Recorder().statements.empty());
  EndLine();
  EXPECT_EQ(Recorder().statements, std::vector<std::string>{"n: 2 \xA0 FALSE\r\n"});
}

TEST_F(Console, EachStatementIsOneDraw) {
  WriteText(5, "ab");
  EXPECT_TRUE(Recorder().statements.empty());
  EndWrite();
  // Written as a subtraction because 2147483648 doesn't fit in an int.
  WriteInteger(0, -2147483647 - 1);
  WriteText(0, "");
  EXPECT_EQ(Recorder().statements.size(), 1U);
  EndLine();
  // With nothing appended since the last end, this still draws a CR LF of its own.
  EndLine();
  EXPECT_EQ(Recorder().statements, (std::vector<std::string>{"   ab", "-2147483648\r\n", "\r\n"}));
}

TEST_F(Console, OutputIsDrawnBeforeTheKeyWait) {
  std::string seen;
  Recorder().keys = {Plain(' ')};
  Recorder().onKeyWait = [&seen] { seen = Recorder().Output(); };
  WriteText(0, "Kiir");
  EndLine();
  WriteText(0, "> ");
  EndWrite();
  EXPECT_EQ(GetKey(), ' ');
  EXPECT_EQ(seen, "Kiir\r\n> ");
}

TEST_F(Console, PlainKeyEndsOneWait) {
  Recorder().keys = {Plain('a')};
  EXPECT_EQ(GetKey(), 'a');
  EXPECT_EQ(Recorder().reads, 1);
  EXPECT_TRUE(Recorder().keys.empty());
}

TEST_F(Console, ExtendedKeyEndsTwoWaitsReadingOnce) {
  Recorder().keys = {Extended(scan::Right)};
  EXPECT_EQ(GetKey(), 0);
  EXPECT_EQ(Recorder().reads, 1);
  EXPECT_EQ(GetKey(), scan::Right);
  EXPECT_EQ(Recorder().reads, 1);  // the second wait read no input
}

TEST_F(Console, SecondCodeWaitsAcrossStatements) {
  Recorder().keys = {Extended(scan::F1), Plain('q')};
  EXPECT_EQ(GetKey(), 0);
  WriteText(0, "next snapshot");
  EndLine();
  EXPECT_EQ(GetKey(), scan::F1);
  EXPECT_EQ(Recorder().reads, 1);
  EXPECT_EQ(GetKey(), 'q');
  EXPECT_EQ(Recorder().reads, 2);
}

TEST_F(Console, KeysQueuedBeforeTheWaitsAreUsedInOrder) {
  Recorder().keys = {Plain('1'), Extended(scan::Up), Plain('\r'), Extended(scan::F12), Plain(0x1B)};
  std::vector<int> codes;
  // Five keys take seven waits, as the two extended ones end two each.
  for (int i = 0; i < 7; ++i) codes.push_back(GetKey());
  EXPECT_EQ(codes, (std::vector<int>{'1', 0, scan::Up, '\r', 0, scan::F12, 0x1B}));
  EXPECT_EQ(Recorder().reads, 5);
  EXPECT_TRUE(Recorder().keys.empty());
}

TEST_F(Console, NoKeyboardEndsEachWaitAtOnce) {
  EXPECT_EQ(GetKey(), 0);
  EXPECT_EQ(GetKey(), 0);
  // A read without a key leaves nothing pending, so the second wait reads again.
  EXPECT_EQ(Recorder().reads, 2);
}

TEST_F(Console, KeyboardGoneAfterAnExtendedKeyStillDeliversItsCode) {
  Recorder().keys = {Extended(scan::PageDown)};
  EXPECT_EQ(GetKey(), 0);
  EXPECT_EQ(GetKey(), scan::PageDown);
  EXPECT_EQ(GetKey(), 0);
  EXPECT_EQ(Recorder().reads, 2);
}

// A wait that returns 0 has three causes, which a caller that reads its
// own keys tells apart: a key whose code is 0, an extended key (its second
// code pending), no keyboard.
TEST_F(Console, AWaitThatReturnsZeroSaysWhy) {
  Recorder().keys = {Plain(0), Extended(scan::Up)};
  EXPECT_EQ(GetKey(), 0);
  EXPECT_FALSE(NoKeyboard());
  EXPECT_FALSE(KeyPending());
  EXPECT_EQ(GetKey(), 0);
  EXPECT_FALSE(NoKeyboard());
  EXPECT_TRUE(KeyPending());
  EXPECT_EQ(GetKey(), scan::Up);
  EXPECT_FALSE(KeyPending());
  EXPECT_EQ(GetKey(), 0);
  EXPECT_TRUE(NoKeyboard());
  EXPECT_FALSE(KeyPending());
  EXPECT_EQ(Recorder().reads, 3);
  // It tells of the last wait that read input.
  Recorder().keys = {Plain('k')};
  EXPECT_EQ(GetKey(), 'k');
  EXPECT_FALSE(NoKeyboard());
}

}  // namespace
