// A preloaded library for the fault tests: a terminal that refuses every
// change of its modes (tcsetattr fails with EIO), as a device that does not
// do key-at-a-time input might. Reading the modes still works.

#include <termios.h>

#include <cerrno>

extern "C" int tcsetattr(int, int, const termios*) {
  errno = EIO;
  return -1;
}
