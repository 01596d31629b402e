// A terminal played by a program, for the fault tests: it starts a program
// on a new pseudo-terminal (forkpty, so the program is the session leader
// with the terminal as its controlling terminal), keeps reading everything
// the program writes, and runs one action per argument, in order. It never
// answers a query: whatever the program asks, the terminal stays silent
// unless an action sends something.
//
// Usage: pty_driver [SETTING...] ACTION... -- PROGRAM [ARG...]
//
// The window is 80 x 24.
//
// Settings (applied when the program starts, wherever they stand):
//   env:NAME=VALUE    set in the program's environment
//   nohup             the program starts with SIGHUP ignored
//   log:PATH          every byte the program wrote goes to PATH at the end
//
// Actions:
//   await:N:TEXT      wait until the output holds TEXT at least N times;
//                     prints "await N TEXT at_ms=T" (T: since the start)
//   send:TEXT         write TEXT to the program's terminal
//   sendfile:PATH     write the file's bytes to the program's terminal
//   quiet:MS          for MS milliseconds the program stays alive and
//                     writes nothing
//   pause:MS          for MS milliseconds nothing is sent (the program's
//                     output is read meanwhile)
//   count:N:TEXT      the output so far holds TEXT exactly N times
//   rss               prints "rss_kb=K" (VmRSS of the program)
//   cpu               prints "cpu_us=C" (the program's CPU time so far)
//   modes:same        the terminal's modes are those it had before the
//                     program started
//   modes:differ      they are not
//   close             closes the terminal's master side: a hang-up
//   exit:STATUS       the program ends with STATUS: a number for an exit
//                     status, or sN for death by signal N; prints
//                     "ended STATUS after_ms=T cpu_us=C max_rss_kb=M"
//                     (T: since the previous action ended; C: the
//                     program's CPU time; M: its largest resident size)
//
// In TEXT, \xNN stands for the byte NN and \\ for a backslash.
//
// Every wait is bounded (10 s). Exit status: 0 all actions passed, 1 an
// action failed (the reason on standard error), 2 a bad argument.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Guard = std::chrono::seconds(10);

long long MsSince(Clock::time_point from) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count();
}

// The program, killed when the driver gives up.
pid_t childPid = -1;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "pty_driver: %s\n", why.c_str());
  if (childPid > 0) ::kill(childPid, SIGKILL);
  std::exit(1);
}

