#!/bin/sh
# Installs the build's programs and modules into a temporary folder and
# checks that each module lands where the programs look for it.
# Usage: check-install.sh <build folder> <programs' folder> <modules' folder, from the programs' folder>
set -eu
build="$1"
bin="$2"
from_program="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --component application --prefix "$prefix" > /dev/null
for program in DozudOru DozudOruWidgetHost; do
  [ -x "$prefix/$bin/$program" ] || { echo "missing program $bin/$program"; exit 1; }
done
for module in "$build"/modules/*.so "$build"/DozudOruWidgets/libDozudOruWidgets.so; do
  name="$(basename "$module")"
  [ -f "$prefix/$bin/$from_program/$name" ] || { echo "module $name is not where the programs look"; exit 1; }
done
echo "installed as the programs look for it"
