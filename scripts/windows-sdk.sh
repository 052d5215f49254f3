#!/usr/bin/env bash
# Builds the Windows SDK the Windows programs link against (Qt 6 base and libarchive for
# x86_64-w64-mingw32, from Debian's source packages) into a cache folder outside the checkout.
#
#   scripts/windows-sdk.sh           build it unless the cache already holds it, then print its path
#   scripts/windows-sdk.sh --path    print the cache folder it would use (exists or not) and stop
#   scripts/windows-sdk.sh --check   exit 0 when the cache holds a finished SDK, 1 otherwise
#
# Environment: ZOLIX_WINSDK_JOBS (parallel jobs, default 2), ZOLIX_WINSDK_WORK (scratch folder for
# sources and build trees, default beside the cache), XDG_CACHE_HOME.
# A cold build takes about 75 minutes on two cores; a second run returns at once.
set -euo pipefail

# bash reads a script as it runs it; running a copy lets the checkout change during the long build.
if [ -z "${ZOLIX_WINSDK_HERE:-}" ]; then
  copy=$(mktemp --suffix=-windows-sdk.sh)
  cp "${BASH_SOURCE[0]}" "$copy"
  ZOLIX_WINSDK_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd) exec bash "$copy" "$@"
fi
self_copy=${BASH_SOURCE[0]}
trap 'rm -f "$self_copy"' EXIT
here=$ZOLIX_WINSDK_HERE
root=$(cd "$here/.." && pwd)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs=${ZOLIX_WINSDK_JOBS:-2}
cache_base="${XDG_CACHE_HOME:-$HOME/.cache}/zolix"
work=${ZOLIX_WINSDK_WORK:-$cache_base/windows-sdk-build}
triple=x86_64-w64-mingw32

say() { printf '[windows-sdk %s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }
die() { printf 'windows-sdk: %s\n' "$*" >&2; exit 1; }

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 "$@"; }

source_version() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n1; }
binary_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true; }

# The key changes whenever a source, the compiler, this script or the toolchain file changes, so a
# stale SDK is never reused.
sdk_key() {
  {
    echo "qt6-base $(binary_version qt6-base-dev)"
    echo "libarchive $(binary_version libarchive-dev)"
    echo "mingw $(binary_version g++-mingw-w64-x86-64-posix)"
    echo "zlib $(binary_version libz-mingw-w64-dev)"
    echo "wine $(binary_version wine)"
    sha256sum "$self_copy" "$toolchain" | cut -d' ' -f1
  } | sha256sum | cut -c1-16
}

sdk_dir() { echo "$cache_base/windows-sdk-$(sdk_key)"; }

case "${1:-}" in
--path) sdk_dir; exit 0 ;;
--check) [ -f "$(sdk_dir)/.complete" ]; exit $? ;;
"") ;;
*) die "unknown option $1 (use --path or --check)" ;;
esac

