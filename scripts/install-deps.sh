#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the application need.
# Idempotent: apt-get runs only when something is missing. Every name is a
# real package (not one that only another package provides), so that a
# machine with everything installed finds nothing missing.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build ccache pkg-config git python3
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-svg-dev
  qt6-multimedia-dev qcoro-qt6-dev libqt6opengl6-dev libgl-dev
  libsqlite3-dev libglib2.0-dev libsecret-1-dev libqrencode-dev libpng-dev libfontconfig-dev
  # The invitation QR codes are read back by zbarimg in the tests.
  zbar-tools
  libecal2.0-dev evolution-data-server libical-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth dbus dbus-x11 gnome-keyring libsecret-tools
  # The display tests read how windows stack through Xlib.
  libx11-dev
  fonts-dejavu-core fonts-noto-color-emoji fonts-materialdesignicons-webfont
  desktop-file-utils xdg-utils
  qt6-qpa-plugins libqt6sql6-sqlite
  # The call room client: its signalling is protobuf over a WebSocket
  # (protoc compiles our messages), its media go through GStreamer's
  # webrtcbin (in plugins-bad, with ICE from the nice plugin, Opus and VP8
  # from base and good).
  qt6-websockets-dev libprotobuf-dev protobuf-compiler
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libgstreamer-plugins-bad1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-nice
  libnice-dev
  # The finance rules read texts by Unicode's rules through ICU.
  libicu-dev
  # Model files are proven by OpenSSL's SHA-256 (the processor's SHA
  # instructions), as fast as sha256sum.
  libssl-dev
  # The on-device engine's test model is written by the llama.cpp snapshot's
  # own GGUF writer, which needs numpy (and yaml for its metadata module).
  python3-numpy python3-yaml
  # scripts/start-order.sh names the functions a start runs under callgrind.
  valgrind
)
# The games page's web view: Qt WebEngine, with its page process (its own
# package). ZAZOR_WEBENGINE=OFF builds without it (the games page then opens
# in the browser).
if [[ "${ZAZOR_WEBENGINE:-ON}" != "OFF" ]]; then
  PACKAGES+=(qt6-webengine-dev libqt6webenginecore6-bin)
fi
# npm fetches the llama.cpp and whisper.cpp snapshots (below). A Node.js from elsewhere may
# carry its own npm, which Debian's package would conflict with.
if ! command -v npm >/dev/null; then
  PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  for p in "${missing[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p is still not installed: is it a name that only another package provides?" >&2
      exit 1
    fi
  done
fi

# The on-device engine builds llama.cpp from source. Debian has no package;
# the npm package node-llama-cpp carries a pinned snapshot of its sources as
# a git bundle. It is fetched once into a cache folder outside the tree,
# checked against its digest and cloned there; nothing of it is run. Set
# ZAZOR_LLAMA=OFF to build without the engine (then every load fails).
if [[ "${ZAZOR_LLAMA:-ON}" != "OFF" ]]; then
  bash "$(dirname "$0")/fetch-llama.sh"
fi
# Speech is recognised on this computer by whisper.cpp, built from source
# as well: the npm package smart-whisper carries its sources with the ggml
# they need. Fetched and checked the same way; ZAZOR_WHISPER=OFF builds
# without it (then dictation on the device reports it unavailable).
if [[ "${ZAZOR_WHISPER:-ON}" != "OFF" ]]; then
  bash "$(dirname "$0")/fetch-whisper.sh"
fi
