# Shared by the scripts: the repository root, the build folder and the
# configure step. run.sh and test.sh build the same optimised program with
# debug information in the same folder, so that running both builds once.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc)}"

configure() {
  if command -v ccache >/dev/null; then
    ccache --max-size=8G >/dev/null 2>&1 || true
  fi
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DZAZOR_LLAMA="${ZAZOR_LLAMA:-ON}" -DZAZOR_WHISPER="${ZAZOR_WHISPER:-ON}" \
    -DZAZOR_WEBENGINE="${ZAZOR_WEBENGINE:-ON}" "$@" >/dev/null
}
