#!/usr/bin/env bash
# Builds the program folder and starts 栎澄排课 (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
program="build/program/栎澄排课.EXE"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
else
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program"
fi
