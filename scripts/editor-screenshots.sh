#!/bin/sh
# Renders the editor's main window (English and Italian, with a few sample rows and pictures)
# into docs/screenshots/editor-main.png and editor-main-it.png, offscreen, no display needed.
#
#   scripts/editor-screenshots.sh [BUILD_DIR]     (default: build)
#
# The build directory is configured if needed; only the helper program is built.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja
ninja -C "$build" -j2 editor_screenshots
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 QT_LOGGING_RULES='qt.qpa.*=false' \
  "$build/bin/editor_screenshots" "$here/docs/screenshots"
