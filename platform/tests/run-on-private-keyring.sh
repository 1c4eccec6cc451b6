#!/bin/sh
# Runs a test program against a keyring of its own on a private session bus,
# so that it never touches the user's keyring. Where a tool is missing the
# program runs as it is, and its keyring tests skip themselves.
set -u
for tool in dbus-run-session dbus-send gnome-keyring-daemon secret-tool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        exec "$@"
    fi
done
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
# The keyring stays a child of this shell (no daemon of its own), so that it
# is ended and reaped with the test.
HOME="$home" XDG_RUNTIME_DIR="$home" ZAZOR_PRIVATE_KEYRING=1 dbus-run-session -- sh -c '
    printf test | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
    keyring=$!
    # Until it owns its name, a call would start a second keyring by activation.
    tries=0
    while [ "$tries" -lt 50 ] && ! dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
        sleep 0.1
        tries=$((tries + 1))
    done
    "$@"
    status=$?
    kill "$keyring" 2>/dev/null
    wait "$keyring" 2>/dev/null
    exit "$status"' keyring "$@"
