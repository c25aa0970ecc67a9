#!/bin/sh
# Builds the benchmark and runs it on a freshly generated large school.
#     bench/run.sh [rounds]        (default 200 of each action)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j4 --target benchengine makeschool
exec "$root/build/bench/benchengine" "${1:-200}"
