#!/bin/bash
# Run by tst_medium_start through `unshare -m`, as root: hides the host's Qt, ICU and libarchive,
# lays the medium out as the test row asks and starts it with `sh autorun.sh`. Its last lines
# say what happened; the test reads them.
# Arguments: WORK (a scratch folder) MODE (see the case below) MEDIUM (made by zolcat mkcd)
# Environment: QT_LIB_DIR, QT_PLUGIN_DIR, ARCHIVE_LIB_DIR, BIN_DIR (the build's programs)
set -u
work=$1; mode=$2; src=$3
mount --make-rprivate / 2>/dev/null
: > "$work/empty"
hide() {
  mount --bind "$work/empty" "$1" || { echo "cannot hide $1"; exit 90; }
}
# Takes the host's libraries of these names away, as on a PC that never had them: an overlay
# over their folder whose whiteouts remove them (an empty file in their place would be found
# and refused, which is another failure). Done before anything else is mounted in that folder.
remove_libraries() {
  local name path folder layer
  layer=$work/layer
  mkdir -p "$layer"
  mountpoint -q "$layer" || mount -t tmpfs tmpfs "$layer"
  for name in "$@"; do
    path=$(ldconfig -p | sed -n "s/^[[:space:]]*$name .*=> //p" | head -n 1)
    [ -n "$path" ] || continue
    folder=$(cd "$(dirname "$path")" && pwd -P)
    mkdir -p "$layer/upper$folder" "$layer/work$folder"
    mknod "$layer/upper$folder/$name" c 0 0 || { echo "cannot remove $name"; exit 90; }
    echo "removed $name"
    folders="${folders-} $folder"
  done
  for folder in $(printf '%s\n' ${folders-} | sort -u); do
    mount -t overlay overlay -o "lowerdir=$folder,upperdir=$layer/upper$folder,workdir=$layer/work$folder" "$folder" \
      || { echo "cannot remove libraries in $folder"; exit 90; }
  done
}

# A display for the rows that need a real one: the X11 platform plugin is what lacks libraries.
unset DISPLAY WAYLAND_DISPLAY
xserver=
case $mode in
noxcbhelpers | libmissing)
  Xvfb -displayfd 5 -nolisten tcp -screen 0 1024x768x24 5>"$work/display" >/dev/null 2>&1 &
  xserver=$!
  for _ in $(seq 100); do
    number=$(cat "$work/display")
    [ -n "$number" ] && break
    sleep 0.2
  done
  [ -n "$number" ] || { echo "no Xvfb"; exit 93; }
  export DISPLAY=:$number ;;
esac
trap 'if [ -n "$xserver" ]; then kill "$xserver" 2>/dev/null; fi' EXIT

platform=offscreen
case $mode in
noxcbhelpers)
  # What many desktops lack; the runtime brings its own.
  platform=
  remove_libraries 'libxcb-render.so.0' 'libxcb-xkb.so.1' 'libxcb-icccm.so.4' 'libxcb-image.so.0' \
    'libxcb-keysyms.so.1' 'libxcb-render-util.so.0' 'libxcb-util.so.1' 'libxkbcommon-x11.so.0' ;;
libmissing)
  # An X11 library every desktop has, and the runtime leaves to the PC.
  platform=
  remove_libraries 'libX11-xcb.so.1' ;;
nopulse)
  remove_libraries 'libpulse.so.0' 'libpulse-simple.so.0' 'libpulse-mainloop-glib.so.0' ;;
fuse)
  # A Joliet-only disc through FUSE: the files look executable, and exec refuses them. Made
  # while bsdtar still finds the host's libarchive.
  mkdir -p "$work/iso"
  bsdtar --format iso9660 --options '!rockridge' -cf "$work/medium.iso" -C "$src" . || { echo "no image"; exit 94; }
  fuseiso "$work/medium.iso" "$work/iso" || { echo "no FUSE mount"; exit 94; }
  if [ ! -x "$work/iso/ZOLIX" ]; then echo "the mount does not lie"; exit 94; fi ;;
