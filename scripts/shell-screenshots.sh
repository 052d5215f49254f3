#!/bin/sh
# Renders the shell's windows, started on the example medium, into docs/screenshots, offscreen
# (no display needed): shell.png and shell-it.png (main window, English and Italian),
# shell-about.png, shell-cdlist.png, shell-progress.png, shell-run.png.
#
#   scripts/shell-screenshots.sh [BUILD_DIR]      (default: build)
#
# The build directory is configured if needed; only the helper program and the example
# medium are built.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
case $build in /*) ;; *) build="$PWD/$build" ;; esac
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja
ninja -C "$build" -j2 shell_screenshots example_medium
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QT_LOGGING_RULES='qt.qpa.*=false' \
  "$build/bin/shell_screenshots" "$here/docs/screenshots" "$build/example-medium"
