#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds
# into build/: with no argument everything (the program folder, the tests and
# the benchmarks, for test.sh); with a target's name only that target and
# what it needs (run.sh builds program_folder: the three programs, the two
# database files and the help documents). Run by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(g++ cmake make ccache pkg-config qt6-base-dev qt6-translations-l10n libsqlcipher-dev libssl-dev libsodium-dev
          libfontconfig-dev libxcb-damage0-dev libxcb-xtest0-dev fonts-wqy-microhei xvfb xauth)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ $# -gt 0 ]; then
    cmake --build build -j"$(nproc)" --target "$@"
else
    cmake --build build -j"$(nproc)"
fi
