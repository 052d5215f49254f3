#!/usr/bin/env bash
# Times `zolcat unpack` against `bsdtar -xf` on the same archives in one run and
# prints medians and ratios.
#
# Usage: run.sh [ZOLCAT]        (default: build/bin/zolcat beside the checkout)
# Environment: RUNS (timed runs per tool, default 11), SIZE_MB (ZIP size, default 200),
#              MANY_FILES (files in the ZIP of many files, default 2000),
#              RAR_LOOPS (unpacks per RAR timing, default 200), WORK (scratch folder),
#              OUT (where the archives are unpacked; default WORK/out, on a disk as a user's
#              folder is; the disk's caches are written out before every timed run).
# Prints the figures, then RESULT lines for bench/run-all.sh.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
zolcat=${1:-$here/../../build/bin/zolcat}
runs=${RUNS:-11}
size_mb=${SIZE_MB:-200}
many_files=${MANY_FILES:-2000}
rar_loops=${RAR_LOOPS:-200}
fixtures=${FIXTURES:-$here/../../tests/data/archives}
work=${WORK:-$(mktemp -d)}
command -v bsdtar >/dev/null || { echo "bsdtar is needed (Debian: libarchive-tools)" >&2; exit 2; }
[ -x "$zolcat" ] || { echo "no zolcat at $zolcat" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
mkdir -p "$work"
out=${OUT:-$work/out}
trap 'rm -rf "$out"' EXIT

TIMEFORMAT=%R

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# time_one NAME COMMAND...: runs COMMAND in a fresh empty $out, appends seconds to $work/NAME.times
time_one() {
    local name=$1; shift
    rm -rf "$out"; mkdir -p "$out"
    # What earlier runs left to write goes to the disk now, not during this run.
    sync
    { time "$@" >/dev/null 2>"$work/last.err"; } 2>>"$work/$name.times" || {
        echo "$name failed:" >&2; cat "$work/last.err" >&2; exit 1; }
}

# pair_ratio LABEL: the median of zolcat/bsdtar over the runs taken side by side (run i of one
# against run i of the other), so that slow and fast moments of the machine fall on both.
pair_ratio() {
    paste "$work/zolcat-$1.times" "$work/bsdtar-$1.times" | awk '{ print $1 / $2 }' | median
}

# report LABEL: both medians and the ratio zolcat/bsdtar of side-by-side runs
report() {
    local label=$1 ours theirs
    ours=$(median <"$work/zolcat-$label.times")
    theirs=$(median <"$work/bsdtar-$label.times")
    awk -v l="$label" -v o="$ours" -v t="$theirs" -v r="$(pair_ratio "$label")" -v n="$runs" \
        'BEGIN { printf "%-5s zolcat %.3f s  bsdtar %.3f s  ratio zolcat/bsdtar %.3f  (medians of %d)\n", l, o, t, r, n }'
}

zip=$work/mixed-${size_mb}MB.zip
if [ ! -f "$zip" ]; then
    echo "making $zip ..." >&2
    python3 "$here/make_zip.py" "$zip" "$size_mb" >&2
fi
# Many small files: the cost of each file's calls shows, not the decompression.
many=$work/many-${many_files}-${size_mb}MB.zip
if [ ! -f "$many" ]; then
    echo "making $many ..." >&2
    python3 "$here/make_zip.py" "$many" "$size_mb" "$many_files" >&2
fi
rm -f "$work"/*.times

# time_zip LABEL ARCHIVE: both tools unpack ARCHIVE RUNS times each, alternating; zolcat prints
# its percentage progress (to stderr, kept in a file). Untimed first runs warm the cache and
# check that both tools write the same files.
sums() { (cd "$out" && find . -type f -exec sha256sum {} + | sort -k2); }
time_zip() {
    local label=$1 archive=$2 i
    time_one warmup bsdtar -xf "$archive" -C "$out"
    sums >"$work/bsdtar.sums"
    time_one warmup "$zolcat" unpack "$archive" "$out"
    sums >"$work/zolcat.sums"
    cmp -s "$work/bsdtar.sums" "$work/zolcat.sums" || { echo "zolcat and bsdtar unpacked different files" >&2; exit 1; }
    for ((i = 0; i < runs; i++)); do
        # Alternate the order so that neither tool always runs on a warmer cache.
        if ((i % 2 == 0)); then
            time_one "zolcat-$label" "$zolcat" unpack "$archive" "$out"
            time_one "bsdtar-$label" bsdtar -xf "$archive" -C "$out"
        else
            time_one "bsdtar-$label" bsdtar -xf "$archive" -C "$out"
            time_one "zolcat-$label" "$zolcat" unpack "$archive" "$out"
        fi
    done
}
time_zip zip "$zip"
time_zip many "$many"

# RAR: no RAR writer is free software, so the two largest sample archives (RAR 4 and
# RAR 5) are unpacked RAR_LOOPS times in turn, one process each. Each unpack is tiny: this
# measures the start-up of a process far more than RAR decoding, so the start-up alone is
# timed too (zolcat without arguments, which prints its usage; bsdtar --version).
rars=("$fixtures/rar4-normal.rar" "$fixtures/rar5-multi.rar")
rar_loop() {
    local tool=$1 j rar
    for ((j = 0; j < rar_loops; j++)); do
        rar=${rars[j % 2]}
        if [ "$tool" = zolcat ]; then "$zolcat" unpack "$rar" "$out/$j" 2>/dev/null
        else mkdir -p "$out/$j" && bsdtar -xf "$rar" -C "$out/$j"; fi
    done
}
start_loop() {
    local tool=$1 j
    for ((j = 0; j < rar_loops; j++)); do
        if [ "$tool" = zolcat ]; then "$zolcat" >/dev/null 2>&1 || true
        else bsdtar --version >/dev/null; fi
    done
}
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        time_one zolcat-rar rar_loop zolcat
        time_one bsdtar-rar rar_loop bsdtar
        time_one zolcat-start start_loop zolcat
        time_one bsdtar-start start_loop bsdtar
    else
        time_one bsdtar-start start_loop bsdtar
        time_one zolcat-start start_loop zolcat
        time_one bsdtar-rar rar_loop bsdtar
        time_one zolcat-rar rar_loop zolcat
    fi
done

echo "$(date -u +%Y-%m-%d), $(nproc) cores, unpacked into $(df -P "$out" | awk 'NR == 2 { print $1 }'), $(ls -l "$zip" | awk '{ print $5 }') byte ZIP of ${size_mb} MiB; RAR: $(basename "${rars[0]}") and $(basename "${rars[1]}") in turn x $rar_loops"
report zip
report many
report rar
report start
m() { median <"$work/$1.times"; }
awk -v zr="$(pair_ratio zip)" -v mr="$(pair_ratio many)" -v mf="$many_files" -v rr="$(pair_ratio rar)" -v sr="$(pair_ratio start)" \
    -v ro="$(m zolcat-rar)" -v rb="$(m bsdtar-rar)" \
    -v so="$(m zolcat-start)" -v sb="$(m bsdtar-start)" -v n="$rar_loops" 'BEGIN {
    printf "per RAR process: zolcat %.2f ms (start-up %.2f ms, unpacking %.2f ms), bsdtar %.2f ms (start-up %.2f ms, unpacking %.2f ms)\n",
        ro / n * 1000, so / n * 1000, (ro - so) / n * 1000, rb / n * 1000, sb / n * 1000, (rb - sb) / n * 1000
    printf "RESULT 3 unpack 200 MiB ZIP, zolcat / bsdtar -xf | time, progress on | %.3f | 1.05 | %s\n", zr, zr <= 1.05 ? "met" : "MISSED"
    printf "RESULT 3 unpack %d-file ZIP (half random, half text), zolcat / bsdtar -xf | time, progress on | %.3f | 1.05 | %s\n", mf, mr, mr <= 1.05 ? "met" : "MISSED"
    printf "RESULT 3 unpack RAR, one process per archive | time zolcat / bsdtar | %.3f | - | -\n", rr
    printf "RESULT 3 unpack RAR, start-up taken off both | time zolcat / bsdtar | %.3f | - | -\n", (ro - so) / (rb - sb)
    printf "RESULT 3 process start-up alone | time zolcat / bsdtar | %.3f | - | -\n", sr
}'
