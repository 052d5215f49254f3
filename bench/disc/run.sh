#!/usr/bin/env bash
# Times `zolcat mkiso` against `bsdtar --format iso9660` with the same options and against
# `xorriso -as mkisofs -R -J` (what people use for discs) on the same medium in one run, and
# `zolcat check` of a medium with 2000 archives; prints medians and ratios.
#
# Usage: run.sh [ZOLCAT]        (default: build/bin/zolcat beside the checkout)
# Environment: RUNS (timed runs per tool, default 7), SIZE_MB (medium size, default 600),
#              ARCHIVES (archives on the checked medium, default 2000), WORK (scratch folder,
#              needs about 3 x SIZE_MB free: the medium and two images; libarchive spools the
#              data under TMPDIR as well).
# Prints the figures, then RESULT lines for bench/run-all.sh.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
zolcat=${1:-$here/../../build/bin/zolcat}
runs=${RUNS:-7}
size_mb=${SIZE_MB:-600}
archives=${ARCHIVES:-2000}
fixtures=${FIXTURES:-$here/../../tests/data/archives}
work=${WORK:-$(mktemp -d)}
command -v bsdtar >/dev/null || { echo "bsdtar is needed (Debian: libarchive-tools)" >&2; exit 2; }
command -v xorriso >/dev/null || { echo "xorriso is needed (Debian: xorriso)" >&2; exit 2; }
[ -x "$zolcat" ] || { echo "no zolcat at $zolcat" >&2; exit 2; }
export LC_ALL=C.UTF-8
mkdir -p "$work"
trap 'rm -f "$work"/*.iso' EXIT
TIMEFORMAT=%R
label=BENCH_DISC

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# time_one NAME COMMAND...: appends the seconds COMMAND takes to $work/NAME.times
time_one() {
    local name=$1; shift
    rm -f "$work"/*.iso
    # What earlier runs left to write goes to the disk now, not during this run.
    sync
    { time "$@" >/dev/null 2>"$work/last.err"; } 2>>"$work/$name.times" || {
        echo "$name failed:" >&2; cat "$work/last.err" >&2; exit 1; }
}

# --- A medium of SIZE_MB: the start files, a catalogue, archives of random (incompressible) data
medium=$work/medium-${size_mb}MB
if [ ! -d "$medium" ]; then
    echo "making $medium ..." >&2
    mkdir -p "$medium/GAMES" "$medium/UTIL" "$medium/runtime/lib"
    printf '#!/bin/sh\nexec ./ZOLIX\n' >"$medium/autorun.sh"
    head -c 100000 /dev/urandom >"$medium/ZOLIX"
    head -c 900000 /dev/urandom >"$medium/ZOLIXShell"
    chmod +x "$medium/ZOLIX" "$medium/ZOLIXShell"
    for i in $(seq 1 20); do head -c 1500000 /dev/urandom >"$medium/runtime/lib/lib$i.so"; done
    left=$((size_mb - 30))
    for i in $(seq 1 $((left / 40))); do head -c $((40 * 1024 * 1024)) /dev/urandom >"$medium/GAMES/GAME$i.ZIP"; done
    for i in $(seq 1 200); do cp "$fixtures/normal.zip" "$medium/UTIL/TOOL$i.ZIP"; done
fi

# --- mkiso against bsdtar (same volume label, Rock Ridge and Joliet, as libarchive writes them)
# and xorriso (Rock Ridge and Joliet as mkisofs writes them). zolcat runs with --quiet: the
# others print no progress either.
zolcat_iso() { "$zolcat" mkiso "$medium" "$work/zolcat.iso" --label "$label" --quiet; }
bsdtar_iso() {
    bsdtar --format iso9660 --options "iso9660:volume-id=$label,iso9660:rockridge,iso9660:joliet=long" \
        -cf "$work/bsdtar.iso" -C "$medium" .
}
xorriso_iso() { xorriso -as mkisofs -quiet -R -J -V "$label" -o "$work/xorriso.iso" "$medium"; }
rm -f "$work"/*.times
time_one warmup zolcat_iso
time_one warmup bsdtar_iso
time_one warmup xorriso_iso
tools=(zolcat bsdtar xorriso)
for ((i = 0; i < runs; i++)); do
    # Rotate the order so that no tool always runs on a warmer cache.
    for ((k = 0; k < 3; k++)); do
        tool=${tools[(i + k) % 3]}
        time_one "$tool" "${tool}_iso"
    done
done
ours=$(median <"$work/zolcat.times")
theirs=$(median <"$work/bsdtar.times")
xorriso_s=$(median <"$work/xorriso.times")
ratio=$(paste "$work/zolcat.times" "$work/bsdtar.times" | awk '{ print $1 / $2 }' | median)
xratio=$(paste "$work/zolcat.times" "$work/xorriso.times" | awk '{ print $1 / $2 }' | median)
actual_mb=$(du -sm --apparent-size "$medium" | cut -f1)
printf 'mkiso %d MB medium: zolcat %.2f s  bsdtar %.2f s  xorriso %.2f s  ratio zolcat/bsdtar %.3f  zolcat/xorriso %.3f  (medians of %d, in rotation)\n' \
    "$actual_mb" "$ours" "$theirs" "$xorriso_s" "$ratio" "$xratio" "$runs"

# --- check of a medium with ARCHIVES archives (each listed, none unpacked)
checked=$work/medium-$archives-archives
if [ ! -d "$checked" ]; then
    echo "making $checked ..." >&2
    mkdir -p "$checked/GAMES" "$checked/UTIL" "$checked/runtime"
    printf '#!/bin/sh\nexec ./ZOLIX\n' >"$checked/autorun.sh"
    : >"$checked/ZOLIX"
    : >"$checked/ZOLIXShell"
    python3 - "$checked" "$archives" "$fixtures" <<'PY'
import json, shutil, sys
root, count, fixtures = sys.argv[1], int(sys.argv[2]), sys.argv[3]
tables = {"games": [], "utilities": [], "other": []}
for i in range(count):
    table, folder, sample, ext = (("games", "GAMES", "normal.zip", "ZIP") if i % 2 == 0
                                  else ("utilities", "UTIL", "rar4-normal.rar", "RAR"))
    name = "P%05d.%s" % (i, ext)
    shutil.copy(f"{fixtures}/{sample}", f"{root}/{folder}/{name}")
    tables[table].append({"name": "Program %d" % i, "path": "\\%s\\%s" % (folder, name), "size": "1"})
json.dump({"music": False, "tables": tables}, open(f"{root}.json", "w"))
PY
    "$zolcat" build "$checked.json" "$checked/BENCH.zol" >/dev/null
fi
"$zolcat" check "$checked" >/dev/null 2>"$work/check.err" || { echo "the checked medium has errors:" >&2; cat "$work/check.err" >&2; exit 1; }
rm -f "$work/check.times" "$work/walk.times"
for ((i = 0; i < runs; i++)); do
    { time "$zolcat" check "$checked" >/dev/null 2>&1; } 2>>"$work/check.times"
    # The reference: reading every archive whole once, as any check that opens them must at worst.
    { time find "$checked" -type f -exec cat {} + >/dev/null; } 2>>"$work/walk.times"
done
check=$(median <"$work/check.times")
walk=$(median <"$work/walk.times")
printf 'check %d archives: zolcat %.3f s (%.2f ms per archive)  reading every file once %.3f s  ratio %.2f  (medians of %d)\n' \
    "$archives" "$check" "$(awk -v c="$check" -v n="$archives" 'BEGIN { print c * 1000 / n }')" "$walk" \
    "$(awk -v c="$check" -v w="$walk" 'BEGIN { print c / w }')" "$runs"

met=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.05) ? "met" : "missed" }')
xmet=$(awk -v r="$xratio" 'BEGIN { print (r <= 1.0) ? "met" : "missed" }')
echo "RESULT 6 mkiso, $actual_mb MB medium | zolcat / bsdtar --format iso9660, in rotation | $ratio | 1.05 | $met"
echo "RESULT 6 mkiso, $actual_mb MB medium | zolcat / xorriso -as mkisofs -R -J, in rotation | $xratio | 1.0 | $xmet"
echo "RESULT 6 check, $archives archives | seconds | $check | - | -"
