#include "demo/playground.h"

#include <optional>
#include <string_view>

#include "console/console.h"
#include "demo/command.h"
#include "demo/heap_session.h"
#include "demo/key_input.h"
#include "demo/text_entry.h"

namespace {

// The program's own rows, in code page 852 (0xA0 á, 0x82 é, 0x94 ö, 0xFB ű).
constexpr std::string_view HelpRows[] = {
    "> Saj\xA0t kupac: egy billenty\xFB egy parancs (nagybet\xFB" "vel is).",
    "> b: Kupacba, ut\xA0na a sz\x94veg \x82s Enter (Esc: m\x82gse)   k: Kupacbol   e: Elso",
    "> h: HibasE   u: Ures   v: v\x82ge",
};
constexpr std::string_view Prompt = "> parancs (b k e h u v): ";
constexpr std::string_view TextPrompt = ", sz\x94veg: ";
constexpr std::string_view CancelledNote = "  -- m\x82gse";

// Message parts, in the lesson's notation (0xA0 á, 0x81 ü).
constexpr std::string_view StartMessage = "k -- kezdet";
constexpr std::string_view After = " -- ut\xA0n";
constexpr std::string_view Outcome = " => ";
constexpr std::string_view Failed = "hib\xA0s";
constexpr std::string_view Emptied = "ki\x81r\x81lt";
constexpr std::string_view NotFaulty = "nem hib\xA0s";

// A message under construction: an Elem, so it keeps its first 255 bytes.
class Message {
 public:
  Message& operator<<(std::string_view part) noexcept {
    for (const char ch : part) {
      if (text_.length == Elem::MaxLength) break;
      text_.bytes[text_.length++] = ch;
    }
    return *this;
  }
  Message& operator<<(std::int32_t count) noexcept {
    const char digit = static_cast<char>('0' + count);  // 0 to MaxElem
    return *this << std::string_view(&digit, 1);
  }
  [[nodiscard]] const Elem& text() const noexcept { return text_; }

 private:
  Elem text_;
};

void Row(std::string_view text) noexcept {
  WriteText(0, text);
  EndLine();
}

void Part(std::string_view text) noexcept {
  WriteText(0, text);
  EndWrite();
}

// The command of the next key that names one; other keys do nothing.
// Empty when there is no keyboard.
std::optional<Command> ReadCommand() noexcept {
  for (;;) {
    const KeyInput key = NextKey();
    if (key.kind == KeyInput::Kind::NoKeyboard) return std::nullopt;
    if (key.kind != KeyInput::Kind::Character) continue;
    if (const std::optional<Command> command = CommandOf(key.code)) return command;
  }
}

// Each operation prints what the lesson prints for its kind of step and
// returns the snapshot's message.

Elem InsertText(HeapSession& s, const Elem& text) noexcept {
  const bool full = s.k.n == MaxElem;
  s.Insert(text.view());
  Message m;
  m << "e:='" << text.view() << "'; k.Kupacba(e)" << After << Outcome;
  if (full) {
    m << Failed;
  } else {
    m << s.k.n << " elem";
  }
  return m.text();
}

Elem Remove(HeapSession& s) noexcept {
  const bool empty = s.k.n == 0;
  s.ReadWithKupacbol();
  Message m;
  m << "e:=k.Kupacbol" << After << Outcome;
  if (empty) {
    m << Failed;
  } else if (s.k.n == 0) {
    m << Emptied;
  } else {
    m << s.k.n << " elem";
  }
  return m.text();
}

Elem ReadTop(HeapSession& s) noexcept {
  const bool empty = s.k.n == 0;
  s.ReadWithElso();
  Message m;
  m << "e:=k.Elso" << After;
  if (empty) m << Outcome << Failed;
  return m.text();
}

Elem ReadFlag(HeapSession& s) noexcept {
  s.PrintFlag();
  Message m;
  m << "k.HibasE" << After << Outcome << NotFaulty;
  return m.text();
}

Elem Empty(HeapSession& s) noexcept {
  s.k.Ures();
  Message m;
  m << "k.Ures" << After;
  return m.text();
}

}  // namespace

void RunPlayground() noexcept {
  HeapSession s{};  // zero-filled: an empty heap of empty slots, an empty e and holder
  s.k.Kirajzol(StartMessage);
  for (const std::string_view row : HelpRows) Row(row);

  for (;;) {
    Part(Prompt);
    const std::optional<Command> command = ReadCommand();
    if (!command) {
      EndLine();  // the prompt's row ends; no keyboard, so no more commands
      return;
    }
    WriteChar(0, static_cast<char>(*command));
    EndWrite();

    Elem text;
    if (*command == Command::Insert) {
      Part(TextPrompt);
      const EntryEnd end = ReadText(text);
      if (end == EntryEnd::Cancelled) {
        Row(CancelledNote);
        continue;
      }
      EndLine();
      if (end == EntryEnd::NoKeyboard) return;
    } else {
      EndLine();
    }

    switch (*command) {
      case Command::Insert: s.k.Kirajzol(InsertText(s, text)); break;
      case Command::Remove: s.k.Kirajzol(Remove(s)); break;
      case Command::Top: s.k.Kirajzol(ReadTop(s)); break;
      case Command::Flag: s.k.Kirajzol(ReadFlag(s)); break;
      case Command::Empty: s.k.Kirajzol(Empty(s)); break;
      case Command::End: return;
    }
  }
}
