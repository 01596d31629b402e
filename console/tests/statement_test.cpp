/*
 * Checks which bytes a Statement hands to its DrawTarget, and in how many pieces. Items appended
 * with Text, Integer, Char and Boolean must stay undrawn until EndWrite or EndLine, which then
 * hands them over. A table of cases covers the format of single items through one parameterised
 * test. The separate tests after it cover reuse of one Statement, output at and beyond Capacity,
 * and FormatInteger by itself. RecordingTarget stands in for the terminal and keeps the draws
 * apart, so a test can check their number as well as their bytes.
 */
#include "console/statement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Keeps every piece a statement hands over, in order.
class RecordingTarget final : public DrawTarget {
 public:
  // Copies the bytes, since a span owns nothing and the statement may reuse its storage after the
  // call. Each call becomes one entry, so even an empty draw would show up in the count.
  void Draw(std::span<const std::uint8_t> bytes) noexcept override { draws.emplace_back(bytes.begin(), bytes.end()); }

  // Joins the pieces for tests where the bytes matter but the places they were split at do not.
  [[nodiscard]] std::string All() const {
    std::string all;
    for (const std::string& piece : draws) all += piece;
    return all;
  }

  std::vector<std::string> draws;
};

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// Its magnitude, 2147483648, does not fit in an int32_t, so code that simply negates a negative
// value would overflow here.
constexpr std::int32_t MinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MaxInt = std::numeric_limits<std::int32_t>::max();

// A 14-byte text with code page 852 letters (0xA0 is á).
const std::string Text14 = "Kupac \xA0llapota";

enum class End { Write, Line };

