#!/bin/sh
# Renders the editor's windows over the example medium's catalogue into docs/screenshots,
# offscreen, no display needed: editor-main.png and editor-main-it.png (main window, English
# and Italian), editor-entry.png, editor-import.png, editor-makeshell.png, editor-about.png.
#
#   scripts/editor-screenshots.sh [BUILD_DIR]     (default: build)
#
# The build directory is configured if needed; only the helper program and the example
# medium are built.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
case $build in /*) ;; *) build="$PWD/$build" ;; esac
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja
ninja -C "$build" -j2 editor_screenshots example_medium
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QT_LOGGING_RULES='qt.qpa.*=false' \
  "$build/bin/editor_screenshots" "$here/docs/screenshots" "$build/example-medium"
