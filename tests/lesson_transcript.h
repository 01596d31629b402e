#pragma once
// The hand-written lesson (tests/lesson_transcript.txt) as the bytes the
// program writes: code page 852, every screen line ended by CR LF.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file that is not a well-formed transcript: a line of an unknown kind, a
// wait out of order, a character outside the Hungarian alphabet.
struct TranscriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The code page 852 bytes of UTF-8 text holding ASCII and the Hungarian
// letters (á é í ó ö ő ú ü ű and their capitals).
[[nodiscard]] std::string Cp852FromHungarianUtf8(std::string_view utf8);

// What each key wait of the run sees on the screen, in order: the bytes
// written from the start through that wait's snapshot.
[[nodiscard]] std::vector<std::string> BytesAtEachWait(std::string_view transcript);

// BytesAtEachWait of the lesson built into the runner.
[[nodiscard]] const std::vector<std::string>& LessonBytesAtEachWait();
