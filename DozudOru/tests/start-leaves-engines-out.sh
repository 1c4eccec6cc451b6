#!/bin/sh
# A start of a workspace that exists maps, before its first frame, neither
# the network's secure transport (Qt's TLS backends, OpenSSL) nor the speech
# engine's or the games page's web engine module: the loader's list of the
# libraries it opened, those the program needs and those loaded at run
# time, and the program's first-frame report share one pipe, so that what
# opened before the frame is what comes before the report. A second
# argument names more libraries (an extended regular expression) that may
# not open before the frame.
set -eu
program="$1"
more="${2:-}"
"$program" --guest --quit-after-start >/dev/null 2>&1
opened=$(LD_DEBUG=files ZAZOR_FIRST_FRAME_FD=3 "$program" --guest --quit-after-start 3>&1 2>&1 >/dev/null |
  awk '/first-frame/ { framed = 1; print "first-frame" } !framed && /needed by|dynamically loaded/ { print $2 }')
echo "$opened"
echo "$opened" | grep -qx "first-frame"
! echo "$opened" | grep -E "libqopensslbackend|libqcertonlybackend|libssl|libcrypto|libzazor_whisper|libzazor_games_web|libQt6WebEngine${more:+|$more}"
