#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and returns its exit code.
# Xvfb chooses a free display number itself and holds it with its lock file
# (-displayfd), so checks started at the same moment each get their own display
# and never fight over one, as two "xvfb-run -a" started together do.
# The screen is 1024 x 768 at 24 bits unless ONDREL_XVFB_SCREEN says otherwise.
set -u
if [ $# -eq 0 ]; then
  echo "usage: $0 <command> [<argument>...]" >&2
  exit 2
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-xvfb.XXXXXX") || exit 1
mkfifo "$folder/display" || exit 1
Xvfb -displayfd 3 -screen 0 "${ONDREL_XVFB_SCREEN:-1024x768x24}" -nolisten tcp \
  3>"$folder/display" >"$folder/server.log" 2>&1 &
server=$!
finish() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$folder"
}
trap finish EXIT
trap 'exit 130' INT TERM
number=
read -r -t 60 number <"$folder/display"
if [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
export DISPLAY=":$number"
"$@"
