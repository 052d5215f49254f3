#!/bin/bash
# Run by tst_medium_start through `unshare -m`, as root: hides the host's Qt, ICU and libarchive,
# lays the medium out as the test row asks and starts it with `sh autorun.sh`. Its last lines
# say what happened; the test reads them.
# Arguments: WORK (a scratch folder) MODE (plain, nobits or noexec) MEDIUM (made by zolcat mkcd)
# Environment: QT_LIB_DIR, QT_PLUGIN_DIR, ARCHIVE_LIB_DIR, BIN_DIR (the build's programs)
set -u
work=$1; mode=$2; src=$3
mount --make-rprivate / 2>/dev/null
: > "$work/empty"
hidden=0
for f in "$QT_LIB_DIR"/libQt6*.so.* "$QT_LIB_DIR"/libicu*.so.* "$ARCHIVE_LIB_DIR"/libarchive.so.*; do
  if [ -f "$f" ] && [ ! -L "$f" ]; then
    mount --bind "$work/empty" "$f" || { echo "cannot hide $f"; exit 90; }
    hidden=$((hidden + 1))
  fi
done
mount -t tmpfs tmpfs "$QT_PLUGIN_DIR" || { echo "cannot hide $QT_PLUGIN_DIR"; exit 90; }
echo "hidden=$hidden"
# Proof that the host's Qt is gone: the build's own shell, which uses it, no longer starts.
if QT_QPA_PLATFORM=offscreen "$BIN_DIR/ZOLIXShell" >/dev/null 2>&1; then
  echo "the host's Qt is still there"; exit 91
fi
# No temporary folder for a private copy of the programs, unless the row offers one: where
# the medium can be run in place, no copy must be made.
mount -t tmpfs -o ro tmpfs /var/tmp
mkdir -p "$work/scratch" "$work/copies" "$work/elsewhere"
mount -t tmpfs -o noexec tmpfs "$work/scratch"
export TMPDIR="$work/scratch" HOME=/nonexistent
unset XDG_RUNTIME_DIR
case $mode in
plain) medium=$src ;;
nobits)
  medium=$work/nobits
  cp -R "$src" "$medium"
  find "$medium" -type f -exec chmod a-x {} +
  if [ -n "$(find "$medium" -type f -perm /111)" ]; then echo "execute bits left"; exit 92; fi ;;
noexec)
  medium=$work/mnt
  mkdir -p "$medium"
  mount -t tmpfs -o noexec tmpfs "$medium"
  cp -R "$src/." "$medium/"
  export TMPDIR="$work/copies" ;;
esac
cd "$work/elsewhere"
QT_QPA_PLATFORM=offscreen ZOLIXSHELL_QUIT_WHEN_SHOWN=1 sh "$medium/autorun.sh" > "$work/out.txt" 2> "$work/err.txt"
echo "exit=$?"
# Qt makes its own runtime-root there, XDG_RUNTIME_DIR being unset; the copy is zolix.*.
echo "copies=$(ls -A "$work/copies" | grep -c "^zolix\\.")"
