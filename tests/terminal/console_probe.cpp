// A tiny driver of the console for the terminal tests. It runs InitConsole()
// and then one action per command-line argument, in order:
//
//   t:TEXT      WriteText(0, TEXT)
//   w:W:TEXT    WriteText(W, TEXT)
//   e           EndWrite()
//   l           EndLine()
//   k           GetKey(), the code discarded
//   K           GetKey(), then the statement "key=<code>" CR LF
//   n           GetKey(), then the statement "waits=<number of n so far>" CR LF
//   q:N         wait until at least N unread bytes are queued on the keyboard
//               (standard input), so keys are known to be typed ahead of
//               the next wait; gives up after 5 s with exit status 3
//
// In TEXT, \xNN stands for the byte NN (two hex digits) and \\ for a
// backslash. A malformed action ends the run with exit status 2 before any
// of the script runs.

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/console.h"

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
    } else if (text.substr(i, 2) == "\\\\") {
      bytes += '\\';
      i += 1;
    } else if (text.substr(i, 2) == "\\x" && i + 3 < text.size() && HexDigit(text[i + 2]) && HexDigit(text[i + 3])) {
      bytes += static_cast<char>(*HexDigit(text[i + 2]) * 16 + *HexDigit(text[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

std::optional<int> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

struct Action {
  char kind = 0;
  int number = 0;
  std::string text;
};

std::optional<Action> Parse(std::string_view arg) {
  if (arg.size() == 1 && std::string_view("elkKn").find(arg[0]) != std::string_view::npos) {
    return Action{arg[0], 0, {}};
  }
  if (arg.size() < 2 || arg[1] != ':') return std::nullopt;
  const char kind = arg[0];
  const std::string_view rest = arg.substr(2);
  switch (kind) {
    case 't':
      if (auto text = Unescape(rest)) return Action{kind, 0, *text};
      return std::nullopt;
    case 'w': {
      const std::size_t colon = rest.find(':');
      if (colon == std::string_view::npos) return std::nullopt;
      auto width = Number(rest.substr(0, colon));
      auto text = Unescape(rest.substr(colon + 1));
      if (!width || !text) return std::nullopt;
      return Action{kind, *width, *text};
    }
    case 'q':
      if (auto number = Number(rest); number && *number >= 0) return Action{kind, *number, {}};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool AwaitQueuedBytes(int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    int queued = 0;
    if (::ioctl(STDIN_FILENO, FIONREAD, &queued) == 0 && queued >= count) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Action> script;
  for (int i = 1; i < argc; ++i) {
    auto action = Parse(argv[i]);
    if (!action) {
      std::fprintf(stderr, "console_probe: bad action '%s'\n", argv[i]);
      return 2;
    }
    script.push_back(*action);
  }

  InitConsole();
  int waits = 0;
  for (const Action& action : script) {
    switch (action.kind) {
      case 't': WriteText(0, action.text); break;
      case 'w': WriteText(action.number, action.text); break;
      case 'e': EndWrite(); break;
      case 'l': EndLine(); break;
      case 'k': GetKey(); break;
      case 'K': {
        const std::uint8_t code = GetKey();
        WriteText(0, "key=");
        WriteInteger(0, code);
        EndLine();
        break;
      }
      case 'n':
        GetKey();
        WriteText(0, "waits=");
        WriteInteger(0, ++waits);
        EndLine();
        break;
      case 'q':
        if (!AwaitQueuedBytes(action.number)) return 3;
        break;
      default: break;
    }
  }
  return 0;
}
