#!/usr/bin/env bash
# Configures and builds ZOLIX into ./build (programs in build/bin).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOLIX_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
