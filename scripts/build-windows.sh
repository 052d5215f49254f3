#!/usr/bin/env bash
# Cross-builds the Windows programs (ZOLIX.exe, ZOLIXShell.exe, ZOLIXMaker.exe, zolcat.exe) into
# build-windows/bin, with every DLL and Qt plugin they load beside them, ready to go on a medium.
#
#   scripts/build-windows.sh [BUILD_DIR]     (default: build-windows in the checkout)
#
# Needs the Windows SDK that scripts/windows-sdk.sh builds once (about 75 minutes on two cores);
# against it this takes a few minutes. Extra CMake arguments: ZOLIX_CMAKE_ARGS.
# The libraries come from the import tables of what was built (objdump -p), followed through the
# SDK and the mingw run-time until nothing new turns up; what is found in neither is Windows' own.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build-windows}
triple=x86_64-w64-mingw32
jobs=${ZOLIX_JOBS:-2}

say() { printf '[build-windows] %s\n' "$*"; }
die() { printf 'build-windows: %s\n' "$*" >&2; exit 1; }

if ! bash "$here/windows-sdk.sh" --check; then
  die "the Windows SDK is not built yet: run 'bash scripts/windows-sdk.sh' first (about 75 minutes on two cores, once)"
fi
sdk=$(bash "$here/windows-sdk.sh" --path)
say "Windows SDK: $sdk"

started=$(date +%s)
read -r -a extra <<<"${ZOLIX_CMAKE_ARGS:-}"
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$sdk/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQt6LinguistTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6LinguistTools \
  -DLibArchive_INCLUDE_DIR="$sdk/include" -DLibArchive_LIBRARY="$sdk/lib/libarchive.dll.a" \
  -DZOLIX_QTBASE_IT_QM=/usr/share/qt6/translations/qtbase_it.qm \
  -DCMAKE_BUILD_TYPE=Release -DZOLIX_BUILD_TESTS=OFF -DZOLIX_BUILD_BENCHMARKS=OFF -DZOLIX_MEDIUM_RUNTIME=OFF \
  "${extra[@]}" >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; die "configure failed"; }
cmake --build "$build" --parallel "$jobs" --target ZOLIX ZOLIXShell ZOLIXMaker zolcat

bin="$build/bin"
say "gathering the libraries and plugins into $bin"

# Where a DLL named in an import table may come from: the SDK, then the mingw run-time.
gcc_dir=$(dirname "$("$triple-g++-posix" -print-libgcc-file-name)")
search=("$sdk/bin" "$gcc_dir" "/usr/$triple/lib" "/usr/$triple/bin")
find_dll() { # name -> path, case-insensitively, or nothing
  local d hit
  for d in "${search[@]}"; do
    [ -d "$d" ] || continue
    hit=$(find "$d" -maxdepth 1 -iname "$1" -print -quit)
    [ -z "$hit" ] || { echo "$hit"; return 0; }
  done
}

# The Qt plugins the programs load: the window system, the native style, the picture formats.
rm -rf "$bin/platforms" "$bin/styles" "$bin/imageformats"
for kind in platforms styles imageformats; do
  [ -d "$sdk/plugins/$kind" ] || continue
  mkdir -p "$bin/$kind"
  cp "$sdk/plugins/$kind"/*.dll "$bin/$kind/"
done
[ -f "$bin/platforms/qwindows.dll" ] || die "the SDK has no windows platform plugin ($sdk/plugins/platforms)"

declare -A seen=()
pending=("$bin"/*.exe "$bin"/platforms/*.dll "$bin"/styles/*.dll "$bin"/imageformats/*.dll)
system_dlls=()
while ((${#pending[@]})); do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  while read -r name; do
    key=${name,,}
    [ -z "${seen[$key]:-}" ] || continue
    seen[$key]=1
    src=$(find_dll "$name")
    if [ -z "$src" ]; then
      system_dlls+=("$name")
      continue
    fi
    install -m644 "$src" "$bin/$(basename "$src")"
    pending+=("$bin/$(basename "$src")")
  done < <("$triple-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
done

# Debug information stays in the build tree; what goes on a medium is stripped.
find "$bin" \( -iname '*.exe' -o -iname '*.dll' \) | while read -r f; do "$triple-strip" --strip-unneeded "$f"; done

say "Windows' own libraries they use: $(printf '%s\n' "${system_dlls[@]}" | sort -f | tr '\n' ' ')"
say "done in $(($(date +%s) - started))s: $(du -sh "$bin" | cut -f1) in $bin"
