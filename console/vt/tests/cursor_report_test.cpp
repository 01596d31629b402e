// The reply to the start-up cursor query, as the key decoder reads it:
// taken once it is complete, wherever it stands among keys typed before it,
// and never a key itself.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/cursor.h"
#include "console/key_event.h"
#include "console/vt/key_decoder.h"

static void PrintTo(const Cursor& c, std::ostream* os) { *os << "(column " << c.column << ", row " << c.row << ")"; }
static void PrintTo(const KeyPress& key, std::ostream* os) {
  *os << (key.extended ? "ext " : "") << static_cast<int>(key.code);
}

namespace {

using namespace std::string_literals;

constexpr auto P = Plain;
constexpr auto X = Extended;

std::vector<KeyPress> Feed(KeyDecoder& decoder, const std::string& bytes) {
  std::vector<KeyPress> keys;
  for (const char byte : bytes) {
    decoder.Feed(static_cast<std::uint8_t>(byte));
    while (const std::optional<KeyPress> key = decoder.Take()) keys.push_back(*key);
  }
  return keys;
}

struct Case {
  const char* name;
  std::string bytes;  // what the terminal sent after the query
  std::optional<Cursor> report;
  std::vector<KeyPress> keys;  // the keys among them, in order
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"AmongKeys", "ab\x1b[12;34Rcd", Cursor{34, 12}, {P('a'), P('b'), P('c'), P('d')}},
      {"Alone", "\x1b[12;34R", Cursor{34, 12}, {}},
      {"AtTheFront", "\x1b[1;1Rxyz", Cursor{1, 1}, {P('x'), P('y'), P('z')}},
      {"AtTheBack", "q\r\x1b[24;80R", Cursor{80, 24}, {P('q'), P('\r')}},
      {"AfterAnArrowKey", "\x1b[A\x1b[3;7R\x1b[B", Cursor{7, 3}, {X(scan::Up), X(scan::Down)}},
      {"AfterALoneEsc", "\x1b\x1b[5;6R", Cursor{6, 5}, {P(0x1B)}},
      {"AfterCtrlDelete", "\x1b[M\x1b[5;6R", Cursor{6, 5}, {X(scan::Delete)}},
      {"FourDigits", "\x1b[9999;1000R", Cursor{1000, 9999}, {}},
      // The second row;col R is no key either: its row is not 1.
      {"OnlyTheFirst", "\x1b[1;2R-\x1b[3;4R", Cursor{2, 1}, {P('-')}},
      // Once the reply has come, 1;2 R is Shift+F3 again.
      {"ShiftF3AfterTheReply", "\x1b[7;9R\x1b[1;2R", Cursor{9, 7}, {X(scan::F1 + 2)}},
      {"FunctionKeyLookalikeStays", "\x1b[1;5P\x1b[2;9R", Cursor{9, 2}, {X(scan::F1)}},
      {"Empty", "", std::nullopt, {}},
      {"NoReport", "abc\x1b[A", std::nullopt, {P('a'), P('b'), P('c'), X(scan::Up)}},
      {"Incomplete", "\x1b[12;3", std::nullopt, {}},
      {"IncompleteAfterKeys", "k\x1b[12;", std::nullopt, {P('k')}},
      // Malformed replies are no report; an F3 spelling stays a key.
      {"NoColumn", "\x1b[12;R", std::nullopt, {X(scan::F1 + 2)}},
      {"NoRow", "\x1b[;5R", std::nullopt, {X(scan::F1 + 2)}},
      {"NoSemicolon", "\x1b[12R", std::nullopt, {X(scan::F1 + 2)}},
      {"OtherFinalByte", "\x1b[1;5A", std::nullopt, {X(scan::Up)}},
      {"NotAfterEsc", "[12;34R", std::nullopt, {P('['), P('1'), P('2'), P(';'), P('3'), P('4'), P('R')}},
  };
  return cases;
}

class CursorReports : public testing::TestWithParam<Case> {};

TEST_P(CursorReports, TakesOnlyTheReport) {
  const Case& c = GetParam();
  KeyDecoder decoder;
  decoder.ExpectCursorReport();
  EXPECT_EQ(Feed(decoder, c.bytes), c.keys);
  EXPECT_EQ(decoder.TakeCursorReport(), c.report);
  EXPECT_EQ(decoder.TakeCursorReport(), std::nullopt);  // taken once
}

INSTANTIATE_TEST_SUITE_P(AfterTheQuery, CursorReports, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CursorReport, SplitAcrossReads) {
  KeyDecoder decoder;
  decoder.ExpectCursorReport();
  EXPECT_EQ(Feed(decoder, "a\x1b[12;3"), std::vector<KeyPress>{P('a')});
  EXPECT_EQ(decoder.TakeCursorReport(), std::nullopt);
  EXPECT_EQ(Feed(decoder, "4Rb"), std::vector<KeyPress>{P('b')});
  EXPECT_EQ(decoder.TakeCursorReport(), (Cursor{34, 12}));
}

