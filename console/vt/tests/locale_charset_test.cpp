#include "console/vt/locale_charset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  const char* lcAll;
  const char* lcCtype;
  const char* lang;
  const char* charset;  // empty: send UTF-8
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // One setting at a time.
      {"NothingSet", "", "", "", ""},
      {"C", "C", "", "", ""},
      {"Posix", "POSIX", "", "", ""},
      {"Utf8", "hu_HU.UTF-8", "", "", ""},
      {"Utf8LowerCaseNoDash", "en_US.utf8", "", "", ""},
      {"Utf8WithModifier", "de_DE.UTF-8@euro", "", "", ""},
      {"Utf8Underscore", "en_GB.UTF_8", "", "", ""},
      {"CUtf8", "C.UTF-8", "", "", ""},
      {"Latin2", "hu_HU.ISO-8859-2", "", "", "ISO-8859-2"},
      {"Latin2WithModifier", "hu_HU.ISO-8859-2@latin", "", "", "ISO-8859-2"},
      {"NoCharsetNamed", "hu_HU", "", "", ""},
      {"NoCharsetWithModifier", "sr_RS@latin", "", "", ""},
      {"EmptyCharset", "hu_HU.", "", "", ""},
      {"Utf8Lookalike", "xx_XX.UTF-16", "", "", "UTF-16"},
      // Which setting wins.
      {"LcAllWinsOverLcCtype", "hu_HU.ISO-8859-2", "ru_RU.KOI8-R", "", "ISO-8859-2"},
      {"LcAllWinsOverLang", "hu_HU.ISO-8859-2", "", "ru_RU.KOI8-R", "ISO-8859-2"},
      {"LcAllUtf8WinsOverLatin2", "en_US.UTF-8", "hu_HU.ISO-8859-2", "hu_HU.ISO-8859-2", ""},
      {"LcAllCWinsOverLatin2", "C", "hu_HU.ISO-8859-2", "hu_HU.ISO-8859-2", ""},
      {"LcCtypeWinsOverLang", "", "ru_RU.KOI8-R", "hu_HU.ISO-8859-2", "KOI8-R"},
      {"LcCtypeUtf8WinsOverLang", "", "hu_HU.UTF-8", "hu_HU.ISO-8859-2", ""},
      {"LangWhenOthersEmpty", "", "", "hu_HU.ISO-8859-2", "ISO-8859-2"},
      {"LangUtf8WhenOthersEmpty", "", "", "hu_HU.UTF-8", ""},
  };
  return cases;
}

class TerminalCharsets : public testing::TestWithParam<Case> {};

TEST_P(TerminalCharsets, FromLocaleSettings) {
  const Case& c = GetParam();
  EXPECT_EQ(TerminalCharset(c.lcAll, c.lcCtype, c.lang), c.charset)
      << "LC_ALL=" << c.lcAll << " LC_CTYPE=" << c.lcCtype << " LANG=" << c.lang;
}

INSTANTIATE_TEST_SUITE_P(Locales, TerminalCharsets, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
