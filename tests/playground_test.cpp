// The playground's bytes for scripted keys, against a heap and a screen
// modelled here from the heap's rules and the snapshot's layout, and against
// the hand-written lesson (tests/lesson_transcript.txt).

#include "demo/playground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/lesson_transcript.h"
#include "tests/recording_platform.h"

namespace {

const std::string Frame(79, '*');
const std::string CrLf = "\r\n";
const std::string Help =
    "> Saj\xA0t kupac: egy billenty\xFB egy parancs (nagybet\xFBvel is).\r\n"
    "> b: Kupacba, ut\xA0na a sz\x94veg \x82s Enter (Esc: m\x82gse)   k: Kupacbol   e: Elso\r\n"
    "> h: HibasE   u: Ures   v: v\x82ge\r\n";
const std::string Prompt = "> parancs (b k e h u v): ";
const std::string TextPrompt = ", sz\x94veg: ";
const std::string After = " -- ut\xA0n";  // "után"

// Texts order by their unsigned bytes; a proper prefix is smaller.
bool Less(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The heap, the driver's e and holder, and the screen they should give,
// built from the rules alone. Each action also queues the keys that ask
// for it.
class Model {
 public:
  Model() { Snapshot("k -- kezdet"); out_ += Help; }

  void Insert(const std::string& text) {
    Command('b');
    out_ += TextPrompt;
    Type(text);
    Enter();
    Store(text);
  }

  // The heap's part of an insertion typed some other way (see Editing).
  void Store(const std::string& text) {
    e_ = text;
    const bool failed = n_ == 9;
    if (failed) {
      flag_ = true;
    } else {
      slot_[++n_] = text;
      for (int i = n_; i > 1 && Less(slot_[i], slot_[i / 2]); i /= 2) std::swap(slot_[i], slot_[i / 2]);
    }
    Snapshot(Cut("e:='" + text + "'; k.Kupacba(e)" + After + " => " +
                 (failed ? "hib\xA0s" : std::to_string(n_) + " elem")));
  }

  void Remove() {
    Command('k');
    const bool failed = n_ == 0;
    if (failed) {
      flag_ = true;
    } else {
      holder_ = slot_[1];
      slot_[1] = slot_[n_];
      --n_;
      if (n_ > 0) SiftDown(1);
    }
    e_ = holder_;
    ValueLine();
    Snapshot("e:=k.Kupacbol" + After + " => " +
             (failed ? "hib\xA0s" : n_ == 0 ? "ki\x81r\x81lt" : std::to_string(n_) + " elem"));
  }

  void Top() {
    Command('e');
    const bool failed = n_ == 0;
    if (failed) {
      flag_ = true;
    } else {
      holder_ = slot_[1];
    }
    e_ = holder_;
    ValueLine();
    Snapshot("e:=k.Elso" + After + (failed ? " => hib\xA0s" : ""));
  }

  void Flag() {
    Command('h');
    out_ += "\r\nk.HibasE:" + std::string(flag_ ? "TRUE" : "FALSE") + CrLf;
    flag_ = false;
    Snapshot("k.HibasE" + After + " => nem hib\xA0s");
  }

  void Empty() {
    Command('u');
    n_ = 0;
    flag_ = false;
    Snapshot("k.Ures" + After);
  }

  void End() { Command('v'); }

  // The keys and the echo of a command, its row not yet ended for 'b'.
  void Command(char letter) {
    Press(letter);
    out_ += Prompt + letter;
    if (letter != 'b') out_ += CrLf;
  }
  void Type(const std::string& text) {
    for (const char ch : text) Press(ch);
    out_ += text;
  }
  void Enter() {
    Press('\r');
    out_ += CrLf;
  }

  void Press(char ch) { keys_.push_back(Plain(static_cast<std::uint8_t>(ch))); }
  void PressKey(KeyPress key) { keys_.push_back(key); }
  void Expect(const std::string& bytes) { out_ += bytes; }

  // The prompt left waiting when the keyboard is gone, its row ended.
  void NoKeyboard() { out_ += Prompt + CrLf; }

  [[nodiscard]] const std::string& Output() const { return out_; }
  [[nodiscard]] const std::vector<KeyPress>& Keys() const { return keys_; }

 private:
  static std::string Cut(const std::string& message) { return message.substr(0, 255); }

  void SiftDown(int i) {
    out_ += "n,i:" + std::to_string(n_) + "," + std::to_string(i) + CrLf;
    const int l = 2 * i;
    const int r = l + 1;
    if (l > n_) return;
    const int c = (r <= n_ && !Less(slot_[l], slot_[r])) ? r : l;  // equal children: the right one
    if (Less(slot_[c], slot_[i])) {
      std::swap(slot_[i], slot_[c]);
      SiftDown(c);
    }
  }

  void ValueLine() { out_ += "\r\ne:\"" + e_ + "\"\r\n"; }

  void Snapshot(const std::string& message) {
    const int length = static_cast<int>(message.size());
    out_ += Frame + CrLf;
    out_ += std::string(static_cast<std::size_t>(std::max(0, 40 + length / 2 - length)), ' ') + message + CrLf;
    out_ += "Elemsz\xA0m:" + std::to_string(n_) + ",  hib\xA0s-e:" + (flag_ ? "Igen" : "Nem") + CrLf;
    for (int s = 1; s <= 9; ++s) out_ += std::to_string(s) + ".:" + slot_[s] + CrLf;
    out_ += Frame + CrLf;
  }

  int n_ = 0;
  std::array<std::string, 10> slot_;  // slots 1 to 9; [0] unused
  bool flag_ = false;
  std::string e_;
  std::string holder_;
  std::string out_;
  std::vector<KeyPress> keys_;
};

class PlaygroundTest : public ::testing::Test {
 protected:
  void SetUp() override { Recorder().Reset(); }

  // Plays the model's keys, then no keyboard unless it ended with 'v'.
  static std::string Run(const Model& model) {
    Recorder().keys.assign(model.Keys().begin(), model.Keys().end());
    RunPlayground();
    EXPECT_TRUE(Recorder().keys.empty()) << "every key taken";
    return Recorder().Output();
  }
};

// The output's lines (CR LF ends each) without the program's own rows
// (starting with '>') and without blank rows.
std::vector<std::string> LessonLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find(CrLf);
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
    if (!line.empty() && !line.starts_with('>')) lines.emplace_back(line);
  }
  return lines;
}

