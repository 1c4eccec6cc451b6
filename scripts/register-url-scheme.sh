#!/usr/bin/env bash
# Registers the program for its URL schemes (sign-in callbacks and deep
# links) in the user's desktop: a .desktop entry pointing at the built
# program. A second start with an address hands it to the running instance.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
EXEC="${1:?path of the program}"
APPS="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$APPS"
sed "s|@EXEC@|$EXEC|" "$ROOT/packaging/app.zazor.client.desktop.in" > "$APPS/app.zazor.client.desktop"
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$APPS" >/dev/null 2>&1 || true
fi
if command -v xdg-mime >/dev/null; then
  xdg-mime default app.zazor.client.desktop x-scheme-handler/zazor x-scheme-handler/zazor-direct >/dev/null 2>&1 || true
fi
