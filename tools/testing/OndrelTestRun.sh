#!/usr/bin/env bash
# Runs a test program under the sanitizers without symbolizing stacks, and
# again with symbols only when the run failed with a sanitizer's report.
#
# The font configuration library keeps what it loads in memory the leak
# checker cannot see into, so every program that draws text ends with a
# thousand and more leaks that the suppressions let through; matching them
# symbolizes each one, which costs more than many tests themselves. The first
# run's exit code is always the verdict; the second run is there only so that
# a failing test's report names its functions and lines.
set -u
if [ $# -eq 0 ]; then
  echo "usage: $0 <test program> [<argument>...]" >&2
  exit 2
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-test-run.XXXXXX") || exit 2
trap 'rm -rf "$folder"' EXIT
errors=$folder/errors
mkfifo "$folder/stream" || exit 2
tee "$errors" <"$folder/stream" >&2 &
copier=$!
ASAN_OPTIONS="symbolize=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$@" 2>"$folder/stream"
verdict=$?
wait "$copier"
if [ "$verdict" -ne 0 ] &&
  grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$errors"; then
  echo "--- the failing run again, with symbols (its result does not count) ---" >&2
  "$@" 2>&1 | grep -v -F '[  SKIPPED ]' >&2
fi
exit "$verdict"