esac

hidden=0
for f in "$QT_LIB_DIR"/libQt6*.so.* "$QT_LIB_DIR"/libicu*.so.* "$ARCHIVE_LIB_DIR"/libarchive.so.*; do
  if [ -f "$f" ] && [ ! -L "$f" ]; then
    hide "$f"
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
mkdir -p "$work/scratch" "$work/copies" "$work/elsewhere" "$work/stubs"
mount -t tmpfs -o noexec tmpfs "$work/scratch"
export TMPDIR="$work/scratch" HOME=/nonexistent
unset XDG_RUNTIME_DIR
# What the script shows in a window: a zenity that writes its text down.
cat > "$work/stubs/zenity" <<STUB
#!/bin/sh
printf '%s\n' "\$@" >> "$work/told.txt"
STUB
chmod +x "$work/stubs/zenity"
export PATH="$work/stubs:$PATH"
arguments=
case $mode in
plain | noxcbhelpers | libmissing | nopulse | missingshell | oldlibc | nodisplay | italian) medium=$src ;;
nobits)
  medium=$work/nobits
  cp -R "$src" "$medium"
  find "$medium" -type f -exec chmod a-x {} +
  if [ -n "$(find "$medium" -type f -perm /111)" ]; then echo "execute bits left"; exit 92; fi ;;
noexec | noexectmp)
  medium=$work/mnt
  mkdir -p "$medium"
  mount -t tmpfs -o noexec tmpfs "$medium"
  cp -R "$src/." "$medium/"
  export TMPDIR="$work/copies"
  # A copy left by a run that was killed, and one still in use: the first goes, the second stays.
  mkdir "$work/copies/zolix.left" "$work/copies/zolix.used"
  sleep 300 &
  user=$!
  echo "999999999 999999998" > "$work/copies/zolix.left/pid"
  echo "$user" > "$work/copies/zolix.used/pid"
  # The first temporary folder the script tries is noexec itself: passed over.
  if [ "$mode" = noexectmp ]; then export XDG_RUNTIME_DIR="$work/scratch"; fi ;;
fuse) medium=$work/iso ;;
esac
case $mode in
missingshell)
  medium=$work/incomplete
  cp -R "$src" "$medium"
  rm "$medium/runtime/ZOLIXShell" ;;
oldlibc)
  # The PC's C library as an older Linux reports it.
  printf '#!/bin/sh\necho "glibc 2.31"\n' > "$work/stubs/getconf"
  chmod +x "$work/stubs/getconf"
  export DISPLAY=:98 ;;
nodisplay | italian)
  platform=
  unset DISPLAY
  [ "$mode" = italian ] && arguments=ita ;;
esac
cd "$work/elsewhere" || exit 95
# shellcheck disable=SC2086 # the language word, when there is one
QT_QPA_PLATFORM=$platform ZOLIXSHELL_QUIT_WHEN_SHOWN=1 sh "$medium/autorun.sh" $arguments \
  > "$work/out.txt" 2> "$work/err.txt"
echo "exit=$?"
# Qt makes its own runtime-root there, XDG_RUNTIME_DIR being unset; the copy is zolix.*.
# The private copies left in a temporary folder (but the one planted as still in use).
copies() {
  local n=0 f
  for f in "$1"/zolix.*; do
    [ -e "$f" ] && [ "$f" != "$work/copies/zolix.used" ] && n=$((n + 1))
  done
  echo "$n"
}
echo "copies=$(copies "$work/copies")"
[ -d "$work/copies/zolix.used" ] && echo "kept=used"
echo "scratch=$(copies "$work/scratch")"
if [ -n "${user-}" ]; then kill "$user" 2>/dev/null; fi
if [ "$mode" = fuse ]; then cd / && fusermount -u "$medium"; fi
exit 0
