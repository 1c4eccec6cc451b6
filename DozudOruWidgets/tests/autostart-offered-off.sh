#!/bin/sh
# Installing the desktop entries offers the widget host as an autostart
# entry that is switched off, and keeps an entry the user already changed.
set -eu
root="$1"
bash "$root/scripts/register-url-scheme.sh" /opt/zazor/DozudOru /opt/zazor/DozudOruWidgetHost
entry="$XDG_CONFIG_HOME/autostart/app.zazor.widgets.desktop"
grep -qx "Exec=/opt/zazor/DozudOruWidgetHost" "$entry"
grep -qx "Hidden=true" "$entry"
grep -qx "X-GNOME-Autostart-enabled=false" "$entry"
grep -q "DozudOruWidgetHost" "$XDG_DATA_HOME/applications/app.zazor.widgets.desktop"
echo "Hidden=false" > "$entry"
bash "$root/scripts/register-url-scheme.sh" /opt/zazor/DozudOru /opt/zazor/DozudOruWidgetHost
grep -qx "Hidden=false" "$entry"