// While the reply is due, what is held may be its beginning (a slow link
// delivers it in pieces): the keyboard then holds it longer than the Esc
// delay. Anything that cannot begin a reply is held as usual.
TEST(CursorReport, WhatMayBeTheReplyWhileItIsDue) {
  struct Prefix {
    const char* bytes;
    bool mayBe;
  };
  const Prefix prefixes[] = {
      {"\x1b", true},          {"\x1b[", true},        {"\x1b[5", true},     {"\x1b[5;", true},
      {"\x1b[5;1", true},      {"\x1b[12;34", true},   {"\x1b[?", false},    {"\x1b[5;1;", false},
      {"\x1b[1 ", false},      {"\x1bO", false},       {"\x1b\x1b[", false}, {"\x1b]0;", false},
      {"", false},
  };
  for (const Prefix& prefix : prefixes) {
    KeyDecoder decoder;
    decoder.ExpectCursorReport();
    Feed(decoder, prefix.bytes);
    EXPECT_EQ(decoder.MayBeCursorReport(), prefix.mayBe) << testing::PrintToString(std::string(prefix.bytes));
    KeyDecoder unasked;
    Feed(unasked, prefix.bytes);
    EXPECT_FALSE(unasked.MayBeCursorReport()) << testing::PrintToString(std::string(prefix.bytes));
  }
  // Once the reply has come, nothing more is held for it.
  KeyDecoder decoder;
  decoder.ExpectCursorReport();
  Feed(decoder, "\x1b[5;1R\x1b[");
  EXPECT_FALSE(decoder.MayBeCursorReport());
}

// The reply in two pieces with a pause between (held, not expired): no key.
TEST(CursorReport, LateInPieces) {
  KeyDecoder decoder;
  decoder.ExpectCursorReport();
  EXPECT_EQ(Feed(decoder, "\x1b["), std::vector<KeyPress>{});
  EXPECT_TRUE(decoder.Holding());
  EXPECT_EQ(Feed(decoder, "5;1R"), std::vector<KeyPress>{});
  EXPECT_EQ(decoder.TakeCursorReport(), (Cursor{1, 5}));
}

TEST(CursorReport, NoneWithoutAQuery) {
  KeyDecoder decoder;
  EXPECT_EQ(Feed(decoder, "\x1b[12;34R\x1b[1;2R"), std::vector<KeyPress>{X(scan::F1 + 2)});
  EXPECT_EQ(decoder.TakeCursorReport(), std::nullopt);
}

// The reply comes behind whatever was typed before the program started,
// however much: read without any key taken meanwhile (as the keyboard reads
// while it awaits the reply), every key is kept in order, and the reply
// after them is taken.
TEST(CursorReport, BehindManyKeysTypedAhead) {
  const std::string typed = "x\x1b[Ay\r\x1bOP\xC3\xA1";  // x, Up, y, Enter, F1, á
  const std::vector<KeyPress> keys = {P('x'), X(scan::Up), P('y'), P('\r'), X(scan::F1), P(0xA0)};
  const std::size_t rounds = 500;  // 3000 keys, 7000 bytes
  KeyDecoder decoder;
  decoder.ExpectCursorReport();
  for (std::size_t round = 0; round < rounds; ++round) {
    for (const char byte : typed) decoder.Feed(static_cast<std::uint8_t>(byte));
  }
  ASSERT_FALSE(decoder.Full());
  for (const char byte : "\x1b[24;16R"s) decoder.Feed(static_cast<std::uint8_t>(byte));
  EXPECT_EQ(decoder.TakeCursorReport(), (Cursor{16, 24}));
  for (std::size_t round = 0; round < rounds; ++round) {
    for (const KeyPress& key : keys) ASSERT_EQ(decoder.Take(), key) << "round " << round;
  }
  EXPECT_EQ(decoder.Take(), std::nullopt);
}

// Keys are kept while the reply is awaited; when there is no room for the
// keys one more byte may finish, the reader must stop.
TEST(CursorReport, FullOnceKeysFillTheQueue) {
  KeyDecoder decoder;
  decoder.ExpectCursorReport();
  std::size_t fed = 0;
  while (!decoder.Full()) {
    decoder.Feed('k');
    ++fed;
  }
  EXPECT_GE(fed, 4U);
  for (std::size_t i = 0; i < fed; ++i) EXPECT_EQ(decoder.Take(), P('k'));
  EXPECT_FALSE(decoder.Full());
  EXPECT_EQ(Feed(decoder, "\x1b[3;4R"), std::vector<KeyPress>{});
  EXPECT_EQ(decoder.TakeCursorReport(), (Cursor{4, 3}));
}

}  // namespace
