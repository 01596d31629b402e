// Fuzzes the path from write statements to the bytes a terminal is sent:
// item writes and statement ends go through Statement into a target that
// renders each drawn piece with the screen model and the UTF-8 glyph table.
//
// Input:
//   byte 0   the window's width, 1 + byte % 200 (the left edge is column 1)
//   byte 1   its height, 1 + byte % 60 (the top edge is row 1)
//   byte 2   the start column, byte % (width + 4) - 1: may lie outside
//   byte 3   the start row, byte % (height + 4) - 1: may lie outside
//   then operations, an opcode byte (% 6) and its operands:
//     0 Text      width (2 bytes), length (1 byte), that many text bytes
//     1 Integer   width, value (4 bytes, little-endian)
//     2 Char      width, the byte
//     3 Boolean   width, the byte
//     4 EndWrite
//     5 EndLine
//   A width is w % 311 - 10 for the 16-bit little-endian w, or the most
//   negative 32-bit value for w = 0xFFFF. Missing operand bytes read as 0;
//   a statement still open when the input ends gets an EndWrite.
//
// Invariants, for every piece drawn:
//   - the pieces are the statement's bytes, formatted here independently,
//     in order; a piece drawn before the statement ends is a full buffer,
//     and nothing is left undrawn when it ends
//   - the terminal is sent no control byte but CR, BS and ESC, every ESC is
//     followed by 'D', no 0x7F and no C1 control; the output is valid UTF-8
//   - it has one glyph per statement byte other than BEL, BS, LF and CR
//   - no glyph follows one in the window's last column before a CR, and no
//     BS is sent in the first column
//   - the model's cursor stays inside the window, and equals the cursor of
//     the drawing rules applied to the statement bytes and the cursor of a
//     terminal interpreting the output
// and at the end, the terminal's window shows what the drawing rules put in
// each cell.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/code_page.h"
#include "console/vt/glyph_table.h"
#include "console/screen_model.h"
#include "console/statement.h"
#include "console/vt/vt_renderer.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr std::uint8_t Bel = 0x07;
constexpr std::uint8_t Bs = 0x08;
constexpr std::uint8_t Lf = 0x0A;
constexpr std::uint8_t Cr = 0x0D;
constexpr std::uint8_t Esc = 0x1B;

constexpr char32_t Untouched = 0xFFFFFFFF;  // a cell nothing was drawn in
constexpr char32_t Blanked = 0xFFFFFFFE;    // a row that scrolling emptied

// The window's cells, rows counted from 1 at the top; scrolling moves a
// row index, not the cells.
class Grid {
 public:
  Grid(int width, int height)
      : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height), Untouched) {}

  char32_t& At(int column, int row) noexcept {
    const int physical = (row - 1 + top_) % height_;
    return cells_[static_cast<std::size_t>(physical * width_ + column - 1)];
  }

  void Scroll() noexcept {
    for (int column = 1; column <= width_; ++column) At(column, 1) = Blanked;
    top_ = (top_ + 1) % height_;
  }

 private:
  int width_;
  int height_;
  int top_ = 0;
  std::vector<char32_t> cells_;
};

// The drawing rules, applied to statement bytes directly.
class Rules {
 public:
  Rules(int width, int height, Cursor start) : width_(width), height_(height), cursor_(start), grid_(width, height) {}

  void Draw(std::uint8_t byte) noexcept {
    switch (byte) {
      case Bel: break;
      case Bs:
        if (cursor_.column > 1) --cursor_.column;
        break;
      case Lf: ++cursor_.row; break;
      case Cr: cursor_.column = 1; break;
      default:
        grid_.At(cursor_.column, cursor_.row) = GlyphOf(byte);
        ++cursor_.column;
        break;
    }
    if (cursor_.column > width_) {
      cursor_.column = 1;
      ++cursor_.row;
    }
    while (cursor_.row > height_) {
      grid_.Scroll();
      --cursor_.row;
    }
  }

  [[nodiscard]] const Cursor& cursor() const noexcept { return cursor_; }
  Grid& grid() noexcept { return grid_; }

 private:
  int width_;
  int height_;
  Cursor cursor_;
  Grid grid_;
};

