// kupac-bench-harness: plays a fast terminal for kupac-demo (or any program
// that draws the same way) over a pseudo-terminal and times it.
//
// The harness opens an 80x24 pty, starts the command on it, answers the
// cursor position query (ESC [ 6 n) at once with ESC [ 1 ; 1 R, and watches
// the output for snapshots. A snapshot is complete when its second frame
// line has arrived: 79 '*' then the line end (CR followed by ESC D, which is
// what the program sends for a line feed, or CR LF). As soon as a snapshot is
// complete the harness types one key ('x').
//
// Modes:
//   drive [options] -- CMD...           one driven run; prints its figures
//   compare [options] -- CMD... [--vs CMD...]... --vs BASELINE...
//                                        driven runs of each command in
//                                        rotating order; prints medians, p90s
//                                        and ratios to the last (baseline)
//   idle [options] -- CMD...            stops at snapshot 1 and watches the
//                                        idle process (CPU time, context
//                                        switches), then finishes the run
// Options:
//   --runs N        compare: measured runs of each command (default 200)
//   --warmup N      compare: unmeasured runs of each first (default 10)
//   --timeout S     limit for one run in seconds (default 20); a run past it
//                   is killed and reported as failed
//   --idle-ms MS    idle: length of the watched wait (default 2000)
//   --snapshots N   the number of snapshots a run draws (default 15)

#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MicrosBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// What /proc says about a process at one moment.
struct ProcSample {
  long long utimeTicks = -1;
  long long stimeTicks = -1;
  long long runNs = -1;       // schedstat: time on a CPU, in nanoseconds
  long long timeslices = -1;  // schedstat: times it was put on a CPU
  long long voluntary = -1;
  long long involuntary = -1;
  long long vmHwmKb = -1;
  long long vmRssKb = -1;
  std::string wchan;
  std::string syscall;  // /proc/<pid>/syscall: the number and arguments
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

long long StatusField(const std::string& status, std::string_view name) {
  const std::size_t at = status.find(std::string(name) + ":");
  if (at == std::string::npos) return -1;
  return std::atoll(status.c_str() + at + name.size() + 1);
}

ProcSample Sample(pid_t pid) {
  ProcSample s;
  const std::string dir = "/proc/" + std::to_string(pid) + "/";
  const std::string stat = ReadFile(dir + "stat");
  // Fields after the command name, which ends with the last ')'.
  const std::size_t close = stat.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(stat.substr(close + 2));
    std::vector<std::string> f;
    for (std::string word; fields >> word;) f.push_back(word);
    // f[0] is field 3 (state); utime is field 14, stime field 15.
    if (f.size() > 13) {
      s.utimeTicks = std::atoll(f[11].c_str());
      s.stimeTicks = std::atoll(f[12].c_str());
    }
  }
  std::istringstream sched(ReadFile(dir + "schedstat"));
  long long wait = 0;
  sched >> s.runNs >> wait >> s.timeslices;
  const std::string status = ReadFile(dir + "status");
  s.voluntary = StatusField(status, "voluntary_ctxt_switches");
  s.involuntary = StatusField(status, "nonvoluntary_ctxt_switches");
  s.vmHwmKb = StatusField(status, "VmHWM");
  s.vmRssKb = StatusField(status, "VmRSS");
  s.wchan = ReadFile(dir + "wchan");
  s.syscall = ReadFile(dir + "syscall");
  while (!s.syscall.empty() && s.syscall.back() == '\n') s.syscall.pop_back();
  return s;
}

// Finds the cursor query in the output, across reads.
class QueryMatcher {
 public:
  bool Feed(char c) {
    static constexpr std::string_view Query = "\x1b[6n";
    if (c == Query[matched_]) {
      if (++matched_ == Query.size()) {
        matched_ = 0;
        return true;
      }
    } else {
      matched_ = c == Query[0] ? 1 : 0;
    }
    return false;
  }

 private:
  std::size_t matched_ = 0;
};

