#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds ZOLIX and runs the main job: builds a small example
# catalogue with zolcat and shows it back as JSON.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup-debian.sh"
bash "$here/scripts/build.sh"
bin=${ZOLIX_BUILD_DIR:-$here/build}/bin
out=$(mktemp -d)
cat >"$out/example.json" <<'JSON'
{"music": true,
 "tables": {"games": [{"name": "Racer", "path": "\\GAMES\\RACER.ZIP", "size": "12", "category": "Car Racing",
                       "notes": "A fast racing game.\r\nThree tracks.", "run": "RACER.EXE", "picture": null}],
            "utilities": [{"name": "Disk Tidy", "path": "\\UTIL\\TIDY.RAR", "size": "3", "category": "Disk Utility"}],
            "other": []}}
JSON
"$bin/zolcat" build "$out/example.json" "$out/example.zol"
echo "Built $out/example.zol; its content:"
"$bin/zolcat" dump "$out/example.zol"
