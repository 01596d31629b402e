#include "console/key_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/key_event.h"

namespace {


// Runs waits the way GetKey does until every key is used and nothing is
// pending; returns what each wait returned.
std::vector<int> Waits(KeyWait& wait, const std::vector<KeyPress>& keys) {
  std::vector<int> codes;
  std::size_t next = 0;
  while (next < keys.size() || wait.HasPending()) {
    // A new key is accepted only when the last one's codes are used up, so an extended key takes
    // two passes of the loop and a plain key one.
    if (!wait.HasPending()) wait.Accept(keys[next++]);
    codes.push_back(wait.Deliver());
  }
  return codes;
}

TEST(KeyWait, StartsWithNothingPending) {
  const KeyWait wait;
  EXPECT_FALSE(wait.HasPending());
}

TEST(KeyWait, PlainKeyEndsOneWait) {
  KeyWait wait;
  wait.Accept(Plain('a'));
  EXPECT_EQ(wait.Deliver(), 'a');
  EXPECT_FALSE(wait.HasPending());
}

TEST(KeyWait, ExtendedKeyEndsTwoWaits) {
  KeyWait wait;
  wait.Accept(Extended(scan::Up));
  EXPECT_EQ(wait.Deliver(), 0);
  ASSERT_TRUE(wait.HasPending());
  EXPECT_EQ(wait.Deliver(), scan::Up);
  EXPECT_FALSE(wait.HasPending());
}

// A plain 0 looks like the first half of an extended key, but no second code may follow it.
TEST(KeyWait, PlainKeyWithCodeZeroLeavesNothingPending) {
  KeyWait wait;
  wait.Accept(Plain(0));
  EXPECT_EQ(wait.Deliver(), 0);
  EXPECT_FALSE(wait.HasPending());
}

TEST(KeyWait, SequencesOfKeys) {
  const struct {
    std::vector<KeyPress> keys;
    std::vector<int> codes;
  } cases[] = {
      {{Plain('\r'), Plain(0x1B), Plain(' '), Plain('7')}, {'\r', 0x1B, ' ', '7'}},
      {{Extended(scan::F1), Extended(scan::F12)}, {0, scan::F1, 0, scan::F12}},
      {{Plain('a'), Extended(scan::Left), Plain(0xA0), Extended(scan::Delete), Plain('z')},
       {'a', 0, scan::Left, 0xA0, 0, scan::Delete, 'z'}},
      {{Plain(0), Extended(scan::Other), Plain(0)}, {0, 0, scan::Other, 0}},
  };
  for (const auto& c : cases) {
    KeyWait wait;
    EXPECT_EQ(Waits(wait, c.keys), c.codes);
  }
}

TEST(KeyWait, CountsTheWaitsEnded) {
  KeyWait wait;
  EXPECT_EQ(wait.Ended(), 0);
  wait.Accept(Plain(' '));
  EXPECT_EQ(wait.Ended(), 0);  // accepted, not yet delivered
  static_cast<void>(wait.Deliver());
  EXPECT_EQ(wait.Ended(), 1);
  wait.Accept(Extended(scan::Down));
  static_cast<void>(wait.Deliver());
  EXPECT_EQ(wait.Ended(), 2);  // the extended key's first wait
  static_cast<void>(wait.Deliver());
  EXPECT_EQ(wait.Ended(), 3);  // and its second, which read no key
}

}  // namespace