// Finds frame lines: exactly 79 '*', then CR, then ESC D or LF.
class FrameMatcher {
 public:
  bool Feed(char c) {
    switch (state_) {
      case State::Stars:
        if (c == '*') {
          ++stars_;
          return false;
        }
        if (c == '\r' && stars_ == 79) {
          state_ = State::Cr;
          return false;
        }
        break;
      case State::Cr:
        if (c == '\n') return Reset(true);
        if (c == '\r') return false;  // CR CR LF after output processing
        if (c == '\x1b') {
          state_ = State::Esc;
          return false;
        }
        break;
      case State::Esc:
        if (c == 'D') return Reset(true);
        break;
    }
    Reset(false);
    if (c == '*') stars_ = 1;
    return false;
  }

 private:
  enum class State { Stars, Cr, Esc };
  bool Reset(bool found) {
    state_ = State::Stars;
    stars_ = 0;
    return found;
  }
  State state_ = State::Stars;
  int stars_ = 0;
};

struct RunOptions {
  std::vector<std::string> command;
  double timeoutS = 20;
  int snapshots = 15;
  int idleMs = 0;         // > 0: watch the idle process at snapshot 1
  bool sampleEnd = false; // read /proc at the last snapshot, before its key
};

struct RunResult {
  bool ok = false;
  std::string error;
  double totalUs = 0;                // start of forkpty to the child reaped
  int snapshots = 0;
  std::vector<double> keyToSnapshotUs;  // key typed to the next snapshot complete
  double lastKeyToExitUs = 0;
  double firstSnapshotUs = 0;        // start to snapshot 1 complete
  std::size_t bytesIn = 0;           // bytes the harness read from the pty
  int status = 0;
  rusage usage{};
  ProcSample idleBefore, idleAfter, atEnd;
};

void WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

