#!/usr/bin/env bash
# Measures kupac-demo: whole driven runs against an I/O-only baseline, the
# idle key wait, allocations, peak memory and system calls per snapshot.
# Builds what it needs in build/bench (and build/bench-static), installs
# valgrind, strace and gdb if they are missing, and prints a summary.
#
#   bash bench/run.sh               # 200 measured runs of each
#   RUNS=50 bash bench/run.sh       # fewer runs
#
# Every step has a time limit; the whole script ends by itself.
set -euo pipefail
trap 'echo "bench/run.sh: the step at line $LINENO failed; partial results in build/bench/results/" >&2' ERR
cd "$(dirname "$0")/.."

RUNS=${RUNS:-200}
WARMUP=${WARMUP:-10}
IDLE_MS=${IDLE_MS:-2000}
BUILD=build/bench
STATIC_BUILD=build/bench-static
OUT=$BUILD/results
JOBS=2

# --- tools -------------------------------------------------------------------
timeout 1200 bash scripts/install-deps.sh build bench

# --- build -------------------------------------------------------------------
echo "building (Release) in $BUILD"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DKUPAC_BENCH=ON >/dev/null
timeout 900 cmake --build "$BUILD" -j "$JOBS" \
  --target kupac-demo kupac-bench-harness kupac-bench-baseline kupac_bench_shim >/dev/null
# The same program linked with libstdc++ and libgcc static: the link change
# proposed in bench/RESULTS.md, measured beside the others.
echo "building (Release, -static-libstdc++ -static-libgcc) in $STATIC_BUILD"
cmake -S . -B "$STATIC_BUILD" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS="-static-libstdc++ -static-libgcc" >/dev/null
timeout 900 cmake --build "$STATIC_BUILD" -j "$JOBS" --target kupac-demo >/dev/null

PROGRAM=$BUILD/demo/kupac-demo
STATIC_PROGRAM=$STATIC_BUILD/demo/kupac-demo
HARNESS=$BUILD/bench/kupac-bench-harness
BASELINE=$BUILD/bench/kupac-bench-baseline
SHIM=$(pwd)/$BUILD/bench/libkupac_bench_shim.so
rm -rf "$OUT"
mkdir -p "$OUT"
CAPTURE=$OUT/capture.bin

# --- 3. allocations by phase, and the capture the baseline replays ----------
echo "capturing the program's writes, counting allocations"
KUPAC_BENCH_WRITE_LOG=$CAPTURE KUPAC_BENCH_ALLOC_REPORT=$OUT/alloc-shim.txt \
  timeout 120 "$HARNESS" drive -- env LD_PRELOAD="$SHIM" "$PROGRAM" >"$OUT/drive-shim.txt"

echo "valgrind memcheck on a driven run"
timeout 600 "$HARNESS" drive --timeout 300 -- valgrind --tool=memcheck --log-file="$OUT/memcheck.txt" \
  --xtree-memory=full --xtree-memory-file="$OUT/xtmemory.kcg" "$PROGRAM" >"$OUT/drive-valgrind.txt"
callgrind_annotate --inclusive=yes --tree=caller "$OUT/xtmemory.kcg" >"$OUT/xtmemory.txt" 2>&1 || true

# --- 1. whole runs, side by side --------------------------------------------
echo "whole driven runs: $RUNS of each (plus $WARMUP warm-up), rotating"
timeout 3000 "$HARNESS" compare --runs "$RUNS" --warmup "$WARMUP" -- \
  "$PROGRAM" --vs "$STATIC_PROGRAM" --vs "$BASELINE" "$CAPTURE" >"$OUT/compare.txt"

# --- 2. the idle key wait ----------------------------------------------------
echo "idle key wait: ${IDLE_MS} ms at snapshot 1"
timeout 120 "$HARNESS" idle --idle-ms "$IDLE_MS" -- "$PROGRAM" >"$OUT/idle-program.txt"
timeout 120 "$HARNESS" idle --idle-ms "$IDLE_MS" -- "$BASELINE" "$CAPTURE" >"$OUT/idle-baseline.txt"

