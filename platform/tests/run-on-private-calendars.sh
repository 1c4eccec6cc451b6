#!/bin/sh
# Runs a test program against a calendar service of its own: a private
# session bus, on which the calendar store's services start by activation,
# and a temporary home for their data. Where a tool is missing the program
# runs as it is, and its calendar tests skip themselves.
set -u
for tool in dbus-run-session; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        exec "$@"
    fi
done
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" GSETTINGS_BACKEND=memory ZAZOR_PRIVATE_CALENDARS=1 \
    dbus-run-session -- "$@"
