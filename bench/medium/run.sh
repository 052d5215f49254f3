#!/usr/bin/env bash
# A medium with the runtime: how big it is, and how fast the menu starts from the bundled
# runtime (sh autorun.sh -> launcher -> runtime/ZOLIXShell) against the build's own shell on the
# system's libraries, both on the same medium and catalogue, alternating in one run.
#
# Usage: bench/medium/run.sh BIN_DIR [RUNS]
#   BIN_DIR  the build's program folder (zolcat, ZOLIXShell and runtime/ in it)
#   RUNS     rounds (default 15); medians are reported, and the median of the in-round ratios
set -euo pipefail
bin=$(cd "$1" && pwd)
runs=${2:-15}
[ -x "$bin/zolcat" ] && [ -f "$bin/runtime/ZOLIXShell" ] || {
    echo "medium/run.sh: $bin holds no zolcat or no runtime" >&2
    exit 2
}

work=$(mktemp -d "${TMPDIR:-/tmp}/zolix-bench-medium.XXXXXX")
trap 'rm -rf "$work"' EXIT
cat >"$work/cd.json" <<'EOF'
{"music": false,
 "tables": {"games": [{"name": "Racer", "path": "\\GAMES\\RACER.ZIP", "size": "12"}],
            "utilities": [{"name": "Disk Tidy", "path": "\\UTIL\\TIDY.RAR", "size": "1"}], "other": []}}
EOF
"$bin/zolcat" build "$work/cd.json" "$work/cd.zol" >/dev/null
mkdir "$work/medium"
"$bin/zolcat" mkcd --catalogue "$work/cd.zol" --dest "$work/medium" >"$work/mkcd.txt"

medium_bytes=$(du -sb "$work/medium" | cut -f1)
runtime_bytes=$(du -sb "$work/medium/runtime" | cut -f1)

# Milliseconds from the start of the process until the shell prints shown_ms (its window has
# painted), through the whole chain of programs.
stamp() { date +%s%N; }
time_bundled() {
    local t0 t1
    t0=$(stamp)
    (cd / && QT_QPA_PLATFORM=offscreen ZOLIXSHELL_QUIT_WHEN_SHOWN=1 sh "$work/medium/autorun.sh" 2>/dev/null) |
        grep -q shown_ms
    t1=$(stamp)
    echo $(((t1 - t0) / 1000))
}
time_system() {
    local t0 t1
    t0=$(stamp)
    (cd "$work/medium" && QT_QPA_PLATFORM=offscreen ZOLIXSHELL_QUIT_WHEN_SHOWN=1 ZOLIX_MEDIUM="$work/medium" \
        "$bin/ZOLIXShell" 2>/dev/null) | grep -q shown_ms
    t1=$(stamp)
    echo $(((t1 - t0) / 1000))
}

# One round of each first, to fill the page cache as a second start would find it.
time_bundled >/dev/null
time_system >/dev/null
bundled=() system=() ratios=()
for ((i = 0; i < runs; i++)); do
    if ((i % 2)); then
        s=$(time_system); b=$(time_bundled)
    else
        b=$(time_bundled); s=$(time_system)
    fi
    bundled+=("$b") system+=("$s")
    ratios+=("$(awk -v b="$b" -v s="$s" 'BEGIN { printf "%.4f", b / s }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }

echo "medium with runtime: $(mb "$medium_bytes") MB, of which runtime $(mb "$runtime_bytes") MB ($(grep -c . "$work/medium/runtime/MANIFEST.txt") manifest lines)"
echo "zolcat mkcd said: $(grep 'runtime' "$work/mkcd.txt")"
echo "start-up to window, bundled runtime: median $(awk -v u="$(median "${bundled[@]}")" 'BEGIN { printf "%.1f", u / 1000 }') ms"
echo "start-up to window, system libraries: median $(awk -v u="$(median "${system[@]}")" 'BEGIN { printf "%.1f", u / 1000 }') ms"
echo "bundled / system, median of in-round ratios over $runs rounds: $(median "${ratios[@]}")"

# For bench/run-all.sh's table.
echo "RESULT 6 medium with runtime | medium size, MB | $(mb "$medium_bytes") | - | -"
echo "RESULT | runtime alone, MB | $(mb "$runtime_bytes") | - | -"
echo "RESULT | start-up: bundled runtime / system libraries | $(median "${ratios[@]}") | - | -"
