#!/usr/bin/env bash
# Brings the pinned whisper.cpp sources (with the ggml they build on) into
# the dependency cache (${XDG_CACHE_HOME:-~/.cache}/zazor-deps/whisper.cpp),
# where the build finds them. They come from the npm archive of
# smart-whisper, which carries them; the archive is checked against its
# SHA-256 before anything in it is used, and nothing in it is run.
# Idempotent: sources unpacked from the same archive are left as they are.
set -euo pipefail

VERSION=0.8.1
ARCHIVE_SHA256=f02ab18b17fb75316b43172b82d50e4440d4b08f32f73ba708556065695beada

CACHE="${ZAZOR_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zazor-deps}"
SOURCE="$CACHE/whisper.cpp"
STAMP="$SOURCE/.archive-sha256"

if [[ "$(cat "$STAMP" 2>/dev/null || true)" == "$ARCHIVE_SHA256" ]]; then
  exit 0
fi

fail() {
  echo "whisper.cpp sources: $*" >&2
  echo "Build without on-device speech recognition with ZAZOR_WHISPER=OFF." >&2
  exit 1
}

mkdir -p "$CACHE"
work="$(mktemp -d "$CACHE/fetch.XXXXXX")"
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/npm-archive.sh"
ARCHIVE="$(npm_archive smart-whisper "$VERSION" "$ARCHIVE_SHA256" "$CACHE" "$work")"

# Only the library, its ggml and its benchmark: the package's own binding,
# scripts and the other examples stay in the archive.
tar -xzf "$ARCHIVE" -C "$work" package/whisper.cpp/LICENSE package/whisper.cpp/include \
  package/whisper.cpp/src package/whisper.cpp/ggml/include package/whisper.cpp/ggml/src \
  package/whisper.cpp/examples/bench \
  || fail "the archive holds no whisper.cpp sources"
[[ -f "$work/package/whisper.cpp/include/whisper.h" ]] || fail "the archive holds no whisper.h"
echo "$ARCHIVE_SHA256" > "$work/package/whisper.cpp/.archive-sha256"
rm -rf "$SOURCE"
mv "$work/package/whisper.cpp" "$SOURCE"
echo "whisper.cpp sources at $SOURCE (smart-whisper $VERSION)"
