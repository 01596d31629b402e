// The whole script's bytes, against a transcript written out by hand.

#include "demo/script.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/recording_platform.h"

namespace {

struct Snapshot {
  const char* printedBefore;  // output between the previous key wait and this snapshot
  const char* message;
  int blanks;  // before the message
  int n;
  bool hiba;
  std::array<const char*, 3> slots;  // slots 4 to 9 stay empty all run
};

// clang-format off
const std::array<Snapshot, 15> Lesson = {{
  {"",                                            "k.Ures -- ut\xA0n",                               33, 0, false, {"", "", ""}},
  {"\r\ne:\"\"\r\n",                              "e:=k.Elso -- ut\xA0n => hib\xA0s",                27, 0, true,  {"", "", ""}},
  {"\r\nk.HibasE:TRUE\r\n",                       "k.HibasE -- ut\xA0n => nem hib\xA0s",             25, 0, false, {"", "", ""}},
  {"",                                            "e:='C'; k.Kupacba(e) -- ut\xA0n => 1 elem",       21, 1, false, {"C", "", ""}},
  {"\r\ne:\"C\"\r\n",                             "e:=k.Elso -- ut\xA0n",                            31, 1, false, {"C", "", ""}},
  {"",                                            "e:='B'; k.Kupacba(e) -- ut\xA0n => 2 elem",       21, 2, false, {"B", "C", ""}},
  {"\r\ne:\"B\"\r\n",                             "e:=k.Elso -- ut\xA0n",                            31, 2, false, {"B", "C", ""}},
  {"",                                            "e:='D'; k.Kupacba(e) -- ut\xA0n => 3 elem",       21, 3, false, {"B", "C", "D"}},
  {"\r\ne:\"B\"\r\n",                             "e:=k.Elso -- ut\xA0n",                            31, 3, false, {"B", "C", "D"}},
  {"n,i:2,1\r\nn,i:2,2\r\n\r\ne:\"B\"\r\n",       "e:=k.Kupacbol -- ut\xA0n => 2 elem",              24, 2, false, {"C", "D", "D"}},
  {"\r\ne:\"C\"\r\n",                             "e:=k.Elso -- ut\xA0n",                            31, 2, false, {"C", "D", "D"}},
  {"n,i:1,1\r\n\r\ne:\"C\"\r\n",                  "e:=k.Kupacbol -- ut\xA0n => 1 elem",              24, 1, false, {"D", "D", "D"}},
  {"\r\ne:\"D\"\r\n",                             "e:=k.Elso -- ut\xA0n",                            31, 1, false, {"D", "D", "D"}},
  {"\r\ne:\"D\"\r\n",                             "e:=k.Kupacbol -- ut\xA0n => ki\x81r\x81lt",       24, 0, false, {"D", "D", "D"}},
  {"\r\ne:\"D\"\r\n",                             "e:=k.Kupacbol -- ut\xA0n => hib\xA0s",            25, 0, true,  {"D", "D", "D"}},
}};
// clang-format on

std::string Drawn(const Snapshot& s) {
  const std::string frame = std::string(79, '*') + "\r\n";
  std::string text = s.printedBefore + frame + std::string(static_cast<std::size_t>(s.blanks), ' ') + s.message +
                     "\r\n" + "Elemsz\xA0m:" + std::to_string(s.n) + ",  hib\xA0s-e:" + (s.hiba ? "Igen" : "Nem") +
                     "\r\n";
  for (int slot = 1; slot <= 9; ++slot) {
    text += std::to_string(slot) + ".:" + (slot <= 3 ? s.slots[static_cast<std::size_t>(slot - 1)] : "") + "\r\n";
  }
  return text + frame;
}

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder().Reset();
    Recorder().onKeyWait = [this] { atWait.push_back(Recorder().Output()); };
  }
  std::vector<std::string> atWait;  // everything on the screen at each key wait that reads input
};

TEST_F(ScriptTest, PlainKeysStepThroughFifteenSnapshots) {
  for (int i = 0; i < 15; ++i) Recorder().keys.push_back(KeyPress{false, ' '});
  RunScript();

  ASSERT_EQ(atWait.size(), 15U);
  std::string transcript;
  for (std::size_t k = 0; k < Lesson.size(); ++k) {
    transcript += Drawn(Lesson[k]);
    EXPECT_EQ(atWait[k], transcript) << "at key wait " << k + 1;
  }
  EXPECT_EQ(Recorder().Output(), transcript) << "nothing after the last wait";
  EXPECT_TRUE(Recorder().keys.empty());
}

TEST_F(ScriptTest, ExtendedKeysEndTwoWaitsEachAndChangeNoOutput) {
  // Seven arrows and a letter: nothing is left pending for the next test.
  for (int i = 0; i < 7; ++i) Recorder().keys.push_back(KeyPress{true, 0x48});
  Recorder().keys.push_back(KeyPress{false, 'x'});
  RunScript();

  EXPECT_EQ(Recorder().reads, 8) << "seven arrow presses and a letter end fifteen waits";
  EXPECT_TRUE(Recorder().keys.empty());
  std::string transcript;
  for (const Snapshot& s : Lesson) transcript += Drawn(s);
  EXPECT_EQ(Recorder().Output(), transcript);
}

TEST_F(ScriptTest, WithoutAKeyboardTheRunEndsAtOnce) {
  RunScript();
  EXPECT_EQ(Recorder().reads, 15);
  std::string transcript;
  for (const Snapshot& s : Lesson) transcript += Drawn(s);
  EXPECT_EQ(Recorder().Output(), transcript);
}

TEST_F(ScriptTest, ValueLinesAreTwoStatementsAndTheFlagLineOne) {
  for (int i = 0; i < 15; ++i) Recorder().keys.push_back(KeyPress{false, ' '});
  RunScript();
  const std::vector<std::string>& s = Recorder().statements;
  // Snapshot 1 is 22 statements; step 2's value line follows it.
  ASSERT_GT(s.size(), 47U);
  EXPECT_EQ(s[22], "\r\ne:");
  EXPECT_EQ(s[23], "\"\"\r\n");
  EXPECT_EQ(s[23 + 23], "\r\nk.HibasE:TRUE\r\n");
}

}  // namespace
