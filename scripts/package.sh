#!/usr/bin/env bash
# Makes the Debian package of ZOLIX and checks it with lintian.
#
#   scripts/package.sh      -> build-package/package/zolix_<version>_<arch>.deb, its contents
#                              and lintian's report
#
# The package gets its own build folder (ZOLIX_PACKAGE_BUILD_DIR, default build-package), built
# with the flags a Debian package build uses (dpkg-buildflags, hardening on) and without the
# tests, so the everyday build in build/ keeps its own flags. Ends with lintian's exit status:
# non-zero when lintian reports an error.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOLIX_PACKAGE_BUILD_DIR:-$here/build-package}
out=$build/package

bash "$here/scripts/setup-debian.sh"

# dpkg-buildflags maps the source folder in debug information relative to where it is asked.
cd "$here"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads no CPPFLAGS (where _FORTIFY_SOURCE lives): they go with the compiler flags.
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cflags="$(dpkg-buildflags --get CFLAGS) $cppflags"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $cppflags"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# CPack strips the programs with CMAKE_STRIP; strip them as Debian's own tools do, dropping the
# compilers' version notes (.comment) as well.
mkdir -p "$build"
cat >"$build/strip-for-debian" <<'EOF'
#!/bin/sh
exec strip --remove-section=.comment --remove-section=.note "$@"
EOF
chmod +x "$build/strip-for-debian"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DZOLIX_BUILD_TESTS=OFF -DZOLIX_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_STRIP="$build/strip-for-debian" >/dev/null
cmake --build "$build" -j "$(nproc)"

rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out")
debs=("$out"/*.deb)
deb=${debs[0]}

echo
dpkg-deb --info "$deb"
echo
dpkg-deb --contents "$deb"
echo
echo "lintian $(basename "$deb"):"
status=0
lintian --display-info --pedantic "$deb" || status=$?
if [ "$status" -eq 0 ]; then
  echo "lintian: no errors"
else
  echo "lintian: errors found (exit status $status)"
fi
echo "Package: $deb"
exit "$status"
