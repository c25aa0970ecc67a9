#!/usr/bin/env bash
# Builds the program folder (the three programs, the two database files and
# the help documents; no test, no benchmark) and starts 栎澄排课 (under Xvfb
# when there is no display).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh program_folder
program="build/program/栎澄排课.EXE"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
else
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program"
fi
