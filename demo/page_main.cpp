// The page's one WebAssembly module: the lesson and the playground, each a
// program of its own that the page starts by its entry's name, in a fresh
// instance for every run.

#include "console/console.h"
#include "demo/playground.h"
#include "demo/script.h"

extern "C" int kupac_lesson() {
  InitConsole();
  RunScript();
  return 0;
}

extern "C" int kupac_playground() {
  InitConsole();
  RunPlayground();
  return 0;
}
