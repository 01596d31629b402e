/*
 * Turns a marked-up transcript into the cumulative screen bytes expected at successive key waits.
 * BytesAtEachWait cuts the text into lines and passes screen lines to Cp852FromHungarianUtf8,
 * which looks up non-ASCII letters through LetterAt. Bad input at either level throws
 * TranscriptError, so a caller never gets a partial result.
 */
#include "tests/lesson_transcript.h"

#include <array>
#include <utility>

#include "lesson_transcript_text.h"

namespace {

// The Hungarian letters outside ASCII: UTF-8, then code page 852.
const std::array<std::pair<std::string_view, char>, 18> HungarianLetters = {{
    {"á", '\xA0'}, {"é", '\x82'}, {"í", '\xA1'}, {"ó", '\xA2'}, {"ö", '\x94'}, {"ő", '\x8B'},
    {"ú", '\xA3'}, {"ü", '\x81'}, {"ű", '\xFB'}, {"Á", '\xB5'}, {"É", '\x90'}, {"Í", '\xD6'},
    {"Ó", '\xE0'}, {"Ö", '\x99'}, {"Ő", '\x8A'}, {"Ú", '\xE9'}, {"Ü", '\x9A'}, {"Ű", '\xEB'},
}};

// The letter that REST starts with: its UTF-8 bytes and its code page 852 byte.
const std::pair<std::string_view, char>& LetterAt(std::string_view rest) {
  for (const auto& letter : HungarianLetters) {
    // Matches the letter's whole byte sequence, so a lead byte without its continuation falls
    // through to the throw.
    if (rest.starts_with(letter.first)) return letter;
  }
  throw TranscriptError("not ASCII or a Hungarian letter at: '" + std::string(rest.substr(0, 4)) + "'");
}

}  // namespace

std::string Cp852FromHungarianUtf8(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead < 0x80) {
      bytes += utf8.front();
      utf8.remove_prefix(1);
    } else {
      const auto& [letter, byte] = LetterAt(utf8);
      bytes += byte;
      // Steps over the full UTF-8 sequence: "á" is two bytes in and one byte, A0, out.
      utf8.remove_prefix(letter.size());
    }
  }
  return bytes;
}

std::vector<std::string> BytesAtEachWait(std::string_view transcript) {
  std::vector<std::string> waits;
  std::string written;
  while (!transcript.empty()) {
    const std::size_t end = transcript.find('\n');
    const std::string_view line = transcript.substr(0, end);
    // A last line without a newline gives npos; npos + 1 would wrap to 0 and the loop would not
    // advance.
    transcript.remove_prefix(end == std::string_view::npos ? transcript.size() : end + 1);
    if (line.starts_with('|')) {
      written += Cp852FromHungarianUtf8(line.substr(1)) + "\r\n";
    } else if (line.starts_with("= wait ")) {
      // Numbers start at 1 without gaps; comparing as text also refuses "1x" and "01".
      if (line.substr(7) != std::to_string(waits.size() + 1)) {
        throw TranscriptError("'" + std::string(line) + "' out of order");
      }
      // Stores a copy and leaves written uncleared, so later waits include earlier output.
      waits.push_back(written);
    } else if (!line.empty() && !line.starts_with('#')) {
      throw TranscriptError("not a screen line, a wait or a comment: '" + std::string(line) + "'");
    }
  }
  return waits;
}

const std::vector<std::string>& LessonBytesAtEachWait() {
  static const std::vector<std::string> waits = BytesAtEachWait(LessonTranscriptText);
  return waits;
}
