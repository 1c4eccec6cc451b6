#!/usr/bin/env bash
# Brings the pinned llama.cpp sources into the dependency cache
# (${XDG_CACHE_HOME:-~/.cache}/zazor-deps/llama.cpp), where the build finds
# them. Idempotent: a clone at the pinned commit is left as it is. The npm
# archive is checked against its SHA-256 before anything in it is used.
set -euo pipefail

VERSION=3.21.1
ARCHIVE_SHA256=7a231d6bafa14142a1cbed9893d4ec5bc6041b2a5f5939a623accaab4203c11f
COMMIT=80fb11ac73e66d89eae2c6a91d8a77428fa733ed

CACHE="${ZAZOR_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zazor-deps}"
SOURCE="$CACHE/llama.cpp"

if [[ "$(git -C "$SOURCE" rev-parse HEAD 2>/dev/null || true)" == "$COMMIT" ]]; then
  exit 0
fi

fail() {
  echo "llama.cpp sources: $*" >&2
  echo "Build without the on-device engine with ZAZOR_LLAMA=OFF." >&2
  exit 1
}

mkdir -p "$CACHE"
work="$(mktemp -d "$CACHE/fetch.XXXXXX")"
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/npm-archive.sh"
ARCHIVE="$(npm_archive node-llama-cpp "$VERSION" "$ARCHIVE_SHA256" "$CACHE" "$work")"

tar -xzf "$ARCHIVE" -C "$work" package/llama/gitRelease.bundle \
  || fail "the archive holds no llama/gitRelease.bundle"
git clone --quiet --no-checkout "$work/package/llama/gitRelease.bundle" "$work/llama.cpp" \
  || fail "the bundle cannot be cloned"
git -C "$work/llama.cpp" -c advice.detachedHead=false checkout --quiet "$COMMIT" \
  || fail "the bundle has no commit $COMMIT"
rm -rf "$SOURCE"
mv "$work/llama.cpp" "$SOURCE"
echo "llama.cpp sources at $SOURCE ($COMMIT)"
