#!/usr/bin/env bash
# The actions plug-in as a user meets it, on an X display (run under
# xvfb-run; ctest does), the program started as a program of its own and
# driven only with real input through the X server (xdotool):
#   a double click on the first frame of the ruler opens the Actions window;
#   Stop and Go to Frame are added from its palette by double clicks; the Go
#   to Frame page is edited (Frame By Index, frame 1 typed, Stop); Ctrl+Z takes
#   the last edit back alone; the project saved with Ctrl+S holds the two
#   actions, the jump by index and playing again.
# Pictures of each step are kept in the pictures folder.
#
# Usage: ZANBasicActionsCheck.sh <ZANEditor> <ZANScreenShot> <ZANActionsCheckProject> <pictures folder>
set -uo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 <ZANEditor> <ZANScreenShot> <ZANActionsCheckProject> <pictures folder>" >&2
  exit 2
fi
program=$(realpath "$1")
shot=$(realpath "$2")
reader=$(realpath "$3")
pictures=$(realpath -m "$4")
name=ZANBasicActionsCheck

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
check_begin

# The main window stands at 0, 0, 800 by 600, the ruler's first frame at
# (166, 512).
start_editor "$scratch/work"
wait_editor_started 01-started
picture 02-main-window
xdotool mousemove 166 512 click --repeat 2 --delay 80 1
wait_windows "Actions" 1 10000 || abort "a double click on the ruler opened no Actions window"
actions=$(newest_window "Actions")
picture 03-actions
# Places in the Actions window from its top left corner, its caption
# included: the palette's rows 26 pixels apart, the tabs, the page's type
# list, its fifth entry, the frame box and the Stop choice.
eval "$(xdotool getwindowgeometry --shell "$actions")"
at() { echo $((X + $1)) $((Y + $2)); }
row() { at 220 $((99 + 26 * $1)); }
double() { xdotool mousemove $1 $2 click --repeat 2 --delay 80 1; }

# Stop, the sixth type, then Go to Frame, the first, from the palette.
double $(row 5)
changed 03-actions 04-stop-added || abort "a double click on Stop in the palette changed nothing"
click $(at 196 65)
changed 04-stop-added 05-palette || fail "a click on the Actions tab changed nothing"
double $(row 0)
changed 05-palette 06-go-to-frame-added || abort "a double click on Go to Frame changed nothing"

# The page: "Frame By Index" from the list, 1 typed as the frame (which the
# box showed already), then "Stop".
click $(at 370 106)
changed 06-go-to-frame-added 07-type-list || abort "a click on the page's list opened nothing"
click $(at 315 176)
changed 07-type-list 08-by-index || abort "choosing Frame By Index changed nothing"
click $(at 298 164)
key End BackSpace BackSpace BackSpace
xdotool type --delay 20 1
click $(at 209 268)
changed 08-by-index 09-stop-chosen || abort "a click on Stop changed nothing"

# Ctrl+Z: only the last edit goes back (Play chosen again).
key ctrl+z
changed 09-stop-chosen 10-undone || fail "Ctrl+Z changed nothing"

# Saved from the main window: the project holds what the screen shows.
project=$scratch/work/actions.zan
click 400 300
key ctrl+s
wait_windows "Save Document" 1 10000 || abort "Ctrl+S showed no save dialog"
picture 11-save-dialog
xdotool type --delay 5 "$project"
key Return
wait_windows "Save Document" 0 10000 at-most || abort "the save dialog stayed open"
deadline=$(($(now_ms) + 10000))
while [ ! -s "$project" ] && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.05; done
[ -s "$project" ] || abort "$project was not saved"
saved=$("$reader" "$project" 2>&1)
expected=$'Go to <no scene> frame 1 (play)\nStop'
note "the saved frame's actions: ${saved//$'\n'/ | }"
[ "$saved" = "$expected" ] || fail "the saved actions are '${saved//$'\n'/ | }', not '${expected//$'\n'/ | }'"

finish