# --- 4. peak memory, system calls --------------------------------------------
echo "peak memory and system calls"
timeout 120 "$HARNESS" drive -- "$PROGRAM" >"$OUT/drive-program.txt"
timeout 120 "$HARNESS" drive -- "$STATIC_PROGRAM" >"$OUT/drive-static.txt"
timeout 120 "$HARNESS" drive -- "$BASELINE" "$CAPTURE" >"$OUT/drive-baseline.txt"
timeout 300 "$HARNESS" drive --timeout 120 -- strace -f -c -o "$OUT/strace-c.txt" "$PROGRAM" >/dev/null
timeout 300 "$HARNESS" drive --timeout 120 -- strace -f -c -o "$OUT/strace-c-baseline.txt" "$BASELINE" "$CAPTURE" >/dev/null
timeout 300 "$HARNESS" drive --timeout 120 -- strace -f -o "$OUT/strace.txt" -e trace=read,write,select,pselect6 \
  "$PROGRAM" >/dev/null
echo "gdb: statements, writes and allocations per key wait"
for which in program static baseline; do
  case $which in
    program) cmd=("$PROGRAM") ;;
    static) cmd=("$STATIC_PROGRAM") ;;
    baseline) cmd=("$BASELINE" "$CAPTURE") ;;
  esac
  timeout 120 "$HARNESS" drive -- env LD_DEBUG=statistics LD_DEBUG_OUTPUT="$OUT/ld-$which" "${cmd[@]}" >/dev/null
done
KUPAC_BENCH_GDB_OUT=$OUT/gdb-counts.txt timeout 300 "$HARNESS" drive --timeout 240 -- \
  gdb -q -nx -batch -x bench/gdb_counts.py "$PROGRAM" >/dev/null

# --- summary -----------------------------------------------------------------
field() { grep -m1 "^$2" "$1" | awk "{print \$$3}"; }  # file, line start, field
verdict() { if [ "$1" = 1 ]; then echo met; else echo MISSED; fi; }

row=$(grep -m1 '^whole run median' "$OUT/compare.txt")
p50_prog=$(echo "$row" | awk '{print $5}')
p50_static=$(echo "$row" | awk '{print $6}')
p50_base=$(echo "$row" | awk '{print $7}')
ratio=$(echo "$row" | awk '{print $8}')
ratio_static=$(echo "$row" | awk '{print $9}')
row=$(grep -m1 '^whole run p90' "$OUT/compare.txt")
p90_prog=$(echo "$row" | awk '{print $5}')
p90_static=$(echo "$row" | awk '{print $6}')
p90_base=$(echo "$row" | awk '{print $7}')
row=$(grep -m1 '^key to next snapshot median' "$OUT/compare.txt")
key_prog=$(echo "$row" | awk '{print $7}')
key_static=$(echo "$row" | awk '{print $8}')
key_base=$(echo "$row" | awk '{print $9}')
row=$(grep -m1 '^last key to exit median' "$OUT/compare.txt")
exit_prog=$(echo "$row" | awk '{print $7}')
exit_static=$(echo "$row" | awk '{print $8}')
exit_base=$(echo "$row" | awk '{print $9}')
row=$(grep -m1 '^start to snapshot 1 median' "$OUT/compare.txt")
first_prog=$(echo "$row" | awk '{print $7}')
first_static=$(echo "$row" | awk '{print $8}')
first_base=$(echo "$row" | awk '{print $9}')

idle_ticks=$(field "$OUT/idle-program.txt" "cpu ticks" 3)
idle_ns=$(field "$OUT/idle-program.txt" "cpu time" 3)
idle_vcsw=$(field "$OUT/idle-program.txt" "voluntary csw" 3)
idle_ivcsw=$(field "$OUT/idle-program.txt" "involuntary csw" 3)
idle_where=$(grep -m1 '^waiting in' "$OUT/idle-program.txt" | sed 's/^waiting in *//')

allocs() { grep -m1 "^phase $1 " "$OUT/alloc-shim.txt" | awk '{print $4}'; }
a_start=$(allocs startup)
a_first=$(allocs to-snapshot-1)
a_after=$(allocs after-snapshot-1)
gdb_after=$(awk '$1=="exit" || ($1=="wait" && $2>1) {s+=$NF} END{print s+0}' "$OUT/gdb-counts.txt")
vg_usage=$(grep -m1 'total heap usage' "$OUT/memcheck.txt" | sed 's/.*total heap usage: //')

hwm_prog=$(grep -m1 '^VmHWM' "$OUT/drive-program.txt" | awk '{print $5}')
hwm_static=$(grep -m1 '^VmHWM' "$OUT/drive-static.txt" | awk '{print $5}')
hwm_base=$(grep -m1 '^VmHWM' "$OUT/drive-baseline.txt" | awk '{print $5}')

