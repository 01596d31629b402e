// Fuzzes the key decoder the way the keyboard drives it: terminal bytes fed
// one at a time, the Esc delay passing now and then while a partial sequence
// is held, every finished key ending key waits as GetKey does.
//
// Input:
//   byte 0   bit 0: the terminal sends UTF-8; else one byte per character,
//                   in a set whose letters are code page 852's own bytes
//            bit 1: a cursor position reply is due (the start-up query went out)
//            bit 2: keys are taken only every 16 steps, so the decoder's
//                   queue can fill up and drop keys
//   byte 1   the pause marker: a later byte equal to it, met while the
//            decoder holds a partial sequence, stands for the Esc delay
//            passing (Expire) instead of being fed
//   rest     the bytes the terminal sends
//
// Invariants:
//   - every byte is consumed; a byte finishes at most two keys (what was
//     held, then its own), a pause at most one, and all keys taken never
//     outnumber the bytes fed
//   - between keys, a byte other than ESC (and, with UTF-8, below 0x80) is
//     exactly one plain key: itself below 0x80, else the code the character
//     set gives it; ESC alone finishes nothing and is held
//   - a cursor report is taken only after the query, and only once
//   - an extended key's code is never 0; a plain key ends one wait with its
//     code, an extended key two, with 0 and then its code
//   - after a pause nothing is held, and the decoder always recovers: after
//     the last pause, a plain 'x' is exactly the key 'x'

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/code_page.h"
#include "console/key_wait.h"
#include "console/vt/glyph_table.h"
#include "console/vt/input_charset.h"
#include "console/vt/key_decoder.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr std::uint8_t Esc = 0x1B;
constexpr std::size_t LazyTakeEvery = 16;

// One byte per character: each letter of code page 852 is its own byte.
InputCharset CodePage852Set() noexcept {
  return InputCharset::FromGlyphs(
      GlyphTable::Encoded([](char32_t c, std::array<char, EncodedGlyph::MaxBytes>& out) -> std::size_t {
        const std::uint8_t byte = Cp852FromUnicode(c);
        if (byte == 0) return 0;
        out[0] = static_cast<char>(byte);
        return 1;
      }));
}

class Keyboard {
 public:
  explicit Keyboard(InputCharset charset) noexcept : decoder_(charset) {}

  KeyDecoder& decoder() noexcept { return decoder_; }
  [[nodiscard]] std::size_t fed() const noexcept { return fed_; }

  void Feed(std::uint8_t byte) noexcept {
    decoder_.Feed(byte);
    ++fed_;
  }

  void Expire() noexcept {
    decoder_.Expire();
    FUZZ_CHECK(!decoder_.Holding());
  }

  // Takes every finished key into key waits; returns how many keys there
  // were and the last one.
  std::size_t Take(std::optional<KeyPress>& last) noexcept {
    std::size_t count = 0;
    while (const std::optional<KeyPress> key = decoder_.Take()) {
      ++count;
      last = key;
      EndWaits(*key);
    }
    taken_ += count;
    FUZZ_CHECK(taken_ <= fed_);
    return count;
  }

 private:
  // The waits this key ends, as GetKey runs them.
  void EndWaits(KeyPress key) noexcept {
    FUZZ_CHECK(!wait_.HasPending());  // every earlier key has ended its waits
    if (key.extended) FUZZ_CHECK(key.code != 0);
    wait_.Accept(key);
    const std::uint8_t first = wait_.Deliver();
    if (key.extended) {
      FUZZ_CHECK(first == 0);
      FUZZ_CHECK(wait_.HasPending());  // the next wait ends without input
      FUZZ_CHECK(wait_.Deliver() == key.code);
    } else {
      FUZZ_CHECK(first == key.code);
    }
    FUZZ_CHECK(!wait_.HasPending());
  }

  KeyDecoder decoder_;
  KeyWait wait_;
  std::size_t fed_ = 0;
  std::size_t taken_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const bool cursorReportDue = (data[0] & 2) != 0;
  const bool lazy = (data[0] & 4) != 0;
  const std::uint8_t pauseMarker = data[1];

  const InputCharset charset = utf8 ? InputCharset::Utf8() : CodePage852Set();
  Keyboard keyboard(charset);
  KeyDecoder& decoder = keyboard.decoder();
  if (cursorReportDue) decoder.ExpectCursorReport();

  bool reportTaken = false;
  const auto takeReport = [&] {
    if (decoder.TakeCursorReport()) {
      FUZZ_CHECK(cursorReportDue && !reportTaken);
      reportTaken = true;
    }
  };

  std::optional<KeyPress> last;
  for (std::size_t i = 2; i < size; ++i) {
    const std::uint8_t byte = data[i];
    const bool wasHolding = decoder.Holding();
    const bool pause = byte == pauseMarker && wasHolding;
    if (pause) {
      keyboard.Expire();
    } else {
      keyboard.Feed(byte);
    }
    takeReport();
    if (lazy && i % LazyTakeEvery != 0) continue;

    last.reset();
    const std::size_t keys = keyboard.Take(last);
    if (lazy) continue;
    if (pause) {
      FUZZ_CHECK(keys <= 2);  // Esc pressed twice gives two keys
    } else if (wasHolding) {
      FUZZ_CHECK(keys <= 2);  // what was held, then this byte's own key
    } else if (byte == Esc) {
      FUZZ_CHECK(keys == 0);
      FUZZ_CHECK(decoder.Holding());
    } else if (byte < 0x80 || !utf8) {
      FUZZ_CHECK(keys == 1);
      FUZZ_CHECK((*last == KeyPress{false, byte < 0x80 ? byte : charset.CodeOf(byte)}));
      FUZZ_CHECK(!decoder.Holding());
    } else {
      FUZZ_CHECK(keys <= 1);  // a UTF-8 lead byte, or a stray byte as '?'
    }
  }

  // The input ends: the delay passes, and then the user presses 'x'.
  keyboard.Take(last);
  const bool wasHolding = decoder.Holding();
  keyboard.Expire();
  last.reset();
  const std::size_t keys = keyboard.Take(last);
  FUZZ_CHECK(keys <= (wasHolding ? 2U : 0U));
  keyboard.Expire();  // a second pause changes nothing
  FUZZ_CHECK(keyboard.Take(last) == 0);

  keyboard.Feed('x');
  last.reset();
  FUZZ_CHECK(keyboard.Take(last) == 1);
  FUZZ_CHECK((*last == KeyPress{false, 'x'}));
  FUZZ_CHECK(!decoder.Holding());
  return 0;
}
