#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Lexmoor and starts it. Without the window (or without a
# display to show it on), checks the sample document with the command line instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"

if [[ -x build/bin/lexmoor && -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  exec build/bin/lexmoor
fi
[[ -x build/bin/lexmoor ]] && echo "No display to show the window on; checking the sample instead."
echo "$ lxm check doc/sample.txt"
status=0
build/bin/lxm check doc/sample.txt || status=$?
# 1 only says that the sample has unknown words, which it has on purpose.
((status <= 1))