writes_total=$(awk '$NF=="write"{print $4}' "$OUT/strace-c.txt")
calls_total=$(awk '$NF=="total"{print $4}' "$OUT/strace-c.txt")
calls_base=$(awk '$NF=="total"{print $4}' "$OUT/strace-c-baseline.txt")
loader() {  # the dynamic loader's own statistics for one program
  local f
  f=$(ls "$OUT/ld-$1".* | head -1)
  echo "$(grep -m1 'number of relocations:' "$f" | awk '{print $NF}') relocations, $(grep -m1 'total startup time' "$f" | awk '{print $(NF-1)}') cycles"
}
# write() calls between key reads, from the trace; statements from gdb.
# The program reads a byte at a time, so a run of reads with no write
# between them (the cursor reply, an escape sequence) is one wait's reading.
awk '/ write\(1,/{w++} / read\(0,/{if (w) print w; w=0}' "$OUT/strace.txt" | tail -n +2 >"$OUT/writes-per-snapshot.txt"
awk '$1=="wait"{print $4}' "$OUT/gdb-counts.txt" >"$OUT/statements-per-snapshot.txt"
statements_total=$(awk '{s+=$1} END{print s}' "$OUT/statements-per-snapshot.txt")
writes_snap_total=$(awk '{s+=$1} END{print s}' "$OUT/writes-per-snapshot.txt")
per_snapshot=$(paste -d/ "$OUT/statements-per-snapshot.txt" "$OUT/writes-per-snapshot.txt" | tr '\n' ' ')

ok_ratio=$(awk -v r="$ratio" 'BEGIN{print (r <= 1.2) ? 1 : 0}')
ok_idle=$([ "$idle_ns" = 0 ] && [ "$idle_ticks" = 0 ] && [ "$idle_vcsw" = 0 ] && echo 1 || echo 0)
ok_alloc=$([ "$a_after" = 0 ] && [ "$gdb_after" = 0 ] && [ $((a_start + a_first)) -le 5 ] && echo 1 || echo 0)
ok_writes=$(cmp -s "$OUT/statements-per-snapshot.txt" "$OUT/writes-per-snapshot.txt" && echo 1 || echo 0)

cat <<EOF

================ kupac-demo benchmark ($(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))
programs: [1] $PROGRAM  [2] $STATIC_PROGRAM (-static-libstdc++ -static-libgcc)  [3] baseline $BASELINE
1. whole driven run, $RUNS runs of each, 80x24 pty, key 'x' at each snapshot
   median (us)               [1] $p50_prog   [2] $p50_static   [3] $p50_base
   p90 (us)                  [1] $p90_prog   [2] $p90_static   [3] $p90_base
   ratio of medians to [3]   [1] $ratio   [2] $ratio_static        target <= 1.2: $(verdict "$ok_ratio")
   start to snapshot 1 (us)  [1] $first_prog   [2] $first_static   [3] $first_base
   last key to exit (us)     [1] $exit_prog   [2] $exit_static   [3] $exit_base
   key to next snapshot, median (us)  [1] $key_prog   [2] $key_static   [3] $key_base
2. key wait at snapshot 1, nobody typing, ${IDLE_MS} ms
   cpu ${idle_ns} ns (${idle_ticks} ticks), voluntary csw ${idle_vcsw}, involuntary ${idle_ivcsw}
   blocked in: ${idle_where}                target zero: $(verdict "$ok_idle")
3. allocations (LD_PRELOAD counter): startup ${a_start}, up to snapshot 1 ${a_first}, after snapshot 1 ${a_after}
   gdb breakpoints on malloc/calloc/realloc: ${gdb_after} after snapshot 1 (stacks in gdb-counts.txt)
   valgrind: ${vg_usage}                    target none after snapshot 1: $(verdict "$ok_alloc")
4. peak resident (VmHWM at snapshot 15, KiB): [1] $hwm_prog  [2] $hwm_static  [3] $hwm_base
   dynamic loader: [1] $(loader program)  [2] $(loader static)  [3] $(loader baseline)
   system calls per run: program $calls_total (write $writes_total), baseline $calls_base
   statements/write() per snapshot: $per_snapshot
   total: $statements_total statements, $writes_snap_total write() calls (+1 cursor query)
                                            one write per statement: $(verdict "$ok_writes")
details: $OUT/
EOF
