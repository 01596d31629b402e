// The queue of keys decoded and not yet delivered: oldest first, across
// the end of its ring, and full at its capacity.
#include "console/vt/key_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

static void PrintTo(const KeyPress& key, std::ostream* os) {
  *os << (key.extended ? "ext " : "") << static_cast<int>(key.code);
}

namespace {

// A key of its own for every index, so that order is seen.
KeyPress KeyNumber(std::size_t i) {
  return (i % 2 == 0) ? Plain(static_cast<std::uint8_t>('a' + i % 26)) : Extended(static_cast<std::uint8_t>(1 + i % 200));
}

TEST(KeyQueue, EmptyGivesNothing) {
  KeyQueue queue;
  EXPECT_EQ(queue.Pop(), std::nullopt);
  EXPECT_EQ(queue.size(), 0U);
  EXPECT_EQ(queue.room(), KeyQueue::Capacity);
}

TEST(KeyQueue, OldestFirst) {
  KeyQueue queue;
  EXPECT_TRUE(queue.Push(Plain('x')));
  EXPECT_TRUE(queue.Push(Extended(scan::Up)));
  EXPECT_TRUE(queue.Push(Plain('\r')));
  EXPECT_EQ(queue.Pop(), Plain('x'));
  EXPECT_EQ(queue.Pop(), Extended(scan::Up));
  EXPECT_EQ(queue.Pop(), Plain('\r'));
  EXPECT_EQ(queue.Pop(), std::nullopt);
}

// Filled to capacity, it keeps every key in order and refuses one more;
// once emptied it goes on across the end of its ring.
TEST(KeyQueue, HoldsItsCapacityInOrder) {
  KeyQueue queue;
  for (std::size_t i = 0; i < KeyQueue::Capacity; ++i) ASSERT_TRUE(queue.Push(KeyNumber(i)));
  EXPECT_EQ(queue.room(), 0U);
  EXPECT_FALSE(queue.Push(Plain('!')));
  for (std::size_t i = 0; i < KeyQueue::Capacity / 2; ++i) ASSERT_EQ(queue.Pop(), KeyNumber(i));
  for (std::size_t i = 0; i < KeyQueue::Capacity / 2; ++i) ASSERT_TRUE(queue.Push(KeyNumber(KeyQueue::Capacity + i)));
  EXPECT_FALSE(queue.Push(Plain('!')));
  for (std::size_t i = KeyQueue::Capacity / 2; i < KeyQueue::Capacity * 3 / 2; ++i) ASSERT_EQ(queue.Pop(), KeyNumber(i));
  EXPECT_EQ(queue.Pop(), std::nullopt);
}

}  // namespace