// The next UTF-8 character of `bytes` (not empty); 0 when it is malformed:
// cut short, overlong, a surrogate or past U+10FFFF.
std::size_t DecodeUtf8(std::span<const std::uint8_t> bytes, char32_t& character) noexcept {
  const std::uint8_t lead = bytes[0];
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (bytes[i] < low || bytes[i] > high) return 0;
    character = (character << 6) | (bytes[i] & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

// A VT terminal as the renderer relies on it: CR, BS, IND (ESC D) and
// characters, with the wrap deferred after the last column.
class Terminal {
 public:
  Terminal(int width, int height, Cursor start) : width_(width), height_(height), cursor_(start), grid_(width, height) {}

  // Interprets one piece of output; returns the number of glyphs in it.
  std::size_t Run(std::span<const std::uint8_t> out) noexcept {
    std::size_t glyphs = 0;
    std::size_t i = 0;
    while (i < out.size()) {
      const std::uint8_t byte = out[i];
      if (byte == Cr) {
        cursor_.column = 1;
        wrapDue_ = false;
        ++i;
      } else if (byte == Bs) {
        FUZZ_CHECK(!wrapDue_);
        FUZZ_CHECK(cursor_.column > 1);
        --cursor_.column;
        ++i;
      } else if (byte == Esc) {
        FUZZ_CHECK(i + 1 < out.size() && out[i + 1] == 'D');
        FUZZ_CHECK(!wrapDue_);
        if (cursor_.row == height_) {
          grid_.Scroll();
        } else {
          ++cursor_.row;
        }
        i += 2;
      } else {
        FUZZ_CHECK(byte >= 0x20 && byte != 0x7F);
        char32_t character = 0;
        const std::size_t length = DecodeUtf8(out.subspan(i), character);
        FUZZ_CHECK(length != 0);
        FUZZ_CHECK(character < 0x80 || character > 0x9F);
        FUZZ_CHECK(!wrapDue_);  // the model's wrap comes first
        grid_.At(cursor_.column, cursor_.row) = character;
        ++glyphs;
        if (cursor_.column == width_) {
          wrapDue_ = true;
        } else {
          ++cursor_.column;
        }
        i += length;
      }
    }
    FUZZ_CHECK(!wrapDue_);
    return glyphs;
  }

  [[nodiscard]] const Cursor& cursor() const noexcept { return cursor_; }
  Grid& grid() noexcept { return grid_; }

 private:
  int width_;
  int height_;
  Cursor cursor_;
  bool wrapDue_ = false;
  Grid grid_;
};

const GlyphTable& Glyphs() {
  static const GlyphTable glyphs = GlyphTable::Utf8();
  return glyphs;
}

// Where the statements are drawn, and every check on the way.
class Screen final : public DrawTarget {
 public:
  Screen(Window window, Cursor start)
      : window_(window),
        model_(window, start),
        rules_(window.right, window.bottom, model_.cursor()),
        terminal_(window.right, window.bottom, model_.cursor()) {
    FUZZ_CHECK(model_.cursor().column == std::clamp(start.column, window.left, window.right));
    FUZZ_CHECK(model_.cursor().row == std::clamp(start.row, window.top, window.bottom));
  }

  // The bytes an item write or statement end appends.
  void Expect(std::string_view bytes) { undrawn_ += bytes; }

  void BeginEnd() noexcept { ending_ = true; }
  void FinishEnd() noexcept {
    ending_ = false;
    FUZZ_CHECK(undrawn_.empty());
    CheckCursor();
  }

  void Draw(std::span<const std::uint8_t> bytes) noexcept override {
    FUZZ_CHECK(!bytes.empty());
    FUZZ_CHECK(bytes.size() <= Statement::Capacity);
    if (!ending_) FUZZ_CHECK(bytes.size() == Statement::Capacity);
    FUZZ_CHECK(bytes.size() <= undrawn_.size());
    FUZZ_CHECK(std::memcmp(bytes.data(), undrawn_.data(), bytes.size()) == 0);
    undrawn_.erase(0, bytes.size());

    // Exactly the room the renderer asks for: AddressSanitizer sees any overrun.
    std::vector<char> out(bytes.size() * MaxVtBytesPerByte);
    const std::size_t size = RenderVt(model_, Glyphs(), bytes, out);
    FUZZ_CHECK(size <= out.size());
    const std::size_t glyphs =
        terminal_.Run({reinterpret_cast<const std::uint8_t*>(out.data()), size});

    std::size_t characters = 0;
    for (const std::uint8_t byte : bytes) {
      rules_.Draw(byte);
      if (byte != Bel && byte != Bs && byte != Lf && byte != Cr) ++characters;
    }
    FUZZ_CHECK(glyphs == characters);
    CheckCursor();
  }

  void CheckCells() noexcept {
    for (int row = window_.top; row <= window_.bottom; ++row) {
      for (int column = window_.left; column <= window_.right; ++column) {
        FUZZ_CHECK(terminal_.grid().At(column, row) == rules_.grid().At(column, row));
      }
    }
  }

 private:
  void CheckCursor() const noexcept {
    const Cursor& cursor = model_.cursor();
    FUZZ_CHECK(cursor.column >= window_.left && cursor.column <= window_.right);
    FUZZ_CHECK(cursor.row >= window_.top && cursor.row <= window_.bottom);
    FUZZ_CHECK(cursor == rules_.cursor());
    FUZZ_CHECK(cursor == terminal_.cursor());
  }

  Window window_;
  ScreenModel model_;
  Rules rules_;
  Terminal terminal_;
  std::string undrawn_;
  bool ending_ = false;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) noexcept : data_(data) {}

  [[nodiscard]] bool Done() const noexcept { return position_ >= data_.size(); }
  std::uint8_t Byte() noexcept { return Done() ? 0 : data_[position_++]; }
  std::uint32_t Number(int bytes) noexcept {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return value;
  }
  std::string_view Bytes(std::size_t count) noexcept {
    count = std::min(count, data_.size() - std::min(position_, data_.size()));
    const std::string_view bytes(reinterpret_cast<const char*>(data_.data()) + position_, count);
    position_ += count;
    return bytes;
  }
  std::int32_t Width() noexcept {
    const std::uint32_t raw = Number(2);
    if (raw == 0xFFFF) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(raw % 311) - 10;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

// An item in its field, formatted without the Statement code.
std::string Field(std::int32_t width, std::string_view item) {
  std::string field;
  if (width > static_cast<std::int64_t>(item.size())) field.assign(static_cast<std::size_t>(width) - item.size(), ' ');
  field += item;
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in({data, size});
  Window window;
  window.left = 1;
  window.top = 1;
  window.right = 1 + in.Byte() % 200;
  window.bottom = 1 + in.Byte() % 60;
  Cursor start;
  start.column = in.Byte() % (window.right + 4) - 1;
  start.row = in.Byte() % (window.bottom + 4) - 1;

  Screen screen(window, start);
  Statement statement(screen);
  bool open = false;
  while (!in.Done()) {
    const std::uint8_t op = in.Byte() % 6;
    if (op >= 4) {
      if (op == 5) screen.Expect("\r\n");
      screen.BeginEnd();
      if (op == 4) {
        statement.EndWrite();
      } else {
        statement.EndLine();
      }
      screen.FinishEnd();
      open = false;
      continue;
    }
    const std::int32_t width = in.Width();
    switch (op) {
      case 0: {
        const std::string_view text = in.Bytes(in.Byte());
        screen.Expect(Field(width, text));
        statement.Text(width, text);
        break;
      }
      case 1: {
        const auto value = static_cast<std::int32_t>(in.Number(4));
        screen.Expect(Field(width, std::to_string(value)));
        statement.Integer(width, value);
        break;
      }
      case 2: {
        const char ch = static_cast<char>(in.Byte());
        screen.Expect(Field(width, std::string_view(&ch, 1)));
        statement.Char(width, ch);
        break;
      }
      default: {
        const std::uint8_t value = in.Byte();
        screen.Expect(Field(width, value != 0 ? "TRUE" : "FALSE"));
        statement.Boolean(width, value);
        break;
      }
    }
    open = true;
  }
  if (open) {
    screen.BeginEnd();
    statement.EndWrite();
    screen.FinishEnd();
  }
  screen.CheckCells();
  return 0;
}
