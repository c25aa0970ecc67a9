#!/bin/sh
# Builds every benchmark and runs each on the large and on the medium school.
#     bench/all.sh            (from anywhere in the tree)
# Exits non-zero when a program reports a goal missed.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target benchengine makeschool bench_sched bench_slots bench_views bench_basic \
    bench_report bench_stats >/dev/null
export QT_QPA_PLATFORM=offscreen
status=0
for size in large medium; do
    for bench in benchengine sched/bench_sched slots/bench_slots views/bench_views basic/bench_basic \
                 report/bench_report stats/bench_stats; do
        name=$(basename "$bench")
        echo
        echo "== $name $size"
        rc=0
        "$build/bench/$bench" "$size" || rc=$?
        if [ "$rc" -ne 0 ]; then
            echo "($name $size: a goal missed, exit $rc)"
            status=1
        fi
    done
done
exit $status
