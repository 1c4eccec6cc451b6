#!/bin/sh
# The pixel world is switched on at every start: in a new profile, and
# after a screen stored it off during the run before.
set -eu
program="$1"
"$program" --guest --quit-after-start >/dev/null 2>&1
stored=$(grep -rl "^world.pixel.enabled=" "$XDG_CONFIG_HOME" | head -n 1)
test -n "$stored"
grep -qx "world.pixel.enabled=true" "$stored"
sed -i "s/^world.pixel.enabled=true$/world.pixel.enabled=false/" "$stored"
grep -qx "world.pixel.enabled=false" "$stored"
"$program" --guest --quit-after-start >/dev/null 2>&1
grep -qx "world.pixel.enabled=true" "$stored"
