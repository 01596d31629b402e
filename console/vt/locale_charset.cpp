/*
 * Works out from the three locale settings which character set the terminal gets, an empty result
 * standing for UTF-8. Effective picks the setting that counts; the rest cut it at '@' and '.' and
 * judge the pieces. CodesetQueryNeeded tells whether the installed locale's codeset matters, and
 * the four-argument TerminalCharset then takes that codeset, or falls back on the name alone when
 * given nullopt. No text is copied: a result views a literal or the caller's own string, and must
 * not outlive the latter.
 */
#include "console/vt/locale_charset.h"

namespace {

bool IsUtf8Name(std::string_view name) noexcept {
  // "UTF-8", "utf8", "UTF_8" and the like, in any case.
  char letters[5] = {};
  std::size_t count = 0;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    // A sixth letter has no room, and a name that long cannot be "utf8". Five letters, as in
    // "utf16", still fit and fail the comparison below.
    if (count == sizeof letters) return false;
    letters[count++] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return std::string_view(letters, count) == "utf8";
}

// A variable set to the empty string counts as unset, so an empty LC_ALL lets LC_CTYPE through.
std::string_view Effective(std::string_view lcAll, std::string_view lcCtype, std::string_view lang) noexcept {
  return !lcAll.empty() ? lcAll : !lcCtype.empty() ? lcCtype : lang;
}

bool IsPlainC(std::string_view locale) noexcept { return locale.empty() || locale == "C" || locale == "POSIX"; }

// The C library's default character set for a locale named without one,
// by language, or language and territory where they differ.
struct DefaultCharset {
  std::string_view name;  // "hu", or "zh_TW"
  std::string_view charset;
};

// The first match wins, so an entry with a territory must stand before the one for its bare
// language: zh_TW finds BIG5, while zh_CN goes on to "zh" and GB2312.
constexpr DefaultCharset DefaultCharsets[] = {
    {"zh_TW", "BIG5"}, {"zh_HK", "BIG5-HKSCS"}, {"ru_UA", "KOI8-U"},
    {"af", "ISO-8859-1"}, {"br", "ISO-8859-1"}, {"ca", "ISO-8859-1"}, {"da", "ISO-8859-1"},
    {"de", "ISO-8859-1"}, {"en", "ISO-8859-1"}, {"es", "ISO-8859-1"}, {"et", "ISO-8859-1"},
    {"eu", "ISO-8859-1"}, {"fi", "ISO-8859-1"}, {"fo", "ISO-8859-1"}, {"fr", "ISO-8859-1"},
    {"ga", "ISO-8859-1"}, {"gd", "ISO-8859-1"}, {"gl", "ISO-8859-1"}, {"id", "ISO-8859-1"},
    {"is", "ISO-8859-1"}, {"it", "ISO-8859-1"}, {"kl", "ISO-8859-1"}, {"ms", "ISO-8859-1"},
    {"nb", "ISO-8859-1"}, {"nl", "ISO-8859-1"}, {"nn", "ISO-8859-1"}, {"no", "ISO-8859-1"},
    {"oc", "ISO-8859-1"}, {"pt", "ISO-8859-1"}, {"sq", "ISO-8859-1"}, {"sv", "ISO-8859-1"},
    {"tl", "ISO-8859-1"}, {"wa", "ISO-8859-1"},
    {"bs", "ISO-8859-2"}, {"cs", "ISO-8859-2"}, {"hr", "ISO-8859-2"}, {"hu", "ISO-8859-2"},
    {"pl", "ISO-8859-2"}, {"ro", "ISO-8859-2"}, {"sk", "ISO-8859-2"}, {"sl", "ISO-8859-2"},
    {"mt", "ISO-8859-3"}, {"mk", "ISO-8859-5"}, {"ru", "ISO-8859-5"}, {"ar", "ISO-8859-6"},
    {"el", "ISO-8859-7"}, {"he", "ISO-8859-8"}, {"iw", "ISO-8859-8"}, {"tr", "ISO-8859-9"},
    {"lt", "ISO-8859-13"}, {"lv", "ISO-8859-13"}, {"cy", "ISO-8859-14"},
    {"be", "CP1251"}, {"bg", "CP1251"}, {"uk", "KOI8-U"},
    {"ja", "EUC-JP"}, {"ko", "EUC-KR"}, {"zh", "GB2312"}, {"th", "TIS-620"},
};

std::string_view DefaultFor(std::string_view name) noexcept {
  const std::string_view language = name.substr(0, name.find('_'));
  for (const DefaultCharset& entry : DefaultCharsets) {
    if (entry.name == name || entry.name == language) return entry.charset;
  }
  return {};
}

}  // namespace

std::string_view TerminalCharset(std::string_view lcAll, std::string_view lcCtype,
                                 std::string_view lang) noexcept {
  std::string_view locale = Effective(lcAll, lcCtype, lang);
  std::string_view modifier;
  // The modifier is cut off first, or it would stay stuck to the character set or the territory.
  if (const auto at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  if (IsPlainC(locale)) return {};
  const auto dot = locale.find('.');
  // Only "euro" changes the default: de_DE@euro gives ISO-8859-15, de_DE ISO-8859-1. Where the
  // name has a character set, the modifier is ignored.
  if (dot == std::string_view::npos) return modifier == "euro" ? "ISO-8859-15" : DefaultFor(locale);
  const std::string_view charset = locale.substr(dot + 1);
  if (charset.empty() || IsUtf8Name(charset)) return {};
  return charset;
}

bool CodesetQueryNeeded(std::string_view lcAll, std::string_view lcCtype, std::string_view lang) noexcept {
  std::string_view locale = Effective(lcAll, lcCtype, lang);
  locale = locale.substr(0, locale.find('@'));
  if (IsPlainC(locale)) return false;
  const auto dot = locale.find('.');
  // hu_HU and hu_HU.ISO-8859-2 need the query, hu_HU.UTF-8 does not.
  return dot == std::string_view::npos || !IsUtf8Name(locale.substr(dot + 1));
}

std::string_view TerminalCharset(std::optional<std::string_view> installedCodeset, std::string_view lcAll,
                                 std::string_view lcCtype, std::string_view lang) noexcept {
  if (!installedCodeset) return TerminalCharset(lcAll, lcCtype, lang);
  if (IsPlainC(Effective(lcAll, lcCtype, lang)) || installedCodeset->empty() || IsUtf8Name(*installedCodeset)) {
    return {};
  }
  return *installedCodeset;
}
