#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup-debian.sh"
# The Windows programs, tested under Wine, need the Windows SDK: built once, for over an hour, by
# scripts/windows-sdk.sh, which CI does not run.
if bash "$here/scripts/windows-sdk.sh" --check; then
  bash "$here/scripts/build-windows.sh"
else
  echo "Windows programs under Wine: skipped, there is no Windows SDK here (build it once with: bash scripts/windows-sdk.sh)"
fi
# Warnings are errors here, so that none slips in.
ZOLIX_CMAKE_ARGS="-DZOLIX_WERROR=ON ${ZOLIX_CMAKE_ARGS:-}" bash "$here/scripts/build.sh"
bash "$here/scripts/check-translations.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${ZOLIX_BUILD_DIR:-$here/build}" --output-on-failure -j "$(nproc)"
