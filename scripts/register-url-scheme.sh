#!/usr/bin/env bash
# Registers the program for its URL schemes (sign-in callbacks and deep
# links) in the user's desktop: a .desktop entry pointing at the built
# program. A second start with an address hands it to the running instance.
# Given the widget host as well, it also lists the host among the programs
# and offers it as an autostart entry, switched off until the user turns it
# on in the session's settings (an entry the user already has is kept).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
EXEC="${1:?path of the program}"
HOST="${2:-}"
APPS="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$APPS"
sed "s|@EXEC@|$EXEC|" "$ROOT/packaging/app.zazor.client.desktop.in" > "$APPS/app.zazor.client.desktop"
if [[ -n "$HOST" ]]; then
  sed "s|@EXEC@|$HOST|" "$ROOT/packaging/app.zazor.widgets.desktop.in" > "$APPS/app.zazor.widgets.desktop"
  AUTOSTART="${XDG_CONFIG_HOME:-$HOME/.config}/autostart"
  mkdir -p "$AUTOSTART"
  if [[ ! -e "$AUTOSTART/app.zazor.widgets.desktop" ]]; then
    { sed "s|@EXEC@|$HOST|" "$ROOT/packaging/app.zazor.widgets.desktop.in"
      echo "X-GNOME-Autostart-enabled=false"
      echo "Hidden=true"; } > "$AUTOSTART/app.zazor.widgets.desktop"
  fi
fi
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$APPS" >/dev/null 2>&1 || true
fi
if command -v xdg-mime >/dev/null; then
  xdg-mime default app.zazor.client.desktop x-scheme-handler/zazor x-scheme-handler/zazor-direct >/dev/null 2>&1 || true
fi