RunResult DrivenRun(const RunOptions& options) {
  RunResult result;
  std::vector<char*> argv;
  for (const std::string& a : options.command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  int master = -1;
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    result.error = std::string("forkpty: ") + std::strerror(errno);
    return result;
  }
  if (pid == 0) {
    // A UTF-8 terminal of a known kind, whatever the caller's locale is.
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("TERM", "xterm-256color", 1);
    ::execvp(argv[0], argv.data());
    std::perror("exec");
    ::_exit(127);
  }

  const Clock::time_point deadline =
      start + std::chrono::microseconds(static_cast<long long>(options.timeoutS * 1e6));
  QueryMatcher query;
  FrameMatcher frames;
  int frameCount = 0;
  bool keyPending = false;
  Clock::time_point keyAt{};
  std::vector<char> buffer(1 << 16);
  bool timedOut = false;

  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{master, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;  // the deadline check above ends the run
    const ssize_t got = ::read(master, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO: the program has closed the terminal
    const Clock::time_point now = Clock::now();
    result.bytesIn += static_cast<std::size_t>(got);
    for (ssize_t i = 0; i < got; ++i) {
      const char c = buffer[static_cast<std::size_t>(i)];
      if (query.Feed(c)) WriteAllTo(master, "\x1b[1;1R");
      if (!frames.Feed(c) || ++frameCount % 2 != 0) continue;
      // A snapshot is complete.
      ++result.snapshots;
      if (keyPending) result.keyToSnapshotUs.push_back(MicrosBetween(keyAt, now));
      if (result.snapshots == 1) {
        result.firstSnapshotUs = MicrosBetween(start, now);
        if (options.idleMs > 0) {
          // Let the program settle into its wait, then watch it.
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          result.idleBefore = Sample(pid);
          std::this_thread::sleep_for(std::chrono::milliseconds(options.idleMs));
          result.idleAfter = Sample(pid);
        }
      }
      if (options.sampleEnd && result.snapshots == options.snapshots) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result.atEnd = Sample(pid);
      }
      keyAt = Clock::now();
      keyPending = true;
      WriteAllTo(master, "x");
    }
  }
  if (timedOut) {
    ::kill(pid, SIGKILL);
    result.error = "timed out";
  }
  ::wait4(pid, &result.status, 0, &result.usage);
  const Clock::time_point end = Clock::now();
  ::close(master);
  result.totalUs = MicrosBetween(start, end);
  if (keyPending) result.lastKeyToExitUs = MicrosBetween(keyAt, end);
  if (!timedOut) {
    if (!WIFEXITED(result.status) || WEXITSTATUS(result.status) != 0) {
      result.error = "exit status " + std::to_string(result.status);
    } else if (result.snapshots != options.snapshots) {
      result.error = "saw " + std::to_string(result.snapshots) + " snapshots";
    } else {
      result.ok = true;
    }
  }
  return result;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  if (p == 50) {
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }
  // Nearest rank.
  const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  return values[std::max<std::size_t>(rank, 1) - 1];
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

int Drive(const RunOptions& options) {
  RunOptions o = options;
  o.sampleEnd = true;
  const RunResult r = DrivenRun(o);
  std::printf("command            %s\n", Joined(o.command).c_str());
  std::printf("result             %s\n", r.ok ? "ok" : r.error.c_str());
  std::printf("snapshots          %d\n", r.snapshots);
  std::printf("whole run          %.0f us\n", r.totalUs);
  std::printf("start to snapshot1 %.0f us\n", r.firstSnapshotUs);
  std::printf("key to snapshot    median %.1f us (%zu keys)\n", Percentile(r.keyToSnapshotUs, 50),
              r.keyToSnapshotUs.size());
  std::printf("last key to exit   %.0f us\n", r.lastKeyToExitUs);
  std::printf("bytes read         %zu\n", r.bytesIn);
  std::printf("child cpu          user %.6f s, system %.6f s\n", Seconds(r.usage.ru_utime), Seconds(r.usage.ru_stime));
  std::printf("child ctx switches voluntary %ld, involuntary %ld\n", r.usage.ru_nvcsw, r.usage.ru_nivcsw);
  std::printf("child ru_maxrss    %ld KiB\n", r.usage.ru_maxrss);
  std::printf("child page faults  minor %ld, major %ld\n", r.usage.ru_minflt, r.usage.ru_majflt);
  std::printf("VmHWM at snapshot %d  %lld KiB (VmRSS %lld KiB)\n", o.snapshots, r.atEnd.vmHwmKb, r.atEnd.vmRssKb);
  return r.ok ? 0 : 1;
}

int Idle(const RunOptions& options) {
  RunOptions o = options;
  if (o.idleMs <= 0) o.idleMs = 2000;
  const RunResult r = DrivenRun(o);
  const ProcSample& a = r.idleBefore;
  const ProcSample& b = r.idleAfter;
  std::printf("command            %s\n", Joined(o.command).c_str());
  std::printf("result             %s\n", r.ok ? "ok" : r.error.c_str());
  std::printf("watched            %d ms, waiting at snapshot 1\n", o.idleMs);
  std::printf("waiting in         wchan %s, syscall %s\n", b.wchan.c_str(), b.syscall.c_str());
  std::printf("cpu ticks          %lld (utime+stime delta, in clock ticks of %ld/s)\n",
              (b.utimeTicks + b.stimeTicks) - (a.utimeTicks + a.stimeTicks), ::sysconf(_SC_CLK_TCK));
  std::printf("cpu time           %lld ns (schedstat run time delta)\n", b.runNs - a.runNs);
  std::printf("times on a cpu     %lld (schedstat timeslices delta)\n", b.timeslices - a.timeslices);
  std::printf("voluntary csw      %lld\n", b.voluntary - a.voluntary);
  std::printf("involuntary csw    %lld\n", b.involuntary - a.involuntary);
  return r.ok ? 0 : 1;
}

struct Series {
  std::vector<double> total, keyToSnapshot, firstSnapshot, lastKeyToExit, cpu, maxrss, voluntary, minorFaults;
  int failures = 0;
  void Add(const RunResult& r) {
    if (!r.ok) {
      ++failures;
      std::fprintf(stderr, "run failed: %s\n", r.error.c_str());
      return;
    }
    total.push_back(r.totalUs);
    firstSnapshot.push_back(r.firstSnapshotUs);
    lastKeyToExit.push_back(r.lastKeyToExitUs);
    minorFaults.push_back(static_cast<double>(r.usage.ru_minflt));
    keyToSnapshot.insert(keyToSnapshot.end(), r.keyToSnapshotUs.begin(), r.keyToSnapshotUs.end());
    cpu.push_back((Seconds(r.usage.ru_utime) + Seconds(r.usage.ru_stime)) * 1e6);
    maxrss.push_back(static_cast<double>(r.usage.ru_maxrss));
    voluntary.push_back(static_cast<double>(r.usage.ru_nvcsw));
  }
};

// Runs each command in turn, `runs` times, rotating which goes first. The
// last command is the baseline the others are held against.
int Compare(const std::vector<RunOptions>& commands, int runs, int warmup) {
  const std::size_t count = commands.size();
  std::vector<Series> series(count);
  for (int i = 0; i < warmup; ++i) {
    for (const RunOptions& c : commands) DrivenRun(c);
  }
  for (int i = 0; i < runs; ++i) {
    // Rotate the order, so no command always follows the same one.
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t k = (j + static_cast<std::size_t>(i)) % count;
      series[k].Add(DrivenRun(commands[k]));
    }
  }
  int failures = 0;
  for (std::size_t k = 0; k < count; ++k) {
    std::printf("[%zu]%s %s\n", k + 1, k + 1 == count ? " baseline" : "", Joined(commands[k].command).c_str());
    failures += series[k].failures;
  }
  std::printf("runs: %d of each, order rotated, after %d warm-up runs of each; failed runs: %d\n", runs, warmup,
              failures);
  std::printf("%-34s", "");
  for (std::size_t k = 0; k < count; ++k) std::printf(" %10s[%zu]", "", k + 1);
  for (std::size_t k = 0; k + 1 < count; ++k) std::printf("  ratio[%zu]", k + 1);
  std::printf("\n");
  const auto row = [&](const char* name, auto pick, double p) {
    std::printf("%-34s", name);
    std::vector<double> v;
    for (const Series& s : series) v.push_back(Percentile(pick(s), p));
    for (const double x : v) std::printf(" %13.1f", x);
    for (std::size_t k = 0; k + 1 < count; ++k) std::printf(" %9.3f", v[k] / v.back());
    std::printf("\n");
  };
  row("whole run median (us)", [](const Series& s) { return s.total; }, 50);
  row("whole run p90 (us)", [](const Series& s) { return s.total; }, 90);
  row("start to snapshot 1 median (us)", [](const Series& s) { return s.firstSnapshot; }, 50);
  row("key to next snapshot median (us)", [](const Series& s) { return s.keyToSnapshot; }, 50);
  row("key to next snapshot p90 (us)", [](const Series& s) { return s.keyToSnapshot; }, 90);
  row("last key to exit median (us)", [](const Series& s) { return s.lastKeyToExit; }, 50);
  row("child cpu user+sys median (us)", [](const Series& s) { return s.cpu; }, 50);
  row("child voluntary csw median", [](const Series& s) { return s.voluntary; }, 50);
  row("child ru_maxrss median (KiB)", [](const Series& s) { return s.maxrss; }, 50);
  row("child minor page faults median", [](const Series& s) { return s.minorFaults; }, 50);
  return failures == 0 ? 0 : 1;
}

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: kupac-bench-harness drive|idle [options] -- CMD...\n"
               "       kupac-bench-harness compare [options] -- CMD... [--vs CMD...]... --vs BASELINE...\n"
               "options: --runs N --warmup N --timeout S --idle-ms MS --snapshots N\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Usage();
  const std::string mode = argv[1];
  RunOptions options;
  int runs = 200;
  int warmup = 10;
  int i = 2;
  for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) Usage();
    const char* value = argv[++i];
    if (flag == "--runs") runs = std::atoi(value);
    else if (flag == "--warmup") warmup = std::atoi(value);
    else if (flag == "--timeout") options.timeoutS = std::atof(value);
    else if (flag == "--idle-ms") options.idleMs = std::atoi(value);
    else if (flag == "--snapshots") options.snapshots = std::atoi(value);
    else Usage();
  }
  if (i >= argc) Usage();
  std::vector<std::vector<std::string>> groups(1);
  for (++i; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--vs") {
      groups.emplace_back();
      continue;
    }
    groups.back().push_back(argv[i]);
  }
  for (const auto& g : groups) {
    if (g.empty()) Usage();
  }
  ::signal(SIGPIPE, SIG_IGN);
  options.command = groups.front();
  if (mode == "drive" && groups.size() == 1) return Drive(options);
  if (mode == "idle" && groups.size() == 1) return Idle(options);
  if (mode == "compare" && groups.size() >= 2) {
    std::vector<RunOptions> commands;
    for (const auto& g : groups) {
      commands.push_back(options);
      commands.back().command = g;
    }
    return Compare(commands, runs, warmup);
  }
  Usage();
}
