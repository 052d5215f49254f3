#!/usr/bin/env bash
# Configures and builds ZOLIX into ./build (programs in build/bin).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOLIX_BUILD_DIR:-$here/build}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" ${ZOLIX_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"
