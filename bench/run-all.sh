#!/usr/bin/env bash
# Runs every benchmark and prints one table of their figures.
#
# Usage: bench/run-all.sh
# Environment:
#   BUILD_DIR   build folder, Release or RelWithDebInfo (default build/ in the checkout; configured here
#               as RelWithDebInfo when it holds no build yet)
#   BUILD_LOCK  a file to hold with flock while building (for a build folder that others share)
#   JOBS        parallel build jobs (default 2)
#   BENCH_WORK  where the large files go (default a fresh folder under TMPDIR or /tmp; it
#               needs about 3 GB free, and must be on a disk: the saves are synchronised to it)
#   FIXTURES    the sample archives (default tests/data/archives)
#   QUICK=1     fewer runs of each benchmark: a first look, not figures to record
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
build=${BUILD_DIR:-$source_dir/build}
jobs=${JOBS:-2}
fixtures=${FIXTURES:-$source_dir/tests/data/archives}
targets=(ZOLIXShell zolcat zolix_medium_runtime bench_shell_startup bench_editor_file bench_editor_commands bench_progress bench_unpack_rar bench_folder_idle)

for tool in cmake ninja bsdtar python3; do
    command -v "$tool" >/dev/null || { echo "run-all: $tool is needed" >&2; exit 2; }
done
[ -d "$fixtures" ] || { echo "run-all: no sample archives at $fixtures (set FIXTURES)" >&2; exit 2; }

# --- Build ---------------------------------------------------------------------------------
locked() { if [ -n "${BUILD_LOCK:-}" ]; then flock "$BUILD_LOCK" "$@"; else "$@"; fi; }
if [ ! -f "$build/CMakeCache.txt" ]; then
    locked cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
case "$build_type" in
    Release | RelWithDebInfo) ;;
    *) echo "run-all: $build is a '$build_type' build; timings need Release or RelWithDebInfo" >&2; exit 2 ;;
esac
locked cmake --build "$build" --target "${targets[@]}" -j "$jobs" >/dev/null

# --- Room for the large files ----------------------------------------------------------------
if [ -n "${BENCH_WORK:-}" ]; then
    mkdir -p "$BENCH_WORK"
    work=$(mktemp -d "$BENCH_WORK/zolix-bench-XXXXXX")
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/zolix-bench-XXXXXX")
fi
trap 'rm -rf "$work"' EXIT
free_kb=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
if ((free_kb < 3 * 1024 * 1024)); then
    echo "run-all: $work has $((free_kb / 1024)) MB free; the benchmarks need about 3 GB" >&2
    exit 2
fi

bin=$build/bench-bin
log=$work/run.log
export QT_QPA_PLATFORM=offscreen BENCH_WORK=$work
if [ "${QUICK:-0}" = 1 ]; then
    shell_runs=3 file_runs=2 command_runs=5 progress_runs=3 rar_runs=3 unpack_runs=3 rar_loops=50 disc_runs=3 idle_runs=2
else
    shell_runs=9 file_runs=7 command_runs=15 progress_runs=21 rar_runs=7 unpack_runs=9 rar_loops=200 disc_runs=7 idle_runs=5
fi

run() {
    local title=$1; shift
    echo "== $title" | tee -a "$log"
    "$@" 2>&1 | grep -v "XDG_RUNTIME_DIR" | tee -a "$log"
}

run "1 shell start-up" "$bin/bench_shell_startup" "$build/bin/ZOLIXShell" "$shell_runs"
run "2 editor Open and Save" "$bin/bench_editor_file" "$file_runs"
run "3 unpacking against bsdtar" env RUNS="$unpack_runs" RAR_LOOPS="$rar_loops" WORK="$work/unpack" \
    FIXTURES="$fixtures" "$here/unpack/run.sh" "$build/bin/zolcat"
run "3 RAR in one process" "$bin/bench_unpack_rar" "$fixtures" "$rar_loops" "$rar_runs"
run "4 editor commands at 2000 rows" "$bin/bench_editor_commands" "$command_runs"
run "5 progress reporting" "$bin/bench_progress" "$work/unpack/mixed-200MB.zip" "$progress_runs"
run "6 folder tree idle" "$bin/bench_folder_idle" "$idle_runs"
run "6 medium with runtime" "$here/medium/run.sh" "$build/bin" "$shell_runs"
# A loop device, its throttle and dropping the page cache need root.
if [ "$(id -u)" -eq 0 ]; then
    run "8 cold start from a slow disc" "$here/medium/coldstart.sh" "$build/bin" 3
else
    echo "== 8 cold start from a slow disc: skipped, needs root" | tee -a "$log"
fi
rm -rf "$work/unpack"
run "6 disc image and check" env RUNS="$disc_runs" WORK="$work/disc" FIXTURES="$fixtures" \
    "$here/disc/run.sh" "$build/bin/zolcat"
rm -rf "$work/disc"

# --- The table -----------------------------------------------------------------------------
echo
echo "$(date -u +%Y-%m-%d), $(nproc) cores, $build_type build in $build"
grep '^RESULT ' "$log" | sed 's/^RESULT //' | awk -F' [|] ' '
    BEGIN { printf "%-48s %-42s %9s %6s %s\n", "benchmark", "figure", "measured", "limit", ""; }
    { printf "%-48s %-42s %9s %6s %s\n", $1, $2, $3, $4, ($5 == "-" ? "" : $5); }'
