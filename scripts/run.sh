#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
# On a machine without a display: xvfb-run scripts/run.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$ROOT/scripts/install-deps.sh"
configure
cmake --build "$BUILD_DIR" -j "$JOBS" --target DozudOru DozudOruWidgetHost
bash "$ROOT/scripts/register-url-scheme.sh" "$BUILD_DIR/DozudOru/DozudOru" "$BUILD_DIR/DozudOruWidgets/DozudOruWidgetHost" || true
# Without an account the program goes on in the guest workspace.
exec "$BUILD_DIR/DozudOru/DozudOru" --guest "$@"