std::optional<std::string> Unescape(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      i += 1;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && hex(text[i + 2]) >= 0 && hex(text[i + 3]) >= 0) {
      bytes += static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

std::size_t Count(std::string_view haystack, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string_view::npos; at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

std::string Printable(std::string_view bytes) {
  std::string out;
  for (const char c : bytes.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += c;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      out += code;
    }
  }
  if (bytes.size() > 40) out += "...";
  return out;
}

class Session {
 public:
  void Start(const std::vector<std::string>& command, const std::vector<std::string>& env, winsize size,
             bool ignoreHangUp) {
    // The program starts only once the terminal's first modes are read.
    int go[2];
    if (::pipe2(go, O_CLOEXEC) != 0) Fail(std::string("pipe: ") + std::strerror(errno));
    started_ = Clock::now();
    const pid_t pid = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid < 0) Fail(std::string("forkpty: ") + std::strerror(errno));
    if (pid == 0) {
      char byte = 0;
      ::close(go[1]);
      if (::read(go[0], &byte, 1) != 1) ::_exit(126);
      for (const std::string& setting : env) ::putenv(const_cast<char*>(setting.c_str()));
      if (ignoreHangUp) ::signal(SIGHUP, SIG_IGN);
      std::vector<char*> argv;
      for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      std::fprintf(stderr, "pty_driver: cannot run %s: %s\n", argv[0], std::strerror(errno));
      ::_exit(127);
    }
    pid_ = pid;
    childPid = pid;
    ::close(go[0]);
    firstModes_ = Modes();
    if (::write(go[1], "g", 1) != 1) Fail(std::string("cannot start the program: ") + std::strerror(errno));
    ::close(go[1]);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  [[nodiscard]] Clock::time_point started() const { return started_; }
  [[nodiscard]] const std::string& output() const { return output_; }
  [[nodiscard]] pid_t pid() const { return pid_; }
  [[nodiscard]] const termios& firstModes() const { return firstModes_; }

  // True while the program has not ended (it is not reaped here).
  bool Alive() {
    if (ended_) return false;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    return info.si_pid == 0;
  }

  // Reads what the program wrote, waiting up to `ms` for the first bytes
  // (and, with `forWrite`, for room to write). Returns the poll events.
  short Pump(int ms, bool forWrite = false) {
    if (master_ < 0) {
      if (ms > 0) ::poll(nullptr, 0, ms);
      return 0;
    }
    pollfd fd{master_, static_cast<short>(POLLIN | (forWrite ? POLLOUT : 0)), 0};
    if (::poll(&fd, 1, ms) <= 0) return 0;
    if ((fd.revents & (POLLIN | POLLHUP | POLLERR)) != 0) Drain();
    return fd.revents;
  }

  void Send(std::string_view bytes) {
    const auto deadline = Clock::now() + Guard;
    while (!bytes.empty()) {
      if (master_ < 0) Fail("send after close");
      const ssize_t written = ::write(master_, bytes.data(), bytes.size());
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
        continue;
      }
      if (written < 0 && errno != EAGAIN && errno != EINTR) {
        if (!Alive()) return;  // the program has gone: the rest is nobody's
        Fail(std::string("write: ") + std::strerror(errno));
      }
      // The terminal's input is full: the program reads it as it goes, or
      // has ended, and then what is left is nobody's.
      if (!Alive()) {
        std::printf("send stopped: program ended with %zu bytes unsent\n", bytes.size());
        return;
      }
      if (Clock::now() > deadline) Fail("send: the program stopped reading its terminal");
      Pump(10, true);
    }
    Pump(0);
  }

  void Close() {
    Drain();
    ::close(master_);
    master_ = -1;
  }

  struct Ending {
    int status;
    long long cpuUs;
    long maxRssKb;
  };

  // Waits for the end and reaps.
  Ending Reap() {
    const auto deadline = Clock::now() + Guard;
    for (;;) {
      int status = 0;
      rusage usage{};
      const pid_t got = ::wait4(pid_, &status, WNOHANG, &usage);
      if (got == pid_) {
        ended_ = true;
        childPid = -1;
        const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                                usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        return {status, cpuUs, usage.ru_maxrss};
      }
      if (got < 0) Fail(std::string("wait4: ") + std::strerror(errno));
      if (Clock::now() > deadline) Fail("the program did not end within 10 s");
      Pump(1);
    }
  }

  termios Modes() const {
    termios modes{};
    if (master_ < 0 || ::tcgetattr(master_, &modes) != 0) Fail("cannot read the terminal's modes");
    return modes;
  }

  void End() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  void Drain() {
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got > 0) {
        output_.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      return;  // EAGAIN: nothing more now; EIO: the program's side is closed
    }
  }

  Clock::time_point started_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string output_;
  termios firstModes_{};
};

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && ::cfgetispeed(&a) == ::cfgetispeed(&b) &&
         ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

long RssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  Fail("no VmRSS for the program");
}

// The CPU time the scheduler has counted for `pid`, in microseconds.
long long CpuUs(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  if (!(schedstat >> ns)) Fail("no schedstat for the program");
  return ns / 1000;
}

