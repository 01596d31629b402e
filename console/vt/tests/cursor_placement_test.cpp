// The bytes that put the terminal's cursor in the model's start column:
// CR, then ESC [ n C for n columns right; CR alone in column 1.
#include "console/vt/cursor_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Case {
  std::int32_t column;
  std::string bytes;
};

TEST(CursorPlacement, CarriageReturnThenForward) {
  const std::vector<Case> cases = {
      {1, "\r"},
      {0, "\r"},  // never left of the edge
      {-5, "\r"},
      {2, "\r\x1b[1C"},
      {8, "\r\x1b[7C"},
      {40, "\r\x1b[39C"},
      {80, "\r\x1b[79C"},
      {2147483647, "\r\x1b[2147483646C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(PlaceInRow(c.column).view()), c.bytes) << "column " << c.column;
  }
}

}  // namespace
