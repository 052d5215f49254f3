#!/usr/bin/env bash
# Makes the Debian package of ZOLIX and checks it with lintian.
#
#   scripts/package.sh      -> build-package/package/zolix_<version>_<arch>.deb, its contents
#                              and lintian's report
#
# The package gets its own build folder (ZOLIX_PACKAGE_BUILD_DIR, default build-package), built
# with the flags a Debian package build uses (dpkg-buildflags, hardening on) and without the
# tests, so the everyday build in build/ keeps its own flags. Ends with lintian's exit status:
# non-zero when lintian reports an error, or when the package depends on more than
# ZOLIX_MAX_DEPENDS (20) packages.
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
# The four programs need about ten packages (Qt's libraries, libarchive, the C and C++
# libraries). Many more mean that dependencies were read from the medium runtime, which only
# travels to media and is never run by this PC: a user would install a second set of cups,
# krb5, gnutls and ICU for nothing.
max_depends=${ZOLIX_MAX_DEPENDS:-20}
depends=$(dpkg-deb --field "$deb" Depends)
count=$(printf '%s\n' "$depends" | tr ',' '\n' | grep -c '[^[:space:]]' || true)
echo
echo "Depends: $count packages (at most $max_depends): $depends"
if [ "$count" -gt "$max_depends" ]; then
  echo "error: the package depends on $count packages, more than $max_depends: dependencies of the" \
    "medium runtime must not become the package's (see packaging/Depends.cmake)" >&2
  exit 1
fi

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
