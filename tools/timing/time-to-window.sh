#!/usr/bin/env bash
# Prints the seconds from starting a command to its main window shown on the
# display, then closes the command. Run by hand on a display (or under
# xvfb-run -a), e.g. how long a start through run.sh takes:
#   xvfb-run -a tools/timing/time-to-window.sh ./run.sh
# The window is found by its title (ONDREL_WINDOW_TITLE, default "Ondrel 2", the
# shipped program's; "ZAN Editor" for the basic editor alone).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [arguments...]" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "$0: xdotool is not installed" >&2; exit 1; }
title=${ONDREL_WINDOW_TITLE:-Ondrel 2}

start=$(date +%s.%N)
"$@" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
if ! timeout 300 xdotool search --sync --onlyvisible --name "(^| - )$title\$" >/dev/null; then
  echo "$0: no window \"$title\" within 300 s" >&2
  exit 1
fi
end=$(date +%s.%N)
awk -v start="$start" -v end="$end" -v title="$title" \
  'BEGIN { printf "%.2f s to the window \"%s\"\n", end - start, title }'
