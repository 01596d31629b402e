// kupac-jatszoter ("heap playground"): the student's own operations on the
// lesson's heap, one command key each, a snapshot after every operation.

#include "console/console.h"
#include "demo/playground.h"

int main() {
  InitConsole();
  RunPlayground();
  return 0;
}
