#!/bin/sh
# A start over a store that is damaged on the disk says so, as its window
# does, and ends with the code the help gives a file that could not be read
# or written; a start over a sound one says nothing and ends with 0.
set -eu
program="$1"
"$program" --guest --quit-after-start >/dev/null 2>&1
store=$(find "$XDG_DATA_HOME" -name 'zazor-*.sqlite' | head -n 1)
test -n "$store"
# The schema's page, past the file's header, written over.
dd if=/dev/urandom of="$store" bs=1 seek=100 count=4000 conv=notrunc 2>/dev/null
set +e
"$program" --guest --quit-after-start >"$HOME/out" 2>"$HOME/err"
code=$?
set -e
test "$code" -eq 1
grep -qF "$store" "$HOME/err"
test ! -s "$HOME/out"
