# Run inside gdb under the harness:
#   KUPAC_BENCH_GDB_OUT=FILE gdb -q -nx -batch -x bench/gdb_counts.py PROGRAM
# Without stopping the program, counts in order the statements it draws
# (platform::DrawStatement), its WriteAll calls and its key reads
# (platform::ReadKey), and takes the stack of every heap allocation made
# through the C library's malloc, calloc or realloc (the dynamic loader's own
# start-up allocator is not the heap and is left out).
# FILE gets one line per key wait, "wait N statements S writeall W
# allocations A" for what happened before wait N, a line "exit ..." for what
# came after the last wait, then the allocation stacks.
import os

import gdb

events = []
stacks = []


class Counter(gdb.Breakpoint):
    def __init__(self, location, tag):
        super().__init__(location)
        self.tag = tag

    def stop(self):
        events.append(self.tag)
        return False


class Allocation(gdb.Breakpoint):
    def stop(self):
        library = gdb.solib_name(gdb.selected_frame().pc()) or ""
        if "libc.so" not in library:
            return False
        events.append("A")
        wait = "".join(events).count("K") + 1
        stacks.append((wait, gdb.execute("bt 8", to_string=True)))
        return False


gdb.execute("set pagination off")
gdb.execute("set breakpoint pending on")
Counter("platform::DrawStatement", "S")
Counter("WriteAll", "W")
Counter("platform::ReadKey", "K")
for name in ("malloc", "calloc", "realloc"):
    Allocation(name)
gdb.execute("run")

with open(os.environ["KUPAC_BENCH_GDB_OUT"], "w") as out:
    segments = "".join(events).split("K")
    for number, segment in enumerate(segments, start=1):
        name = "wait %d" % number if number < len(segments) else "exit"
        out.write("%s statements %d writeall %d allocations %d\n"
                  % (name, segment.count("S"), segment.count("W"), segment.count("A")))
    waits = len(segments) - 1
    for wait, stack in stacks:
        where = "before key wait %d" % wait if wait <= waits else "after the last key wait"
        out.write("\nallocation %s:\n%s" % (where, stack))
