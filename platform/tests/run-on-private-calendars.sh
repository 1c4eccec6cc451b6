#!/bin/sh
# Runs a test program against a calendar service of its own: a private
# session bus, on which the calendar store's services start by activation,
# and a temporary home for their data. With --without-service first, the
# private bus starts no service at all, as on a desktop without the
# calendar store. Where a tool is missing the program runs as it is, and
# its calendar tests skip themselves.
set -u
absent=
if [ "${1:-}" = --without-service ]; then
    absent=1
    shift
fi
for tool in dbus-run-session; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        exec "$@"
    fi
done
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/runtime" "$home/services"
chmod 700 "$home/runtime"
if [ -n "$absent" ]; then
    # The session bus's own rules, with an empty folder of services.
    cat >"$home/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$home/runtime</listen>
  <servicedir>$home/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    set -- --config-file="$home/bus.conf" -- "$@"
    calendars=absent
else
    set -- -- "$@"
    calendars=1
fi
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" GSETTINGS_BACKEND=memory ZAZOR_PRIVATE_CALENDARS="$calendars" \
    dbus-run-session "$@"
