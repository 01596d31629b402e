/*
 * Checks how a text is cut to fit its inline array and how two texts are ordered.
 */
#include "heap/elem.h"

#include <gtest/gtest.h>

#include <string>

TEST(ElemTest, LongerTextKeepsItsFirst255Bytes) {
  const std::string long_text(300, 'x');
  const Elem e(long_text);
  EXPECT_EQ(e.length, 255);
  EXPECT_EQ(e.view(), long_text.substr(0, 255));
  EXPECT_EQ(Elem(std::string(255, 'y')).view().size(), 255U);
}

TEST(ElemTest, ComparesUnsignedBytesWithPrefixSmaller) {
  EXPECT_LT(Compare(Elem("A"), Elem("AB")), 0);
  EXPECT_GT(Compare(Elem("AB"), Elem("A")), 0);
  EXPECT_LT(Compare(Elem("Z"), Elem("a")), 0);
  // As a signed char 0x80 would be negative and sort before 0x7F; comparing unsigned bytes puts it
  // after.
  EXPECT_LT(Compare(Elem("\x7F"), Elem("\x80")), 0);
  EXPECT_LT(Compare(Elem(""), Elem("\x01")), 0);
  EXPECT_EQ(Compare(Elem("abc"), Elem("abc")), 0);
  EXPECT_EQ(Compare(Elem(""), Elem()), 0);
}