// One row of the table. The items function only appends: the test body ends the statement itself
// and expects a single draw, so a row must not end it, nor exceed Statement::Capacity.
struct Case {
  const char* name;
  std::function<void(Statement&)> items;
  End end;
  // Being a std::string it can hold a NUL, but a plain literal converts only up to its first NUL.
  // Rows with a NUL therefore build the value with the s suffix or a count.
  std::string expected;
  // GoogleTest finds this by argument lookup and prints the row's name in place of a dump of the
  // object.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// A width is a minimum: shorter items get blanks on the left and longer ones are never cut. Text14
// in a field of 47 gets 47 - 14 = 33 blanks, while widths of 14, 13, 0 or below zero add none.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // Texts and their fields.
      {"TextWiderField", [](Statement& s) { s.Text(47, Text14); }, End::Write, Blanks(33) + Text14},
      {"TextFieldOneWider", [](Statement& s) { s.Text(15, Text14); }, End::Write, " " + Text14},
      {"TextEqualWidth", [](Statement& s) { s.Text(14, Text14); }, End::Write, Text14},
      {"TextSmallerWidth", [](Statement& s) { s.Text(13, Text14); }, End::Write, Text14},
      {"TextZeroWidth", [](Statement& s) { s.Text(0, Text14); }, End::Write, Text14},
      {"TextNegativeWidth", [](Statement& s) { s.Text(-20, Text14); }, End::Write, Text14},
      {"TextMostNegativeWidth", [](Statement& s) { s.Text(MinInt, Text14); }, End::Write, Text14},
      {"EmptyTextWidthThree", [](Statement& s) { s.Text(3, ""); }, End::Write, "   "},
      {"ControlBytesPassUnchanged", [](Statement& s) { s.Text(0, "a\r\nb\x07\b\x1b[2J\x7F\xFF"s + '\0'); },
       End::Write, "a\r\nb\x07\b\x1b[2J\x7F\xFF"s + '\0'},
      // Integers.
      {"IntegerZero", [](Statement& s) { s.Integer(0, 0); }, End::Write, "0"},
      {"IntegerNegative", [](Statement& s) { s.Integer(0, -5); }, End::Write, "\x2D\x35"},
      {"IntegerNoLeadingZeros", [](Statement& s) { s.Integer(0, 1000); }, End::Write, "1000"},
      {"IntegerMostNegative", [](Statement& s) { s.Integer(0, MinInt); }, End::Write, "-2147483648"},
      {"IntegerMostPositive", [](Statement& s) { s.Integer(0, MaxInt); }, End::Write, "2147483647"},
      {"IntegerMinusOne", [](Statement& s) { s.Integer(0, -1); }, End::Write, "-1"},
      {"IntegerFieldCountsSign", [](Statement& s) { s.Integer(4, -5); }, End::Write, "  -5"},
      {"IntegerFieldEqualLength", [](Statement& s) { s.Integer(2, -5); }, End::Write, "-5"},
      {"IntegerNeverCut", [](Statement& s) { s.Integer(3, MinInt); }, End::Write, "-2147483648"},
      {"IntegerZeroInField", [](Statement& s) { s.Integer(3, 0); }, End::Write, "  0"},
      // Characters.
      {"CharQuote", [](Statement& s) { s.Char(0, '\x22'); }, End::Write, "\x22"},
      {"CharInFieldOfThree", [](Statement& s) { s.Char(3, 'x'); }, End::Write, "  x"},
      {"CharCodePageByte", [](Statement& s) { s.Char(2, '\xA0'); }, End::Write, " \xA0"},
      {"CharNul", [](Statement& s) { s.Char(0, '\0'); }, End::Write, std::string(1, '\0')},
      {"CharNegativeWidth", [](Statement& s) { s.Char(-3, 'q'); }, End::Write, "q"},
      // Booleans.
      {"BooleanTwoIsTrue", [](Statement& s) { s.Boolean(0, 2); }, End::Write, "TRUE"},
      {"BooleanOneIsTrue", [](Statement& s) { s.Boolean(0, 1); }, End::Write, "TRUE"},
      {"BooleanHighByteIsTrue", [](Statement& s) { s.Boolean(0, 0xFF); }, End::Write, "TRUE"},
      {"BooleanZeroIsFalse", [](Statement& s) { s.Boolean(0, 0); }, End::Write, "FALSE"},
      {"BooleanTrueInField", [](Statement& s) { s.Boolean(6, 1); }, End::Write, "  TRUE"},
      {"BooleanFalseInField", [](Statement& s) { s.Boolean(6, 0); }, End::Write, " FALSE"},
      {"BooleanFalseEqualWidth", [](Statement& s) { s.Boolean(5, 0); }, End::Write, "FALSE"},
      {"BooleanTrueSmallerWidth", [](Statement& s) { s.Boolean(2, 7); }, End::Write, "TRUE"},
      // Statement ends and several items in one statement.
      {"EndLineAddsCrLf", [](Statement& s) { s.Text(0, "ab"); }, End::Line, "ab\r\n"},
      {"EndWriteAddsNothing", [](Statement& s) { s.Text(0, "ab"); }, End::Write, "ab"},
      {"EndLineAlone", [](Statement&) {}, End::Line, "\r\n"},
      {"ItemsInOrder",
       [](Statement& s) {
         s.Text(0, "n=");
         s.Integer(3, 2);
         s.Char(0, ' ');
         s.Boolean(0, 0);
         // An empty text still fills its field, which gives the two blanks before the line end.
         // The whole row is 2 + 3 + 1 + 5 + 2 bytes and then CR LF, 15 in all.
         s.Text(2, "");
       },
       End::Line, "n=  2 FALSE  \r\n"},
  };
  return cases;
}

class StatementFormats : public testing::TestWithParam<Case> {};

