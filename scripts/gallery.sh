#!/usr/bin/env bash
# Builds the screen gallery and renders every screen with fixture data,
# offscreen, into a folder (default: build/gallery):
#   scripts/gallery.sh [folder] [--only <screen prefix>] [--contrast] [--focus-rings] [--sheets]
# --contrast fails on a text too faint for what is behind it; --focus-rings
# on a control Tab reaches that shows no focus ring; --sheets adds
# one contact sheet per screen (all states, light and dark, three languages)
# in <folder>/sheets.
set -euo pipefail
source "$(dirname "$0")/common.sh"
OUT="${1:-$BUILD_DIR/gallery}"
shift || true

bash "$ROOT/scripts/install-deps.sh"
configure
cmake --build "$BUILD_DIR" -j "$JOBS" --target zazor_gallery
mkdir -p "$OUT"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tools/gallery/zazor_gallery" --out "$OUT" "$@"
echo "gallery: pictures in $OUT"
