#!/bin/sh
# Builds every benchmark and runs each on the large and on the medium school.
#     bench/all.sh            (from anywhere in the tree)
# The report and statistics benchmarks run when their programs are built.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target benchengine makeschool bench_sched bench_slots bench_views bench_basic
# Built only where the tree has them yet.
for optional in bench_report bench_stats; do
    cmake --build "$build" -j4 --target "$optional" >/dev/null 2>&1 || echo "($optional not built)"
done
export QT_QPA_PLATFORM=offscreen
status=0
for size in large medium; do
    for bench in benchengine sched/bench_sched slots/bench_slots views/bench_views basic/bench_basic \
                 report/bench_report stats/bench_stats; do
        program="$build/bench/$bench"
        [ -x "$program" ] || continue
        echo
        echo "== $(basename "$bench") $size"
        "$program" "$size" || { echo "($(basename "$bench") $size: exit $?)"; status=1; }
    done
done
exit $status