TEST_F(PlaygroundTest, TheLessonsFifteenOperationsGiveTheLessonBetweenItsOwnRows) {
  for (const std::string_view keys : {"u", "e", "h", "bC\r", "e", "bB\r", "e", "bD\r", "e", "k", "e", "k", "e", "k", "k", "v"}) {
    for (const char ch : keys) Recorder().keys.push_back(Plain(static_cast<std::uint8_t>(ch)));
  }
  RunPlayground();

  std::vector<std::string> got = LessonLines(Recorder().Output());
  ASSERT_GE(got.size(), 13U);
  EXPECT_EQ(got[1], std::string(34, ' ') + "k -- kezdet") << "the start snapshot comes first";
  got.erase(got.begin(), got.begin() + 13);
  EXPECT_EQ(got, LessonLines(LessonBytesAtEachWait().back()));
  EXPECT_TRUE(Recorder().keys.empty());
}

TEST_F(PlaygroundTest, EveryOwnRowEndsBeforeTheOperationsOutput) {
  Model m;
  m.Top();
  m.Insert("C");
  m.Remove();
  m.Flag();
  m.Empty();
  m.End();
  EXPECT_EQ(Run(m), m.Output());
  // Drawn statement by statement: the echo's row ends in a statement of
  // its own before the value line's first statement.
  const std::vector<std::string>& s = Recorder().statements;
  const auto valueLine = std::find(s.begin(), s.end(), "\r\ne:");
  ASSERT_NE(valueLine, s.end());
  EXPECT_EQ(*(valueLine - 1), "\r\n");
  EXPECT_EQ(*(valueLine - 2), "e");
}

TEST_F(PlaygroundTest, TheTenthInsertionIntoAFullHeapFails) {
  Model m;
  for (const char* text : {"I", "H", "G", "F", "E", "D", "C", "B", "A"}) m.Insert(text);
  m.Insert("0");  // smaller than all: had it been stored it would be on top
  m.Top();
  m.Flag();
  m.Flag();
  m.End();
  const std::string out = Run(m);
  EXPECT_EQ(out, m.Output());
  EXPECT_NE(out.find("e:='0'; k.Kupacba(e) -- ut\xA0n => hib\xA0s"), std::string::npos);
  EXPECT_NE(out.find("\r\nk.HibasE:TRUE\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\nk.HibasE:FALSE\r\n"), std::string::npos);
}

