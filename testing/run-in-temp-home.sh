#!/bin/sh
# Runs a program of the build (the application, the widget host, a test
# program that starts them) in a profile of its own: a temporary home with
# its own configuration, data, cache, state and runtime folders, and a
# session bus address that leads nowhere (no bus is found or launched), so
# that it never reads or writes the user's settings, database, keyring or
# running program. The folder goes with the run.
set -u
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/state" "$home/runtime"
chmod 700 "$home/runtime"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" \
DBUS_SESSION_BUS_ADDRESS="unix:path=$home/runtime/no-bus" ZAZOR_TEMP_HOME=1 "$@"
