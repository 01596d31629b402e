// Keys as the page names them: plain keys with their code page 852 byte,
// extended keys with their scan code, and names that are no key.
#include "console/web/page_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>

// Stands outside the unnamed namespace so that it links to the definition in the other test file;
// GoogleTest finds it through KeyPress's namespace when it prints a failed comparison.
void PrintTo(const KeyPress& key, std::ostream* os);  // in key_decoder_test.cpp

namespace {

constexpr auto P = Plain;
constexpr auto X = Extended;

// `name` only labels the case, `page` is the argument given to PageKey, and a `key` of nullopt
// expects no key. As `page` is a C string, a NUL byte in it would end the text.
struct Case {
  const char* name;
  const char* page;
  std::optional<KeyPress> key;
};

// "Escape" and "\x1b" expect the same key by different routes: the first is found by name, the
// second is held by the decoder until it expires. "F13" and "enter" match no name and decode to
// several characters, so they give nothing.
const Case Cases[] = {
    {"a letter", "a", P('a')},
    {"a capital", "Z", P('Z')},
    {"a digit", "7", P('7')},
    {"space", " ", P(' ')},
    {"a Hungarian letter", "á", P(0xA0)},
    {"u with double acute", "ű", P(0xFB)},
    {"capital O with double acute", "Ő", P(0x8A)},
    {"e acute", "é", P(0x82)},
    {"a box-drawing character", "█", P(0xDB)},
    {"a letter the code page lacks", "ñ", P('?')},
    {"a character outside the first plane", "😀", P('?')},
    {"Enter", "Enter", P(0x0D)},
    {"Escape", "Escape", P(0x1B)},
    {"Backspace", "Backspace", P(0x08)},
    {"Tab", "Tab", P(0x09)},
    {"a pasted line end", "\r", P(0x0D)},
    {"a pasted Esc", "\x1b", P(0x1B)},
    {"ArrowUp", "ArrowUp", X(scan::Up)},
    {"ArrowDown", "ArrowDown", X(scan::Down)},
    {"ArrowLeft", "ArrowLeft", X(scan::Left)},
    {"ArrowRight", "ArrowRight", X(scan::Right)},
    {"Home", "Home", X(scan::Home)},
    {"End", "End", X(scan::End)},
    {"PageUp", "PageUp", X(scan::PageUp)},
    {"PageDown", "PageDown", X(scan::PageDown)},
    {"Insert", "Insert", X(scan::Insert)},
    {"Delete", "Delete", X(scan::Delete)},
    {"Clear", "Clear", X(scan::Center)},
    {"F1", "F1", X(scan::F1)},
    {"F5", "F5", X(scan::F1 + 4)},
    {"F10", "F10", X(scan::F1 + 9)},
    {"F11", "F11", X(scan::F11)},
    {"F12", "F12", X(scan::F12)},
    {"F13 is no key", "F13", std::nullopt},
    {"Shift alone is no key", "Shift", std::nullopt},
    {"a name in lower case is no key", "enter", std::nullopt},
    {"two characters are no key", "ab", std::nullopt},
    {"nothing is no key", "", std::nullopt},
    {"broken UTF-8 is the unknown character", "\xc3", P('?')},
};

// Makes a failure show the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PageKeyTest : public ::testing::TestWithParam<Case> {};

TEST_P(PageKeyTest, GivesTheConsolesKey) {
  const Case& c = GetParam();
  EXPECT_EQ(PageKey(c.page), c.key);
}

// GoogleTest accepts only letters, digits and underscores here, so "a letter" becomes "a_letter".
// Names must still differ after that replacement, or the suite fails to register. The cast keeps
// isalnum defined for negative char values.
INSTANTIATE_TEST_SUITE_P(Names, PageKeyTest, ::testing::ValuesIn(Cases), [](const auto& info) {
  std::string name = info.param.name;
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
});

}  // namespace
