// kupac_bench_shim.so: an LD_PRELOAD library that counts heap allocations and
// watches the program's writes, for the benchmark only.
//
//   KUPAC_BENCH_ALLOC_REPORT=FILE  at exit, writes the allocation counts of
//                                  three phases and every allocation's caller
//   KUPAC_BENCH_WRITE_LOG=FILE     records each write() to standard output as
//                                  a 4-byte little-endian length and the bytes
//
// Phases: "startup" until the first write to standard output (the loader,
// library constructors, the program's start-up), "to-snapshot-1" from there
// until the write that completes the first snapshot (its second frame line),
// "after-snapshot-1" from then to the end, exit included.
//
// The allocator underneath is glibc's own (__libc_malloc and friends), so no
// dlsym is needed and nothing here allocates.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

enum Phase { Startup, ToSnapshot1, AfterSnapshot1, PhaseCount };
constexpr const char* PhaseNames[PhaseCount] = {"startup", "to-snapshot-1", "after-snapshot-1"};

enum Kind { Malloc, Calloc, Realloc, Memalign, KindCount };
constexpr const char* KindNames[KindCount] = {"malloc", "calloc", "realloc", "memalign"};

struct Counts {
  unsigned long allocs = 0;  // calls that hand out a block (realloc included)
  unsigned long frees = 0;   // free() of a non-null block
  unsigned long bytes = 0;   // bytes requested
};

struct Record {
  Phase phase;
  Kind kind;
  std::size_t size;
  void* caller;
};

constexpr std::size_t MaxRecords = 512;

Phase phase = Startup;
Counts counts[PhaseCount];
Record records[MaxRecords];
std::size_t recordCount = 0;
unsigned long writesToStdout[PhaseCount];
unsigned long bytesToStdout[PhaseCount];
int frameLines = 0;
int writeLog = -2;  // -2: not opened yet, -1: not wanted
bool reporting = false;

void Note(Kind kind, std::size_t size, void* caller) {
  if (reporting) return;
  Counts& c = counts[phase];
  ++c.allocs;
  c.bytes += size;
  if (recordCount < MaxRecords) records[recordCount++] = Record{phase, kind, size, caller};
}

void RawWrite(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const long n = ::syscall(SYS_write, fd, p, size);
    if (n <= 0) return;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

void LogWrite(const void* data, std::size_t size) {
  if (writeLog == -2) {
    const char* path = std::getenv("KUPAC_BENCH_WRITE_LOG");
    writeLog = path != nullptr
                   ? static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
                   : -1;
  }
  if (writeLog < 0) return;
  const auto n = static_cast<std::uint32_t>(size);
  const unsigned char length[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                   static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
  RawWrite(writeLog, length, sizeof length);
  RawWrite(writeLog, data, size);
}

// A whole frame line as the program sends it: 79 '*', then CR and ESC D.
bool IsFrameLine(const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  if (size != 82) return false;
  for (std::size_t i = 0; i < 79; ++i) {
    if (p[i] != '*') return false;
  }
  return std::memcmp(p + 79, "\r\x1b" "D", 3) == 0;
}

__attribute__((destructor)) void Report() {
  const char* path = std::getenv("KUPAC_BENCH_ALLOC_REPORT");
  if (path == nullptr) return;
  reporting = true;
  const int fd = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, 0644));
  if (fd < 0) return;
  char line[1024];
  for (int p = 0; p < PhaseCount; ++p) {
    const int n = std::snprintf(line, sizeof line, "phase %-17s allocs %lu frees %lu bytes %lu writes-to-stdout %lu (%lu bytes)\n",
                                PhaseNames[p], counts[p].allocs, counts[p].frees, counts[p].bytes, writesToStdout[p],
                                bytesToStdout[p]);
    RawWrite(fd, line, static_cast<std::size_t>(n));
  }
  for (std::size_t i = 0; i < recordCount; ++i) {
    const Record& r = records[i];
    Dl_info info{};
    const bool found = ::dladdr(r.caller, &info) != 0;
    const auto offset = found ? static_cast<std::uintptr_t>(static_cast<char*>(r.caller) - static_cast<char*>(info.dli_fbase)) : 0;
    const int n = std::snprintf(line, sizeof line, "alloc %-17s %-8s %8zu bytes caller %s+0x%lx (%s)\n", PhaseNames[r.phase],
                                KindNames[r.kind], r.size, found && info.dli_fname ? info.dli_fname : "?",
                                static_cast<unsigned long>(offset), found && info.dli_sname ? info.dli_sname : "?");
    RawWrite(fd, line, static_cast<std::size_t>(n));
  }
  ::close(fd);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  Note(Malloc, size, __builtin_return_address(0));
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  Note(Calloc, count * size, __builtin_return_address(0));
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  Note(Realloc, size, __builtin_return_address(0));
  return __libc_realloc(block, size);
}

void free(void* block) {
  if (block != nullptr && !reporting) ++counts[phase].frees;
  __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
  Note(Memalign, size, __builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Note(Memalign, size, __builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  Note(Memalign, size, __builtin_return_address(0));
  void* block = __libc_memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}

ssize_t write(int fd, const void* data, std::size_t size) {
  if (fd == STDOUT_FILENO) {
    if (phase == Startup) phase = ToSnapshot1;
    ++writesToStdout[phase];
    bytesToStdout[phase] += size;
    LogWrite(data, size);
  }
  const long n = ::syscall(SYS_write, fd, data, size);
  if (fd == STDOUT_FILENO && IsFrameLine(data, size) && ++frameLines == 2) phase = AfterSnapshot1;
  return static_cast<ssize_t>(n);
}

}  // extern "C"
