#!/usr/bin/env bash
# Fails when lupdate would change a Linguist file (a text added, changed or dropped in the code
# without its file being brought up to date) or when an Italian entry is unfinished.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ZOLIX_BUILD_DIR:-$here/build}
before=$(mktemp -d)
trap 'rm -rf "$before"' EXIT
cp -a "$here/translations/." "$before/"
cmake --build "$build" --target update_translations >/dev/null
status=0
if ! diff -ru "$before" "$here/translations"; then
    echo "translations/: lupdate changed the files above; commit its output with every text translated" >&2
    status=1
fi
unfinished=$(grep -c 'type="unfinished"' "$here"/translations/*.ts | grep -v ':0$' || true)
if [ -n "$unfinished" ]; then
    echo "translations/: unfinished Italian entries:" >&2
    echo "$unfinished" >&2
    grep -B3 'type="unfinished"' "$here"/translations/*.ts | grep '<source>' | head -50 >&2
    status=1
fi
[ "$status" -eq 0 ] && echo "translations: up to date, every entry finished"
exit "$status"
