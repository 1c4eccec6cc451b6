#!/bin/sh
# The pixel world starts switched on in a new profile, and a choice the user
# stored stays through the next start.
set -eu
program="$1"
"$program" --guest --quit-after-start >/dev/null 2>&1
stored=$(grep -rl "^world.pixel.enabled=" "$XDG_CONFIG_HOME" | head -n 1)
test -n "$stored"
grep -qx "world.pixel.enabled=true" "$stored"
sed -i "s/^world.pixel.enabled=true$/world.pixel.enabled=false/" "$stored"
"$program" --guest --quit-after-start >/dev/null 2>&1
grep -qx "world.pixel.enabled=false" "$stored"
