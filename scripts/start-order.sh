#!/usr/bin/env bash
# Writes cmake/start-order.txt, the functions a start of the program runs,
# which the build places at the head of the program's code
# (cmake/LinkLayout.cmake). It starts the built program twice as a guest in
# a temporary profile, the second time under callgrind up to its first
# window, and names every function of the program that ran. Run it again
# when the start has changed much: a stale list leaves new functions at
# their usual place and costs resident pages, never correctness.
# Usage: scripts/start-order.sh [program] [output]
set -euo pipefail
source "$(dirname "$0")/common.sh"

program="$(readlink -f "${1:-$BUILD_DIR/DozudOru/DozudOru}")"
out="${2:-$ROOT/cmake/start-order.txt}"
command -v valgrind >/dev/null || { echo "start-order.sh needs valgrind" >&2; exit 1; }

work="$(mktemp -d)"
# Valgrind reads no zstd-compressed debug sections, and without them it
# names no function: the probe is a copy with them plain, beside the program
# so that it finds the same modules.
probe="$program.start-probe"
trap 'rm -rf "$work" "$probe"' EXIT
objcopy --decompress-debug-sections "$program" "$probe"

QT_QPA_PLATFORM=offscreen sh "$ROOT/testing/run-in-temp-home.sh" sh -c '
  "$1" --guest --quit-after-start >/dev/null 2>&1
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$2" \
    "$1" --guest --quit-after-start >/dev/null 2>&1' sh "$probe" "$work/callgrind.out"
nm --defined-only "$program" > "$work/symbols"

python3 - "$work/callgrind.out" "/$(basename "$probe")" "$work/symbols" > "$out" <<'PY'
import re, sys

profile, program, symbols = sys.argv[1:4]
# Callgrind names each object and function once in full, then by number.
objects, functions = {}, {}
def name(table, text):
    m = re.match(r"\((\d+)\)(?: (.*))?$", text)
    if not m:
        return text
    if m.group(2) is not None:
        table[m.group(1)] = m.group(2)
    return table.get(m.group(1))

ran, seen, current = [], set(), None
for line in open(profile, errors="replace"):
    line = line.rstrip("\n")
    if line.startswith("ob="):
        current = name(objects, line[3:])
    elif line.startswith("cob="):
        name(objects, line[4:])
    elif line.startswith(("fn=", "cfn=")):
        fn = name(functions, line.split("=", 1)[1])
        # Valgrind may leave the program's own object unnamed ("???"); only
        # names the program defines are placed below.
        if line.startswith("fn=") and current and (current.endswith(program) or current == "???") and fn:
            fn = re.sub(r"'\d+$", "", fn)  # a recursion's second level
            if fn not in seen:
                seen.add(fn)
                ran.append(fn)

# A section is named after one of the names at its address (a complete
# constructor's section after the base one's), so every alias goes in.
at, names = {}, {}
for line in open(symbols):
    parts = line.split()
    if len(parts) == 3 and parts[1] in "tTwW":
        address = int(parts[0], 16)
        at.setdefault(parts[2], address)
        names.setdefault(address, []).append(parts[2])
plain = re.compile(r"^[A-Za-z0-9_.$]+$")
placed, done = [], set()
for fn in ran:
    if fn not in at:
        continue
    for alias in [fn] + names.get(at.get(fn), []):
        if alias not in done and plain.match(alias):
            done.add(alias)
            placed.append(alias)

print("\n".join(placed))
PY
echo "$(wc -l < "$out") functions in $out" >&2
