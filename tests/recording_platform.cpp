/*
 * Implements the console platform calls on one shared RecordingPlatform: drawing appends to its
 * statements, and key reads take from its scripted queue.
 */
#include "tests/recording_platform.h"

#include "console/platform.h"

std::string RecordingPlatform::Output() const {
  std::string all;
  for (const std::string& s : statements) all += s;
  return all;
}

// Clears onKeyWait too, so a test installs its hook after this call.
void RecordingPlatform::Reset() { *this = RecordingPlatform{}; }

RecordingPlatform& Recorder() {
  static RecordingPlatform recorder;
  return recorder;
}

namespace platform {

void OpenConsole() noexcept {}

void DrawStatement(std::span<const std::uint8_t> bytes) noexcept {
  Recorder().statements.emplace_back(bytes.begin(), bytes.end());
}

std::optional<KeyPress> ReadKey() noexcept {
  RecordingPlatform& r = Recorder();
  ++r.reads;
  // Runs before the queue is checked, so the hook fires even when no key is left.
  if (r.onKeyWait) r.onKeyWait();
  if (r.keys.empty()) return std::nullopt;
  const KeyPress key = r.keys.front();
  r.keys.pop_front();
  return key;
}

}  // namespace platform