struct Action {
  std::string kind;
  std::string arg;
};

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "pty_driver: %s\nusage: pty_driver [SETTING...] ACTION... -- PROGRAM [ARG...]\n",
               why.c_str());
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 24;
  std::vector<std::string> env;
  bool ignoreHangUp = false;
  std::string logPath;
  std::vector<Action> actions;
  std::vector<std::string> command;

  int i = 1;
  for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string arg = argv[i];
    const std::size_t colon = arg.find(':');
    const std::string kind = arg.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : arg.substr(colon + 1);
    if (kind == "env") {
      if (rest.find('=') == std::string::npos) Usage("bad env: " + arg);
      env.push_back(rest);
    } else if (kind == "nohup") {
      ignoreHangUp = true;
    } else if (kind == "log") {
      logPath = rest;
    } else if (kind == "await" || kind == "send" || kind == "sendfile" || kind == "quiet" || kind == "pause" || kind == "count" ||
               kind == "rss" || kind == "cpu" ||
               kind == "modes" || kind == "close" || kind == "exit") {
      actions.push_back({kind, rest});
    } else {
      Usage("unknown action: " + arg);
    }
  }
  for (++i; i < argc; ++i) command.emplace_back(argv[i]);
  if (command.empty()) Usage("no program");

  // Check every argument before anything runs.
  for (const Action& action : actions) {
    if (action.kind == "send" && !Unescape(action.arg)) Usage("bad text: " + action.arg);
    if (action.kind == "await" || action.kind == "count") {
      const std::size_t colon = action.arg.find(':');
      if (colon == std::string::npos || std::atoi(action.arg.c_str()) < (action.kind == "count" ? 0 : 1) ||
          !Unescape(action.arg.substr(colon + 1))) {
        Usage("bad " + action.kind + ": " + action.arg);
      }
    }
    if (action.kind == "modes" && action.arg != "same" && action.arg != "differ") {
      Usage("bad modes: " + action.arg);
    }
  }

  Session session;
  session.Start(command, env, size, ignoreHangUp);
  Clock::time_point previous = Clock::now();

  auto finish = [&](int code) {
    session.End();
    if (!logPath.empty()) {
      std::ofstream log(logPath, std::ios::binary);
      log << session.output();
    }
    std::fflush(stdout);
    return code;
  };

  for (const Action& action : actions) {
    const std::string& arg = action.arg;
    if (action.kind == "await") {
      const std::size_t colon = arg.find(':');
      const std::size_t want = static_cast<std::size_t>(std::atoi(arg.c_str()));
      const std::string text = *Unescape(arg.substr(colon + 1));
      const auto deadline = Clock::now() + Guard;
      for (;;) {
        const bool alive = session.Alive();  // before the last read, so nothing written is missed
        session.Pump(alive ? 1 : 0);
        if (Count(session.output(), text) >= want) break;
        if (!alive || Clock::now() > deadline) {
          std::fprintf(stderr, "pty_driver: await %zu x '%s': seen %zu times, program %s\n", want,
                       Printable(text).c_str(), Count(session.output(), text),
                       session.Alive() ? "still running" : "ended");
          return finish(1);
        }
      }
      std::printf("await %zu %s at_ms=%lld\n", want, Printable(text).c_str(), MsSince(session.started()));
    } else if (action.kind == "send") {
      session.Send(*Unescape(arg));
    } else if (action.kind == "sendfile") {
      std::ifstream file(arg, std::ios::binary);
      if (!file) Usage("cannot read " + arg);
      const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      session.Send(bytes);
    } else if (action.kind == "quiet") {
      const std::size_t before = session.output().size();
      const auto until = Clock::now() + std::chrono::milliseconds(std::atoi(arg.c_str()));
      while (Clock::now() < until) {
        session.Pump(1);
        if (!session.Alive()) {
          std::fprintf(stderr, "pty_driver: quiet: the program ended\n");
          return finish(1);
        }
        if (session.output().size() != before) {
          std::fprintf(stderr, "pty_driver: quiet: the program wrote '%s'\n",
                       Printable(std::string_view(session.output()).substr(before)).c_str());
          return finish(1);
        }
      }
    } else if (action.kind == "pause") {
      const auto until = Clock::now() + std::chrono::milliseconds(std::atoi(arg.c_str()));
      while (Clock::now() < until) session.Pump(1);
    } else if (action.kind == "count") {
      const std::size_t colon = arg.find(':');
      const std::size_t want = static_cast<std::size_t>(std::atoi(arg.c_str()));
      const std::string text = *Unescape(arg.substr(colon + 1));
      session.Pump(0);
      const std::size_t seen = Count(session.output(), text);
      std::printf("count %s %zu\n", Printable(text).c_str(), seen);
      if (seen != want) {
        std::fprintf(stderr, "pty_driver: count: '%s' seen %zu times, wanted %zu\n", Printable(text).c_str(), seen,
                     want);
        return finish(1);
      }
    } else if (action.kind == "rss") {
      std::printf("rss_kb=%ld\n", RssKb(session.pid()));
    } else if (action.kind == "cpu") {
      std::printf("cpu_us=%lld\n", CpuUs(session.pid()));
    } else if (action.kind == "modes") {
      session.Pump(0);
      if ((arg == "same") != SameModes(session.firstModes(), session.Modes())) {
        std::fprintf(stderr, "pty_driver: the terminal's modes %s those it had at the start\n",
                     arg == "same" ? "differ from" : "equal");
        return finish(1);
      }
    } else if (action.kind == "close") {
      session.Close();
    } else if (action.kind == "exit") {
      const auto [status, cpuUs, maxRssKb] = session.Reap();
      const long long afterMs = MsSince(previous);
      std::string got = WIFSIGNALED(status) ? "s" + std::to_string(WTERMSIG(status))
                                            : std::to_string(WEXITSTATUS(status));
      std::printf("ended %s after_ms=%lld cpu_us=%lld max_rss_kb=%ld\n", got.c_str(), afterMs, cpuUs, maxRssKb);
      if (got != arg) {
        std::fprintf(stderr, "pty_driver: the program ended with %s, wanted %s\n", got.c_str(), arg.c_str());
        return finish(1);
      }
    }
    std::fflush(stdout);
    previous = Clock::now();
  }
  return finish(0);
}
