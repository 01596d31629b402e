#pragma once
// A console platform for tests: statements are recorded, keys are scripted.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/key_event.h"

struct RecordingPlatform {
  std::vector<std::string> statements;  // each drawn statement's bytes
  std::deque<KeyPress> keys;            // keys still to be pressed; none left: no keyboard
  std::function<void()> onKeyWait;      // runs at each wait that reads a key
  int reads = 0;                        // key waits that read input

  [[nodiscard]] std::string Output() const;
  void Reset();
};

// The one recording platform the console operations draw into in tests.
RecordingPlatform& Recorder();
