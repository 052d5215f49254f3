#!/bin/sh
# Saves docs/screenshots/shell.png and shell-it.png: the shell started on the example medium,
# in English and in Italian, drawn offscreen (no display needed).
#   scripts/shell-screenshots.sh [BUILD_DIR]      (default: build)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
case $build in /*) ;; *) build="$PWD/$build" ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -G Ninja
fi
cmake --build "$build" --target example_medium -- -j2

shell="$build/example-medium/ZOLIX/ZOLIXShell"
out="$here/docs/screenshots"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
ZOLIXSHELL_SCREENSHOT="$out/shell.png" "$shell"
ZOLIXSHELL_SCREENSHOT="$out/shell-it.png" "$shell" ita
echo "Wrote $out/shell.png and $out/shell-it.png"
