#!/usr/bin/env bash
# A cold start of a medium's menu from a slow disc: how many MiB the start reads from the medium
# before the window shows, and how long that takes, against reading the whole runtime from the
# same disc in the same run. The medium (made by `zolcat mkcd`, with a picture) lies in a file
# system image on a read-only loop device whose reads are throttled to RATE MiB/s with the
# block I/O controller (cgroup v1 blkio.throttle.read_bps_device, or v2 io.max); the page cache
# is dropped before each start. The device's read-ahead is set to 128 KiB, the kernel's default
# for an optical drive (a loop device gets far more, which would read whole libraries);
# READ_AHEAD_KB in the environment sets another.
#
# Usage: bench/medium/coldstart.sh BIN_DIR [RUNS] [RATE]
#   BIN_DIR  the build's program folder (zolcat and runtime/ in it)
#   RUNS     cold starts per platform (default 3); medians are reported
#   RATE     MiB/s (default 7, a 48x CD drive's sustained rate)
# Needs root. The image is ISO 9660 (`zolcat mkiso`) where the kernel mounts it, else ext4.
set -euo pipefail
bin=$(cd "$1" && pwd)
runs=${2:-3}
rate=${3:-7}
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "coldstart: needs root (loop device, throttling, page cache)" >&2; exit 2; }
[ -x "$bin/zolcat" ] && [ -f "$bin/runtime/ZOLIXShell" ] || { echo "coldstart: $bin holds no zolcat or runtime" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zolix-bench-cold.XXXXXX")
loop=
group=
xserver=
cleanup() {
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    mountpoint -q "$work/mnt" 2>/dev/null && umount "$work/mnt"
    [ -n "$loop" ] && losetup -d "$loop" 2>/dev/null
    [ -n "$group" ] && rmdir "$group" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/cd.json" <<'JSON'
{"music": false,
 "tables": {"games": [{"name": "Racer", "path": "\\GAMES\\RACER.ZIP", "size": "12"}],
            "utilities": [{"name": "Disk Tidy", "path": "\\UTIL\\TIDY.RAR", "size": "1"}], "other": []}}
JSON
"$bin/zolcat" build "$work/cd.json" "$work/cd.zol" >/dev/null
"$bin/zolcat" mkcd --catalogue "$work/cd.zol" --dest "$work/medium" \
    --picture "$here/../../examples/media/ZOLIX.jpg" >/dev/null

# The disc.
mkdir "$work/mnt"
if grep -qw iso9660 /proc/filesystems || modprobe isofs 2>/dev/null; then
    kind="ISO 9660 (zolcat mkiso)"
    "$bin/zolcat" mkiso "$work/medium" "$work/disc.img" --label ZOLIXBENCH >/dev/null 2>&1
else
    kind="ext4 (this kernel mounts no ISO 9660)"
    mke2fs -q -t ext4 -d "$work/medium" "$work/disc.img" $(($(du -sm "$work/medium" | cut -f1) * 13 / 10 + 16))M
fi
loop=$(losetup -r -f --show "$work/disc.img")
mount -o ro "$loop" "$work/mnt"
device=$(cat "/sys/block/${loop#/dev/}/dev")
read_ahead=${READ_AHEAD_KB:-128}
echo "$read_ahead" >"/sys/block/${loop#/dev/}/queue/read_ahead_kb"
bytes_per_second=$((rate * 1048576))

# The throttle.
if [ -d /sys/fs/cgroup/blkio ]; then
    group=/sys/fs/cgroup/blkio/zolix-bench-$$
    mkdir "$group"
    echo "$device $bytes_per_second" >"$group/blkio.throttle.read_bps_device"
elif [ -f /sys/fs/cgroup/cgroup.controllers ]; then
    grep -qw io /sys/fs/cgroup/cgroup.subtree_control || echo +io >/sys/fs/cgroup/cgroup.subtree_control
    group=/sys/fs/cgroup/zolix-bench-$$
    mkdir "$group"
    echo "$device rbps=$bytes_per_second" >"$group/io.max"
else
    echo "coldstart: no block I/O controller to throttle with" >&2
    exit 2
fi

sectors() { awk '{ print $3 }' "/sys/block/${loop#/dev/}/stat"; }
now() { date +%s%N; }
cold() { sync; echo 3 >/proc/sys/vm/drop_caches; }

# One cold start: "milliseconds KiB" at the moment the shell reports its window.
start_once() {
    local platform=$1 s0 t0
    cold
    s0=$(sectors)
    t0=$(now)
    (echo "$BASHPID" >"$group/cgroup.procs" && cd / &&
        QT_QPA_PLATFORM=$platform ZOLIXSHELL_QUIT_WHEN_SHOWN=1 exec sh "$work/mnt/autorun.sh" 2>/dev/null) |
        while read -r line; do
            case $line in
            shown_ms=*) echo "$((($(now) - t0) / 1000000)) $((($(sectors) - s0) / 2))" ;;
            esac
        done
}
# The reference: every file of the runtime read once, cold.
read_all_once() {
    local s0 t0
    cold
    s0=$(sectors)
    t0=$(now)
    (echo "$BASHPID" >"$group/cgroup.procs" && exec find "$work/mnt/runtime" -type f -exec cat {} + >/dev/null)
    echo "$((($(now) - t0) / 1000000)) $((($(sectors) - s0) / 2))"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

platforms=(offscreen)
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 5 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
    xserver=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    if [ -s "$work/display" ]; then
        DISPLAY=:$(cat "$work/display")
        export DISPLAY
        platforms+=(xcb)
    fi
fi

read -r all_ms all_kib < <(read_all_once)
runtime_bytes=$(du -sb "$work/medium/runtime" | cut -f1)
echo "disc: $kind, read at $rate MiB/s, read-ahead $read_ahead KiB; runtime $(awk -v b="$runtime_bytes" 'BEGIN { printf "%.1f", b / 1048576 }') MiB"
echo "reading the whole runtime: $(mib "$all_kib") MiB in $all_ms ms"
for platform in "${platforms[@]}"; do
    times=() reads=()
    for ((i = 0; i < runs; i++)); do
        read -r ms kib < <(start_once "$platform")
        [ -n "${ms:-}" ] || { echo "coldstart: the menu did not show its window ($platform)" >&2; exit 1; }
        times+=("$ms") reads+=("$kib")
    done
    ms=$(median "${times[@]}")
    kib=$(median "${reads[@]}")
    echo "cold start, $platform: window after $ms ms, $(mib "$kib") MiB read from the disc (median of $runs)"
    met=$(awk -v k="$kib" 'BEGIN { print (k <= 30 * 1024) ? "met" : "not met" }')
    title="|"
    [ "$platform" = "${platforms[0]}" ] && title="8 cold start at $rate MiB/s |"
    echo "RESULT $title MiB read before the window, $platform | $(mib "$kib") | 30 | $met"
    echo "RESULT | ms to the window, $platform | $ms | - | -"
    echo "RESULT | time to the window / reading the whole runtime, $platform | $(awk -v a="$ms" -v b="$all_ms" 'BEGIN { printf "%.3f", a / b }') | - | -"
done
