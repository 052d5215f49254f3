#!/usr/bin/env bash
# Opens the shell on the example medium as a user meets it, through the launcher that
# AutoRun.inf starts. Pass "ita" for the Italian interface. Run scripts/run.sh (or
# scripts/build.sh) once first. Without a display the shell runs offscreen and writes a
# screenshot instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOLIX_BUILD_DIR:-$here/build}
launcher="$build/example-medium/ZOLIX/ZOLIX"
[ -x "$launcher" ] || { echo "No example medium in $build: run bash scripts/run.sh first" >&2; exit 1; }
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  shot="$build/screenshots/shell${1:+-$1}.png"
  mkdir -p "$(dirname "$shot")"
  echo "No display found: running the shell offscreen; its window is saved as $shot"
  QT_QPA_PLATFORM=offscreen ZOLIXSHELL_SCREENSHOT="$shot" "$launcher" "$@"
else
  exec "$launcher" "$@"
fi
