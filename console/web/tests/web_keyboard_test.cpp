// The page's keyboard over a scripted page: each piece of input is what one
// keyboard event (or one paste) hands over.
#include "console/web/web_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "console/key_event.h"
#include "console/web/page_bridge.h"

void PrintTo(const KeyPress& key, std::ostream* os);  // in key_decoder_test.cpp

namespace {

// The page: pieces handed over in order, and what the keyboard asked for.
struct ScriptedPage {
  std::deque<std::string> pieces;
  int awaits = 0;
  std::size_t lastCapacity = 0;
  bool starved = false;  // the keyboard waited with nothing left to give
};
ScriptedPage scripted;

}  // namespace

namespace page {

void Write(std::span<const char>) noexcept {}

std::size_t AwaitInput(std::span<std::uint8_t> space) noexcept {
  ++scripted.awaits;
  scripted.lastCapacity = space.size();
  if (scripted.pieces.empty()) {
    scripted.starved = true;
    space[0] = 'Z';
    return 1;
  }
  std::string& piece = scripted.pieces.front();
  const std::size_t size = std::min(piece.size(), space.size());
  std::copy_n(piece.begin(), size, space.begin());
  piece.erase(0, size);
  if (piece.empty()) scripted.pieces.pop_front();
  return size;
}

}  // namespace page

namespace {

constexpr auto P = Plain;
constexpr auto X = Extended;
const KeyPress Esc = P(0x1B);

struct Case {
  const char* name;
  std::vector<std::string> pieces;
  std::vector<KeyPress> keys;
  int awaits;  // pieces the keyboard took to deliver `keys`
};

const Case Cases[] = {
    {"a lone Esc ends with its piece", {"\x1b"}, {Esc}, 1},
    {"two Esc presses are two keys", {"\x1b", "\x1b"}, {Esc, Esc}, 2},
    {"Esc then a letter, two events", {"\x1b", "x"}, {Esc, P('x')}, 2},
    {"Alt+x in one piece is x", {"\x1bx"}, {P('x')}, 1},
    {"an arrow", {"\x1b[A"}, {X(scan::Up)}, 1},
    {"F1 in SS3", {"\x1bOP"}, {X(scan::F1)}, 1},
    {"F5", {"\x1b[15~"}, {X(scan::F1 + 4)}, 1},
    {"F12", {"\x1b[24~"}, {X(scan::F12)}, 1},
    {"Home, Page Down, Delete", {"\x1b[H", "\x1b[6~", "\x1b[3~"},
     {X(scan::Home), X(scan::PageDown), X(scan::Delete)}, 3},
    {"Enter, Space, Backspace", {"\r", " ", "\x7f"}, {P('\r'), P(' '), P(0x7F)}, 3},
    {"a UTF-8 letter as its code page 852 byte", {"\xc3\xa9"}, {P(0x82)}, 1},
    {"a paste: every character a key, one piece", {"xyz"}, {P('x'), P('y'), P('z')}, 1},
    {"a paste ending in Esc", {"ab\x1b"}, {P('a'), P('b'), Esc}, 1},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WebKeyboardTest : public ::testing::TestWithParam<Case> {};

TEST_P(WebKeyboardTest, DeliversEachKeyOfEachPiece) {
  const Case& c = GetParam();
  scripted = ScriptedPage{};
  scripted.pieces.assign(c.pieces.begin(), c.pieces.end());
  WebKeyboard keyboard;
  std::vector<KeyPress> keys;
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    const std::optional<KeyPress> key = keyboard.Next();
    ASSERT_TRUE(key.has_value());
    keys.push_back(*key);
  }
  EXPECT_EQ(keys, c.keys);
  EXPECT_EQ(scripted.awaits, c.awaits);
  EXPECT_FALSE(scripted.starved);
  EXPECT_TRUE(scripted.pieces.empty());
}

INSTANTIATE_TEST_SUITE_P(Pieces, WebKeyboardTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                           return name;
                         });

// A key is delivered without waiting for input beyond it: keys typed ahead
// stay queued, and the page is asked again only once they are used up.
TEST(WebKeyboard, ReadsNoFurtherThanTheKeyNeeds) {
  scripted = ScriptedPage{};
  scripted.pieces = {"ab", "\x1b[B"};
  WebKeyboard keyboard;
  EXPECT_EQ(keyboard.Next(), P('a'));
  EXPECT_EQ(scripted.awaits, 1);
  EXPECT_EQ(keyboard.Next(), P('b'));
  EXPECT_EQ(scripted.awaits, 1);
  EXPECT_EQ(scripted.pieces.size(), 1u);
  EXPECT_EQ(keyboard.Next(), X(scan::Down));
  EXPECT_EQ(scripted.awaits, 2);
  EXPECT_FALSE(scripted.starved);
}

// The page is offered a whole piece buffer; a paste longer than that
// comes in several pieces and every character still arrives.
TEST(WebKeyboard, ALongPasteArrivesWhole) {
  scripted = ScriptedPage{};
  const std::string paste(5000, 'q');
  scripted.pieces = {paste + "!"};
  WebKeyboard keyboard;
  for (std::size_t i = 0; i < paste.size(); ++i) ASSERT_EQ(keyboard.Next(), P('q')) << "key " << i;
  EXPECT_EQ(keyboard.Next(), P('!'));
  EXPECT_EQ(scripted.lastCapacity, WebKeyboard::PieceCapacity);
  EXPECT_EQ(scripted.awaits, 2);
  EXPECT_FALSE(scripted.starved);
}

}  // namespace
