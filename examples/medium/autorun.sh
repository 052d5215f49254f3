#!/bin/sh
# Starts the ZOLIX menu from this medium; desktops offer to run this file when it is mounted.
# Started as "sh autorun.sh", so it needs no execute bit of its own.
cd "$(dirname "$0")/ZOLIX" || exit 1
exec ./ZOLIX "$@"
