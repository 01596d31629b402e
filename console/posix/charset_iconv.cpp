#include "console/posix/charset_iconv.h"

#include <iconv.h>

#include <array>
#include <cstring>

namespace {

constexpr std::size_t MaxCharsetName = 64;

// A glyph must draw, never act: no C0 control byte and no DEL, which
// stateful and wide character sets (ISO-2022, UTF-16, ...) would send; and
// a one-byte glyph in 0x80-0x9F could be taken for a C1 control.
bool OnlyDrawable(const char* bytes, std::size_t size) noexcept {
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (size == 1 && byte >= 0x80 && byte <= 0x9F) return false;
  }
  return true;
}

}  // namespace

GlyphTable GlyphTableFor(std::string_view charset) noexcept {
  std::array<char, MaxCharsetName + 1> name{};
  const iconv_t converter = [&] {
    if (charset.size() > MaxCharsetName) return reinterpret_cast<iconv_t>(-1);
    std::memcpy(name.data(), charset.data(), charset.size());
    return ::iconv_open(name.data(), "UTF-32LE");
  }();
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return GlyphTable::Encoded([](char32_t c, std::array<char, EncodedGlyph::MaxBytes>& out) -> std::size_t {
      if (c >= 0x80) return 0;
      out[0] = static_cast<char>(c);
      return 1;
    });
  }
  const GlyphTable table =
      GlyphTable::Encoded([&](char32_t c, std::array<char, EncodedGlyph::MaxBytes>& out) -> std::size_t {
        std::array<char, 4> in = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                                  static_cast<char>((c >> 16) & 0xFF), 0};
        char* inPtr = in.data();
        std::size_t inLeft = in.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // fresh state
        if (::iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return 0;
        const std::size_t size = out.size() - outLeft;
        return OnlyDrawable(out.data(), size) ? size : 0;
      });
  ::iconv_close(converter);
  return table;
}