// A table of heaps that show one rule each; the model works out the slots.
struct Case {
  const char* name;
  std::vector<std::string> texts;  // inserted in this order
  int removals;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PlaygroundOrderTest : public PlaygroundTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PlaygroundOrderTest, MatchesTheModel) {
  Model m;
  for (const std::string& text : GetParam().texts) m.Insert(text);
  for (int i = 0; i < GetParam().removals; ++i) m.Remove();
  m.End();
  EXPECT_EQ(Run(m), m.Output());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlaygroundOrderTest,
    ::testing::Values(
        // "A" equal to the top stays below it; with two equal children
        // (the Bs) the sift-down takes the right one.
        Case{"EqualTexts", {"A", "A", "B", "B", "C"}, 3},
        Case{"TieBetweenChildren", {"A", "B", "B", "C"}, 2},
        Case{"PrefixAndCase", {"a", "AB", "Z", "A", "b"}, 5},
        // Code page 852: É 0x90, ö 0x94, á 0xA0, ű 0xFB, all after ASCII.
        Case{"AccentedByCodePageBytes", {"\xFB", "\xA0", "z", "\x94", "\x90", "\xA0" "b"}, 6},
        Case{"EmptyTextIsSmallest", {"B", "", "A"}, 3}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(PlaygroundTest, UpperCaseLettersActAsLowerCase) {
  for (const std::string_view keys : {"BX\r", "E", "H", "K", "U", "V"}) {
    for (const char ch : keys) Recorder().keys.push_back(Plain(static_cast<std::uint8_t>(ch)));
  }
  RunPlayground();
  Model m;
  m.Insert("X");
  m.Top();
  m.Flag();
  m.Remove();
  m.Empty();
  m.End();
  EXPECT_EQ(Recorder().Output(), m.Output());
}

TEST_F(PlaygroundTest, OtherKeysAndExtendedKeysAtThePromptDoNothing) {
  Model m;
  for (const KeyPress key : {Extended(scan::Up), Plain('x'), Extended(scan::F1), Plain(0), Plain('\r'),
                             Plain(0x1B), Extended(scan::Delete), Plain(' ')}) {
    m.PressKey(key);
  }
  m.Top();  // scan::Up is 'H' and scan::F1 ';': the second codes are no commands
  m.End();
  EXPECT_EQ(Run(m), m.Output());
}

TEST_F(PlaygroundTest, BackspaceEscapeAndKeysThatAddNothingWhileTyping) {
  Model m;
  // Backspace (DEL and BS) takes back a character on the screen, and does
  // nothing on an empty text; control and extended keys add nothing.
  m.Command('b');
  m.Expect(TextPrompt);
  for (const KeyPress key : {Plain(0x7F), Plain('A'), Plain('X'), Plain(0x7F), Extended(scan::Left), Plain(0x09),
                             Plain('B'), Plain('Y'), Plain(0x08), Plain(0x01)}) {
    m.PressKey(key);
  }
  m.Expect("AX\b \bBY\b \b");
  m.Enter();
  m.Store("AB");
  // Esc cancels: nothing happens to the heap and no snapshot is drawn.
  m.Command('b');
  m.Expect(TextPrompt);
  m.Type("Q");
  m.Press(0x1B);
  m.Expect("  -- m\x82gse\r\n");
  // An empty text is a text like any other.
  m.Insert("");
  m.Top();
  m.End();
  EXPECT_EQ(Run(m), m.Output());
}

TEST_F(PlaygroundTest, ATextKeepsAtMost255BytesAndSoDoesTheMessage) {
  std::string text;
  for (int i = 0; i < 255; ++i) text += static_cast<char>('a' + i % 26);
  Model m;
  m.Command('b');
  m.Expect(TextPrompt);
  m.Type(text);
  m.Press('!');  // the 256th: not taken, not echoed
  m.Press('?');
  m.Enter();
  m.Store(text);
  m.Top();
  m.End();
  const std::string out = Run(m);
  EXPECT_EQ(out, m.Output());
  EXPECT_NE(out.find("\r\n1.:" + text + "\r\n"), std::string::npos);
  EXPECT_EQ(out.find('!'), std::string::npos);
  // The message "e:='...'; k.Kupacba(e) -- után => 1 elem" keeps 255 bytes:
  // the quote, the text and nothing after.
  EXPECT_NE(out.find("\r\ne:='" + text.substr(0, 251) + "\r\n"), std::string::npos);
}

TEST_F(PlaygroundTest, WithoutAKeyboardItEndsAtThePrompt) {
  Model m;
  m.Insert("K");
  m.NoKeyboard();
  EXPECT_EQ(Run(m), m.Output());
  EXPECT_EQ(Recorder().reads, 4);
}

TEST_F(PlaygroundTest, WithoutAKeyboardWhileTypingItEndsAndLeavesTheHeap) {
  Model m;
  m.Command('b');
  m.Expect(TextPrompt);
  m.Type("half");
  m.Expect(CrLf);
  EXPECT_EQ(Run(m), m.Output());
}

}  // namespace
