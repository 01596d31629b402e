/*
 * Checks which character set name TerminalCharset derives from LC_ALL, LC_CTYPE and LANG, where an
 * empty result means UTF-8. Two tables drive the parameterised tests: one passes the three
 * settings alone, so the names must decide, and the other also passes the codeset an installed
 * locale reports. The remaining tests pin down when CodesetQueryNeeded asks for that codeset, and
 * what happens when there is none to pass.
 */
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
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
  // messages instead of the struct's raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// An empty string stands for a setting that is not set. The rows show two outcomes for a name
// without a charset: hu_HU is known and gives ISO-8859-2, while xx_XX is not and gives UTF-8. A
// charset that is named is passed on even for an unknown language, as xx_XX.UTF-16 shows.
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
      {"NoCharsetNamedHungarian", "hu_HU", "", "", "ISO-8859-2"},
      {"NoCharsetNamedEnglish", "en_US", "", "", "ISO-8859-1"},
      {"NoCharsetNamedTaiwan", "zh_TW", "", "", "BIG5"},
      {"NoCharsetNamedChina", "zh_CN", "", "", "GB2312"},
      {"NoCharsetEuro", "de_DE@euro", "", "", "ISO-8859-15"},
      {"NoCharsetUnknownLanguage", "xx_XX", "", "", ""},
      {"NoCharsetWithModifier", "sr_RS@latin", "", "", ""},
      {"CWithModifier", "C@x", "", "", ""},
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
      {"LangWithoutCharsetWhenOthersEmpty", "", "", "hu_HU", "ISO-8859-2"},
  };
  return cases;
}

// An installed locale: the C library's answer decides, whatever the name.
struct InstalledCase {
  const char* name;
  const char* locale;   // LC_ALL
  const char* codeset;  // nl_langinfo(CODESET)
  const char* charset;  // empty: send UTF-8
  friend void PrintTo(const InstalledCase& c, std::ostream* os) { *os << c.name; }
};

class InstalledLocales : public testing::TestWithParam<InstalledCase> {};

TEST_P(InstalledLocales, CodesetDecides) {
  const InstalledCase& c = GetParam();
  EXPECT_EQ(TerminalCharset(std::string_view(c.codeset), c.locale, "", ""), c.charset);
  // The same name wherever it is set.
  EXPECT_EQ(TerminalCharset(std::string_view(c.codeset), "", c.locale, ""), c.charset);
  EXPECT_EQ(TerminalCharset(std::string_view(c.codeset), "", "", c.locale), c.charset);
}

// NameSaysOtherwise is the telling row: the name says ISO-8859-2, the codeset says UTF-8, and the
// codeset wins. The bare names C and POSIX are exceptions, staying UTF-8 although their codeset is
// ANSI_X3.4-1968; en_US.ANSI_X3.4-1968 with the same codeset keeps it. An empty codeset also gives
// UTF-8, without falling back to the name.
INSTANTIATE_TEST_SUITE_P(
    Locales, InstalledLocales,
    testing::Values(InstalledCase{"NameWithoutCharset", "hu_HU", "ISO-8859-2", "ISO-8859-2"},
                    InstalledCase{"AliasName", "hungarian", "ISO-8859-2", "ISO-8859-2"},
                    InstalledCase{"NameSaysOtherwise", "hu_HU.ISO-8859-2", "UTF-8", ""},
                    InstalledCase{"Utf8", "hu_HU.UTF-8", "UTF-8", ""},
                    InstalledCase{"Koi8", "ru_RU.KOI8-R", "KOI8-R", "KOI8-R"},
                    InstalledCase{"CIsUtf8AsBefore", "C", "ANSI_X3.4-1968", ""},
                    InstalledCase{"PosixIsUtf8AsBefore", "POSIX", "ANSI_X3.4-1968", ""},
                    InstalledCase{"CUtf8", "C.UTF-8", "UTF-8", ""},
                    InstalledCase{"AsciiLocale", "en_US.ANSI_X3.4-1968", "ANSI_X3.4-1968", "ANSI_X3.4-1968"},
                    InstalledCase{"NoCodesetReported", "hu_HU", "", ""}),
    [](const testing::TestParamInfo<InstalledCase>& info) { return std::string(info.param.name); });

// The C library is asked only where the name leaves the set open.
TEST(InstalledLocales, QueryOnlyWhenTheNameLeavesItOpen) {
  struct Expectation {
    const char* locale;
    bool query;
  };
  // An unset locale, bare C or POSIX, and names with a UTF-8 charset need no query. C.ISO-8859-1
  // does, so the exemption for C ends once another charset is named.
  for (const Expectation& e : {Expectation{"", false}, Expectation{"C", false}, Expectation{"POSIX", false},
                               Expectation{"C.UTF-8", false}, Expectation{"hu_HU.utf8", false},
                               Expectation{"de_DE.UTF-8@euro", false}, Expectation{"hu_HU", true},
                               Expectation{"hu_HU.ISO-8859-2", true}, Expectation{"hungarian", true},
                               Expectation{"de_DE@euro", true}, Expectation{"C.ISO-8859-1", true}}) {
    EXPECT_EQ(CodesetQueryNeeded(e.locale, "", ""), e.query) << e.locale;
    EXPECT_EQ(CodesetQueryNeeded("", "", e.locale), e.query) << e.locale;
  }
  // hu_HU alone would need a query, so false here shows that the lower settings are not consulted.
  EXPECT_FALSE(CodesetQueryNeeded("C.UTF-8", "hu_HU", "hu_HU"));  // LC_ALL wins
  EXPECT_TRUE(CodesetQueryNeeded("", "hu_HU", "C.UTF-8"));       // then LC_CTYPE
}

// The reported codeset is ignored when no setting names a locale, just as it is for bare C.
TEST(InstalledLocales, NothingSetIsUtf8) { EXPECT_EQ(TerminalCharset(std::string_view("ANSI_X3.4-1968"), "", "", ""), ""); }

TEST(InstalledLocales, NotInstalledFallsBackToTheName) {
  // nullopt means no codeset is available, unlike the empty codeset in NoCodesetReported: here
  // hu_HU gives ISO-8859-2 from its name, there UTF-8.
  EXPECT_EQ(TerminalCharset(std::nullopt, "", "", "hu_HU"), "ISO-8859-2");
  EXPECT_EQ(TerminalCharset(std::nullopt, "", "", "hu_HU.UTF-8"), "");
}

class TerminalCharsets : public testing::TestWithParam<Case> {};

TEST_P(TerminalCharsets, FromLocaleSettings) {
  const Case& c = GetParam();
  EXPECT_EQ(TerminalCharset(c.lcAll, c.lcCtype, c.lang), c.charset)
      << "LC_ALL=" << c.lcAll << " LC_CTYPE=" << c.lcCtype << " LANG=" << c.lang;
}

// Row names become test names, so each must be unique within its table and use only characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Locales, TerminalCharsets, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