TEST_P(StatementFormats, DrawsExactBytesOnceAtTheEnd) {
  const Case& c = GetParam();
  RecordingTarget target;
  Statement statement(target);
  c.items(statement);
  // Must come before the end call, as afterwards a draw made too early could not be told from the
  // proper one.
  EXPECT_TRUE(target.draws.empty()) << "drawn before the statement ended";
  if (c.end == End::Line) {
    statement.EndLine();
  } else {
    statement.EndWrite();
  }
  // ASSERT rather than EXPECT, because the next line reads draws[0], which must exist.
  ASSERT_EQ(target.draws.size(), 1U);
  EXPECT_EQ(target.draws[0], c.expected);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so the
// same holds for the name of every row.
INSTANTIATE_TEST_SUITE_P(Items, StatementFormats, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Compares the joined bytes and not the number of draws, so no draw at all and one empty draw both
// pass.
TEST(Statement, EmptyStatementDrawsNothing) {
  RecordingTarget target;
  Statement statement(target);
  statement.Text(0, "");
  statement.EndWrite();
  EXPECT_EQ(target.All(), "");
}

TEST(Statement, EachStatementStartsEmpty) {
  RecordingTarget target;
  Statement statement(target);
  statement.Text(0, "first");
  statement.EndLine();
  statement.Integer(2, 7);
  statement.EndWrite();
  statement.Boolean(0, 1);
  statement.EndLine();
  // Comparing the whole vector also proves that each end made exactly one draw and carried nothing
  // over from the statement before.
  EXPECT_EQ(target.draws, (std::vector<std::string>{"first\r\n", " 7", "TRUE\r\n"}));
}

TEST(Statement, LongestTextPassesWhole) {
  std::string text;
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
  // The text gets 255 bytes, so a field of 300 leaves 45 blanks.
  for (int byte = 1; byte <= 255; ++byte) text += static_cast<char>(byte);
  RecordingTarget target;
  Statement statement(target);
  statement.Text(300, text);
  statement.EndLine();
  ASSERT_EQ(target.draws.size(), 1U);
  EXPECT_EQ(target.draws[0], Blanks(45) + text + "\r\n");
}

// The boundary case: a full buffer must neither be split nor be followed by an empty second piece.
TEST(Statement, StatementOfExactlyCapacityIsOneDraw) {
  RecordingTarget target;
  Statement statement(target);
  statement.Text(static_cast<std::int32_t>(Statement::Capacity), "ab");
  statement.EndWrite();
  ASSERT_EQ(target.draws.size(), 1U);
  EXPECT_EQ(target.draws[0], Blanks(Statement::Capacity - 2) + "ab");
}

TEST(Statement, HugeWidthIsDrawnInPiecesThatAddUp) {
  RecordingTarget target;
  Statement statement(target);
  statement.Text(0, "<");
  statement.Text(100000, "xyz");
  statement.Integer(0, -5);
  statement.EndLine();
  // The field of 100000 holds 99997 blanks and the three letters. With "<", "-5" and CR LF the
  // total is 100005 bytes.
  const std::string expected = "<" + Blanks(99997) + "xyz-5\r\n";
  EXPECT_EQ(target.All(), expected);
  ASSERT_GT(target.draws.size(), 1U);
  for (std::size_t i = 0; i < target.draws.size(); ++i) {
    // Every piece but the last is full; none is empty.
    if (i + 1 < target.draws.size()) {
      EXPECT_EQ(target.draws[i].size(), Statement::Capacity) << "piece " << i;
    } else {
      EXPECT_GE(target.draws[i].size(), 1U);
      EXPECT_LE(target.draws[i].size(), Statement::Capacity);
    }
  }
  // The statement after it starts empty.
  target.draws.clear();
  statement.Char(0, 'z');
  statement.EndWrite();
  EXPECT_EQ(target.draws, std::vector<std::string>{"z"});
}

TEST(FormatInteger, DecimalForms) {
  const struct {
    std::int32_t value;
    const char* text;
  } cases[] = {{0, "0"},          {7, "7"},          {-7, "-7"},          {10, "10"},
               {-10, "-10"},      {99, "99"},        {100, "100"},        {1234567890, "1234567890"},
               {MaxInt, "2147483647"}, {MinInt, "-2147483648"}, {MinInt + 1, "-2147483647"}};
  // The view is compared in the same expression that creates the result, so the temporary is still
  // alive. MinInt + 1 is the lowest value whose magnitude still fits.
  for (const auto& c : cases) EXPECT_EQ(FormatInteger(c.value).view(), c.text) << c.value;
}

}  // namespace