started=$(date +%s)
elapsed() { local s=$(($(date +%s) - started)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

# --- packages -------------------------------------------------------------------------------------
need=(g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine ninja-build cmake dpkg-dev
  qt6-base-dev qt6-base-dev-tools libarchive-dev xz-utils perl python3)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  say "installing ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq "${missing[@]}"
fi

sdk=$(sdk_dir)
if [ -f "$sdk/.complete" ]; then
  say "the Windows SDK is ready: $sdk"
  echo "$sdk"
  exit 0
fi
say "building the Windows SDK into $sdk (about 75 minutes on two cores; scratch folder $work)"

# --- Debian source packages -------------------------------------------------------------------------
# apt-get source needs deb-src lines; they are added for exactly the archives the deb lines use.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
  list=/etc/apt/sources.list.d/zolix-deb-src.sources
  say "adding deb-src lines for the configured Debian archives ($list)"
  stanzas=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$list" ] || continue
    # every deb822 stanza that serves Types: deb is repeated as deb-src
    stanzas+=$(awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/deb-src/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f")$'\n\n'
  done
  [ -z "${stanzas//[$'\n']/}" ] || printf '%s' "$stanzas" | "${sudo_cmd[@]}" tee "$list" >/dev/null
  oneline=""
  [ ! -f /etc/apt/sources.list ] || oneline=$(sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list)
  [ -z "$oneline" ] || printf '%s\n' "$oneline" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/zolix-deb-src.list >/dev/null
  [ -n "${stanzas//[$'\n']/}$oneline" ] || die "no Debian archive is configured in /etc/apt"
  apt_get update -qq
fi

mkdir -p "$work/src"
fetch_source() { # package -> prints the unpacked folder
  local pkg=$1 dir
  dir=$(find "$work/src" -maxdepth 1 -type d -name "$pkg-*" | sort | tail -n1)
  if [ -z "$dir" ]; then
    (cd "$work/src" && apt-get source -qq "$pkg" >/dev/null)
    dir=$(find "$work/src" -maxdepth 1 -type d -name "$pkg-*" | sort | tail -n1)
  fi
  [ -n "$dir" ] || die "apt-get source $pkg left no source folder in $work/src"
  echo "$dir"
}

say "fetching the sources of qt6-base and libarchive"
qt_src=$(fetch_source qt6-base)
la_src=$(fetch_source libarchive)

# Debian's qt6-base leaves out the tablet headers the windows platform plugin includes; Wine's
# source carries LGPL versions, which need three of Wine's own macros defined around them.
wintab="$qt_src/src/3rdparty/wintab"
if [ ! -f "$wintab/wintab.h" ]; then
  say "taking wintab.h and pktdef.h from Wine's source package"
  mkdir -p "$work/src/wine" "$wintab"
  if [ ! -f "$work/src/wine/include/wintab.h" ]; then
    (cd "$work/src/wine" && apt-get source --download-only -qq wine >/dev/null)
    tarball=$(find "$work/src/wine" -maxdepth 1 -name 'wine_*.orig.tar.*' | head -n1)
    [ -n "$tarball" ] || die "apt-get source wine gave no orig tarball"
    tar -xf "$tarball" -C "$work/src/wine" --strip-components=1 --wildcards '*/include/wintab.h' '*/include/pktdef.h'
  fi
  cp "$work/src/wine/include/pktdef.h" "$wintab/wine_pktdef.h"
  cp "$work/src/wine/include/wintab.h" "$wintab/wine_wintab.h"
  cat >"$wintab/wintab.h" <<'EOF'
/* Tablet API declarations: Wine's header with the few Wine macros it expects. */
#pragma once
#include <windows.h>
#ifndef WINELIB_NAME_AW
#  ifdef UNICODE
#    define WINELIB_NAME_AW(func) func##W
#  else
#    define WINELIB_NAME_AW(func) func##A
#  endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
#  define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#  define API WINAPI
#endif
#include "wine_wintab.h"
EOF
  cat >"$wintab/pktdef.h" <<'EOF'
/* Tablet packet layout macros: Wine's header. */
#include "wine_pktdef.h"
EOF
fi

# --- Qt -------------------------------------------------------------------------------------------
stage="$work/stage"
mkdir -p "$stage"
qt_build="$work/qt-build"
if [ ! -f "$qt_build/.installed" ]; then
  mkdir -p "$qt_build"
  if [ ! -f "$qt_build/build.ninja" ]; then
    say "configuring Qt $(basename "$qt_src") for $triple (about 3 minutes)"
    (cd "$qt_build" && "$qt_src/configure" -prefix "$stage" -release -shared -qt-host-path /usr \
      -xplatform win32-g++ -nomake examples -nomake tests \
      -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -qt-doubleconversion \
      -no-icu -no-openssl -no-dbus -no-opengl -no-feature-vulkan -no-feature-network -no-feature-sql \
      -no-feature-testlib -no-feature-xml -no-feature-concurrent -no-feature-zstd \
      -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$work/qt-configure.log" 2>&1 ||
      { tail -n 40 "$work/qt-configure.log" >&2; die "Qt configure failed, see $work/qt-configure.log"; }
    say "configured ($(elapsed) so far)"
  fi
  say "building Qt Core, Gui, Widgets, PrintSupport and plugins with $jobs jobs (about 60 minutes)"
  # Everything configure selected except the Direct2D platform plugin, which builds the windows
  # plugin's sources a second time and which the programs never load; its install step goes too.
  mapfile -t targets < <(python3 - "$qt_build/build.ninja" <<'PY'
import re, sys
phony = {}
for line in open(sys.argv[1]):
    m = re.match(r'^build (\S+/all|all): phony (.*)$', line.rstrip())
    if m:
        phony[m.group(1)] = m.group(2).split()
def leaves(target):
    for dep in phony.get(target, []):
        yield from (leaves(dep) if dep in phony else [dep])
print('\n'.join(t for t in leaves('all') if 'direct2d' not in t))
PY
  )
  ((${#targets[@]})) || die "found no targets in $qt_build/build.ninja"
  cmake --build "$qt_build" --parallel "$jobs" --target "${targets[@]}" >"$work/qt-build.log" 2>&1 ||
    { tail -n 40 "$work/qt-build.log" >&2; die "Qt build failed, see $work/qt-build.log"; }
  d2d="$qt_build/src/plugins/platforms/direct2d/cmake_install.cmake"
  [ ! -f "$d2d" ] || echo '# the Direct2D plugin is not built' >"$d2d"
  cmake --install "$qt_build" >"$work/qt-install.log" 2>&1 ||
    { tail -n 40 "$work/qt-install.log" >&2; die "Qt install failed, see $work/qt-install.log"; }
  touch "$qt_build/.installed"
  say "Qt built ($(elapsed) so far)"
fi

# --- libarchive -------------------------------------------------------------------------------------
# libarchive looks for <Bcrypt.h> and -lBcrypt as spelled on Windows; mingw on Linux has them in
# lower case, so a shim folder gives both spellings.
la_build="$work/libarchive-build"
if [ ! -f "$la_build/.installed" ]; then
  shim="$work/bcrypt-shim"
  mkdir -p "$shim/include" "$shim/lib"
  echo '#include <bcrypt.h>' >"$shim/include/Bcrypt.h"
  ln -sf "/usr/$triple/lib/libbcrypt.a" "$shim/lib/libBcrypt.a"
  say "configuring and building libarchive $(basename "$la_src") with zlib (about 10 minutes)"
  rm -rf "$la_build"
  # A cross build cannot run its try-run tests; Debian's mingw zlib is no ZLIB_WINAPI build, so
  # the one such test's answer (a non-zero exit: no WINAPI) is given here.
  cmake -S "$la_src" -B "$la_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
    -DCMAKE_C_FLAGS="-I$shim/include" -DCMAKE_REQUIRED_INCLUDES="$shim/include" \
    -DCMAKE_EXE_LINKER_FLAGS="-L$shim/lib" -DCMAKE_SHARED_LINKER_FLAGS="-L$shim/lib" \
    -DCMAKE_REQUIRED_LINK_OPTIONS="-L$shim/lib" \
    -DENABLE_TEST=OFF -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF -DENABLE_WERROR=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_LZ4=OFF -DENABLE_BZip2=OFF -DENABLE_LIBB2=OFF -DENABLE_ICONV=OFF -DENABLE_ACL=OFF \
    -DENABLE_XATTR=OFF -DENABLE_NETTLE=OFF -DENABLE_MBEDTLS=OFF -DENABLE_CNG=ON \
    -DPOSIX_REGEX_LIB=NONE \
    -DZLIB_WINAPI_EXITCODE=1 -DZLIB_WINAPI_EXITCODE__TRYRUN_OUTPUT= >"$work/libarchive.log" 2>&1 &&
    cmake --build "$la_build" --parallel "$jobs" >>"$work/libarchive.log" 2>&1 &&
    cmake --install "$la_build" >>"$work/libarchive.log" 2>&1 ||
    { tail -n 40 "$work/libarchive.log" >&2; die "libarchive build failed, see $work/libarchive.log"; }
  touch "$la_build/.installed"
  say "libarchive built ($(elapsed) so far)"
fi

# zlib comes from Debian's mingw build of it; its DLL goes beside the others.
for f in "/usr/$triple/lib/zlib1.dll" /usr/$triple/bin/zlib1.dll; do
  [ -f "$f" ] && install -Dm644 "$f" "$stage/bin/zlib1.dll"
done

# --- into the cache -----------------------------------------------------------------------------------
rm -rf "$sdk.partial"
mkdir -p "$cache_base"
cp -a "$stage" "$sdk.partial"
{
  echo "built $(date -u +%Y-%m-%dT%H:%M:%SZ) in $(elapsed)"
  echo "qt6-base $(binary_version qt6-base-dev), libarchive $(binary_version libarchive-dev)"
  echo "mingw $(binary_version g++-mingw-w64-x86-64-posix), zlib $(binary_version libz-mingw-w64-dev)"
} >"$sdk.partial/.complete"
rm -rf "$sdk"
mv "$sdk.partial" "$sdk"
say "the Windows SDK is ready in $(elapsed): $sdk"
echo "$sdk"
