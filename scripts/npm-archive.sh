# Sourced by the fetch scripts: brings a pinned npm archive into the
# dependency cache and proves it by its SHA-256 before anything in it is
# used. npm_archive <package> <version> <sha256> <cache folder> <work folder>
# answers the archive's path; the caller's fail function reports a failure.
npm_archive() {
  local package=$1 version=$2 sha256=$3 cache=$4 work=$5
  local archive="$cache/$package-$version.tgz"
  verified() { [[ -f "$1" ]] && echo "$sha256  $1" | sha256sum --check --status; }
  if ! verified "$archive"; then
    echo "Fetching $package $version" >&2
    command -v npm >/dev/null || fail "npm is not installed"
    for attempt in 1 2 3; do
      if (cd "$work" && npm pack --silent "$package@$version" >/dev/null); then
        break
      fi
      [[ $attempt == 3 ]] && fail "npm pack $package@$version failed"
      sleep $((attempt * 5))
    done
    verified "$work/$package-$version.tgz" || fail "the archive's SHA-256 is not $sha256"
    mv "$work/$package-$version.tgz" "$archive"
  fi
  echo "$archive"
}
