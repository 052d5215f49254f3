#!/usr/bin/env bash
# The main job: sets up a Debian 12 machine, builds ZOLIX and opens the editor on the example
# catalogue of the example medium (build/example-medium). Without a display the editor runs
# offscreen and writes a screenshot instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup-debian.sh"
bash "$here/scripts/build.sh"
build=${ZOLIX_BUILD_DIR:-$here/build}
catalogue="$build/example-medium/ZOLIX/example.zol"
echo "Example medium: $build/example-medium (open the shell on it with: bash scripts/run-shell.sh)"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  shot="$build/screenshots/editor.png"
  mkdir -p "$(dirname "$shot")"
  echo "No display found: running the editor offscreen; its window is saved as $shot"
  QT_QPA_PLATFORM=offscreen ZOLIXMAKER_SCREENSHOT="$shot" "$build/bin/ZOLIXMaker" "$catalogue" "$@"
else
  exec "$build/bin/ZOLIXMaker" "$catalogue" "$@"
fi
