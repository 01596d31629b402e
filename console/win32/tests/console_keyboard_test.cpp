// The key wait's reads from a real console input queue, filled with
// WriteConsoleInputW.

#include "console/win32/console_keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/win32/tests/input_records.h"

namespace {

constexpr KeyPress PlainA{.extended = false, .code = 'a'};

// These tests share the console's real input queue, so it is emptied before and after each one;
// leftover records would upset the counts. TearDown also runs after a skipped SetUp, hence its
// null check.
class ConsoleKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = UniqueHandle(::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    if (input_.get() == nullptr) GTEST_SKIP() << "no console input";
    ASSERT_TRUE(::FlushConsoleInputBuffer(input_.get()));
  }

  void TearDown() override {
    if (input_.get() != nullptr) ::FlushConsoleInputBuffer(input_.get());
  }

  void Queue(std::vector<INPUT_RECORD> records) {
    DWORD written = 0;
    ASSERT_TRUE(::WriteConsoleInputW(input_.get(), records.data(), static_cast<DWORD>(records.size()), &written));
    ASSERT_EQ(written, records.size());
  }

  // Counts records of every kind, releases and focus events included, not key presses.
  DWORD Queued() const {
    DWORD count = 0;
    ::GetNumberOfConsoleInputEvents(input_.get(), &count);
    return count;
  }

  UniqueHandle input_;
};

TEST_F(ConsoleKeyboardTest, SkipsIgnoredRecordsAndCountsRepeats) {
  ConsoleKeyboard keyboard;
  keyboard.Open(input_.get());
  // Seven records: the first wait passes over three ignored ones and takes the press counting 3,
  // which leaves three.
  Queue({EventRecord(FOCUS_EVENT), EventRecord(MOUSE_EVENT), Press(VK_SHIFT, 0x2A, 0), Press('A', 0x1E, L'a', 3),
         Release('A', 0x1E, L'a'), Press(VK_UP, 0x48, 0), Release(VK_UP, 0x48, 0)});

  EXPECT_EQ(keyboard.Next(), PlainA);
  EXPECT_EQ(Queued(), 3U) << "the records after the press stay queued";
  EXPECT_EQ(keyboard.Next(), PlainA);
  EXPECT_EQ(keyboard.Next(), PlainA);
  EXPECT_EQ(Queued(), 3U) << "repeats are delivered without reading";
  // This wait reads two records, the release of A and then the arrow's press.
  EXPECT_EQ(keyboard.Next(), (KeyPress{.extended = true, .code = 0x48}));
  EXPECT_EQ(Queued(), 1U) << "the arrow's release waits for the next read";
}

TEST_F(ConsoleKeyboardTest, ReadsTheConsolesInputWhenStandardInputIsRedirected) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  const UniqueHandle pipeRead(readEnd);
  const UniqueHandle pipeWrite(writeEnd);

  ConsoleKeyboard keyboard;
  // A pipe has no console mode, so Open turns to CONIN$, the same queue that the fixture fills
  // through its own handle.
  keyboard.Open(pipeRead.get());
  Queue({Press(VK_RETURN, 0x1C, L'\r')});
  EXPECT_EQ(keyboard.Next(), (KeyPress{.extended = false, .code = 0x0D}));
  EXPECT_EQ(Queued(), 0U);
}

TEST_F(ConsoleKeyboardTest, OnceTheInputIsGoneEveryWaitEndsAtOnce) {
  // A raw handle, because the test closes it itself. Open only borrows a handle that is a console,
  // so nothing closes it a second time.
  HANDLE input = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(input, INVALID_HANDLE_VALUE);
  ConsoleKeyboard keyboard;
  keyboard.Open(input);
  ASSERT_TRUE(::CloseHandle(input));
  // The press goes in through the fixture's handle, which is still open. A key is thus waiting,
  // and the empty results come from the closed handle alone.
  Queue({Press('A', 0x1E, L'a')});
  EXPECT_EQ(keyboard.Next(), std::nullopt);
  EXPECT_EQ(keyboard.Next(), std::nullopt);
  EXPECT_EQ(Queued(), 1U) << "nothing was read";
}

}  // namespace
