#!/bin/sh
# Builds every benchmark and runs each on the medium school, then each on 1,
# 2, 4 and 8 times the large school (bench_growth, which prints every
# program's table of the large school and the growth of every figure), then
# under X11 (in Xvfb) the waits from an input event to the screen's last
# drawing and the peak memory (bench_x11, with the openbox window manager),
# what the machine's processor and memory do (bench_machine, told) and the
# start of the program (bench_startup).
#     bench/all.sh            (from anywhere in the tree)
# BENCH_BUILD names the build folder (default: build in the tree). The
# generated schools are kept in a temporary folder (BENCH_SCHOOLS) for the
# whole run. Exits non-zero when a program reports a goal missed.
# bench/maketable.sh makes bench/README.md's table from this output.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BENCH_BUILD:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target benchengine makeschool bench_sched bench_slots bench_views bench_basic \
    bench_report bench_stats bench_growth bench_x11 bench_machine bench_startup barewindow lichengpaike program_data >/dev/null
BENCH_SCHOOLS=$(mktemp -d)
export BENCH_SCHOOLS
trap 'rm -rf "$BENCH_SCHOOLS"' EXIT
export QT_QPA_PLATFORM=offscreen
status=0
# Runs one program; a non-zero exit is a goal missed.
run() {
    name=$1
    shift
    rc=0
    "$@" || rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "($name: a goal missed, exit $rc)"
        status=1
    fi
}
for bench in benchengine sched/bench_sched slots/bench_slots views/bench_views basic/bench_basic \
             report/bench_report stats/bench_stats; do
    name=$(basename "$bench")
    echo
    echo "== $name medium"
    run "$name medium" "$build/bench/$bench" medium
done
echo
echo "== bench_growth"
run bench_growth "$build/bench/growth/bench_growth"
echo
echo "== bench_x11 large (X11)"
if command -v xvfb-run >/dev/null && command -v openbox >/dev/null; then
    # The window manager first, so that the program's windows are managed
    # (maximised, focused) from the first on; the server's framebuffer in a
    # file, so that the benchmark reads the screen's pixels.
    framebuffer=$(mktemp -d)
    BENCH_FRAMEBUFFER="$framebuffer/Xvfb_screen0"
    export BENCH_FRAMEBUFFER
    run bench_x11 xvfb-run -a -s "-screen 0 1920x1080x24 -fbdir $framebuffer" \
        sh -c 'openbox & wm=$!; sleep 1; "$0" large; rc=$?; kill $wm; exit $rc' "$build/bench/x11/bench_x11"
    rm -rf "$framebuffer"
else
    echo "(xvfb-run or openbox missing: apt-get install -y xvfb openbox)"
    status=1
fi
echo
echo "== bench_machine"
run bench_machine "$build/bench/machine/bench_machine"
echo
echo "== bench_startup (X11)"
if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb run bench_startup xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/startup/bench_startup"
else
    echo "(xvfb-run missing: apt-get install -y xvfb)"
    status=1
fi
exit $status
