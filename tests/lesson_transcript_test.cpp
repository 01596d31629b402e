// Reading the hand-written lesson: screen lines become code page 852 bytes
// with CR LF, waits take what was written so far, anything else is refused.

#include "tests/lesson_transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LessonTranscript, HungarianLettersBecomeCodePage852Bytes) {
  // A hex escape runs on as long as hex digits follow; these literals work because n, r and l are
  // not hex digits.
  EXPECT_EQ(Cp852FromHungarianUtf8("után kiürült"), "ut\xA0n ki\x81r\x81lt");
  EXPECT_EQ(Cp852FromHungarianUtf8("áéíóöőúüű"), "\xA0\x82\xA1\xA2\x94\x8B\xA3\x81\xFB");
  EXPECT_EQ(Cp852FromHungarianUtf8("ÁÉÍÓÖŐÚÜŰ"), "\xB5\x90\xD6\xE0\x99\x8A\xE9\x9A\xEB");
  EXPECT_EQ(Cp852FromHungarianUtf8(" ~*:\"'"), " ~*:\"'");
  EXPECT_EQ(Cp852FromHungarianUtf8(""), "");
}

TEST(LessonTranscript, OtherCharactersAreRefused) {
  // The first two are valid UTF-8 outside the table, the third is a lead byte with nothing after
  // it, and the last puts a stray continuation byte after good ASCII.
  for (const char* text : {"ä", "€", "\xC3", "a\xA0"}) {
    EXPECT_THROW(static_cast<void>(Cp852FromHungarianUtf8(text)), TranscriptError) << text;
  }
}

struct ReadCase {
  const char* name;
  const char* file;
  std::vector<std::string> waits;
};

TEST(LessonTranscript, ScreenLinesEndWithCrLfAndEachWaitSeesAllWrittenBefore) {
  // Only a wait stores a snapshot, so text after the last one leaves no trace in the result. The
  // second case also covers a file whose final line has no newline.
  const std::vector<ReadCase> cases = {
      {"one line", "|abc\n= wait 1\n", {"abc\r\n"}},
      {"empty and blank-led lines", "|\n|  x\n= wait 1", {"\r\n  x\r\n"}},
      {"comments and blank lines", "# step 1\n\n|a\n# note\n= wait 1\n\n|b\n= wait 2\n", {"a\r\n", "a\r\nb\r\n"}},
      {"a wait with nothing new", "|a\n= wait 1\n= wait 2\n", {"a\r\n", "a\r\n"}},
      {"letters", "|hibás-e:Nem\n= wait 1\n", {"hib\xA0s-e:Nem\r\n"}},
      {"lines after the last wait", "|a\n= wait 1\n|b\n", {"a\r\n"}},
      {"nothing", "", {}},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(BytesAtEachWait(c.file), c.waits) << c.name;
}

TEST(LessonTranscript, MalformedFilesAreRefused) {
  // In order: no line marker, numbering that starts at 2, a repeated number, no space after the
  // equals sign, a character trailing the number, and a letter outside the table.
  for (const char* file : {"abc\n= wait 1\n", "|a\n= wait 2\n", "|a\n= wait 1\n= wait 1\n", "|a\n=wait 1\n",
                           "|a\n= wait 1x\n", "|ä\n= wait 1\n"}) {
    EXPECT_THROW(static_cast<void>(BytesAtEachWait(file)), TranscriptError) << file;
  }
}

TEST(LessonTranscript, TheLessonHasFifteenWaitsEachAddingToTheLast) {
  const std::vector<std::string>& waits = LessonBytesAtEachWait();
  // Must be an ASSERT: going on with an empty vector would make back() below undefined.
  ASSERT_EQ(waits.size(), 15U);
  for (std::size_t k = 1; k < waits.size(); ++k) {
    // The strict size check rules out a wait that adds nothing, which starts_with alone would
    // accept.
    EXPECT_GT(waits[k].size(), waits[k - 1].size()) << "wait " << k + 1;
    EXPECT_TRUE(waits[k].starts_with(waits[k - 1])) << "wait " << k + 1;
  }
  EXPECT_TRUE(waits.back().ends_with(std::string(79, '*') + "\r\n"));
}

}  // namespace
