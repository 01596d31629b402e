// The whole script's bytes, against the lesson written out by hand
// (tests/lesson_transcript.txt).

#include "demo/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lesson_transcript.h"
#include "tests/recording_platform.h"

namespace {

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

  const std::vector<std::string>& lesson = LessonBytesAtEachWait();
  ASSERT_EQ(lesson.size(), 15U);
  ASSERT_EQ(atWait.size(), 15U);
  for (std::size_t k = 0; k < lesson.size(); ++k) EXPECT_EQ(atWait[k], lesson[k]) << "at key wait " << k + 1;
  EXPECT_EQ(Recorder().Output(), lesson.back()) << "nothing after the last wait";
  EXPECT_TRUE(Recorder().keys.empty());
}

TEST_F(ScriptTest, ExtendedKeysEndTwoWaitsEachAndChangeNoOutput) {
  // Seven arrows and a letter: nothing is left pending for the next test.
  for (int i = 0; i < 7; ++i) Recorder().keys.push_back(KeyPress{true, 0x48});
  Recorder().keys.push_back(KeyPress{false, 'x'});
  RunScript();

  EXPECT_EQ(Recorder().reads, 8) << "seven arrow presses and a letter end fifteen waits";
  EXPECT_TRUE(Recorder().keys.empty());
  EXPECT_EQ(Recorder().Output(), LessonBytesAtEachWait().back());
}

TEST_F(ScriptTest, WithoutAKeyboardTheRunEndsAtOnce) {
  RunScript();
  EXPECT_EQ(Recorder().reads, 15);
  EXPECT_EQ(Recorder().Output(), LessonBytesAtEachWait().back());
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
