#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and returns its exit code.
# The display number is drawn at random from 1000..31999, far from the low
# numbers that desktops, "xvfb-run -a" and other machines' servers sharing
# this one's sockets use; Xvfb holds it with its lock file and its sockets,
# and refuses a number in use, when another is drawn. The server says on
# -displayfd when it accepts connections, so the command starts then.
# Checks started at the same moment each get their own display.
# The screen is 1024 x 768 at 24 bits unless ONDREL_XVFB_SCREEN says otherwise.
# The server is not reset when its last client leaves (-noreset): a check's
# programs come and go one after the other (xdotool, the screenshot tool, the
# editor), and a client that connected while the server was resetting was
# now and then refused, more often on a busy machine.
# When the command fails and the server has ended meanwhile, that is said,
# with the server's last words.
set -u
if [ $# -eq 0 ]; then
  echo "usage: $0 <command> [<argument>...]" >&2
  exit 2
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/ondrel-xvfb.XXXXXX") || exit 1
server=
finish() {
  [ -z "$server" ] || kill "$server" 2>/dev/null
  [ -z "$server" ] || wait "$server" 2>/dev/null
  rm -rf "$folder"
}
trap finish EXIT
trap 'exit 130' INT TERM

number=
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  candidate=$((1000 + (RANDOM * 32768 + RANDOM) % 31000))
  rm -f "$folder/display"
  mkfifo "$folder/display" || exit 1
  Xvfb ":$candidate" -displayfd 3 -screen 0 "${ONDREL_XVFB_SCREEN:-1024x768x24}" \
    -nolisten tcp -noreset 3>"$folder/display" >"$folder/server.log" 2>&1 &
  server=$!
  # The number comes when the server listens; nothing comes (end of file)
  # when it gave up, the number being in use.
  read -r -t 60 number <"$folder/display"
  if [ "$number" = "$candidate" ]; then
    break
  fi
  number=
  if kill -0 "$server" 2>/dev/null; then
    # Neither ready nor ended within a minute.
    break
  fi
  wait "$server" 2>/dev/null
  server=
done
if [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
export DISPLAY=":$number"
"$@"
code=$?
if [ "$code" -ne 0 ] && ! kill -0 "$server" 2>/dev/null; then
  echo "the X server of $DISPLAY ended while the command ran; its last lines:" >&2
  tail -n 20 "$folder/server.log" >&2
fi
exit "$code"
