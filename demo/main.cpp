// kupac-demo: a bounded binary min-heap, stepped through one key at a time.

#include "console/console.h"
#include "demo/script.h"

int main() {
  InitConsole();
  RunScript();
  return 0;
}
