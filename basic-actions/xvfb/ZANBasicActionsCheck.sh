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

# The ruler's first frame is found on a picture of the main window
# (find_layout); in the Actions window the palette's rows (actions_palette_row),
# the tabs and the page's jump list (goto_frame_by_index) on pictures of it,
# and the page's frame box and Stop choice by its keys.
start_editor "$scratch/work"
wait_editor_started 01-started
picture 02-main-window
find_layout 02-main-window
xdotool mousemove $(at "$(frame_x 1)" "$ruler_y") click --repeat 2 --delay 80 1
wait_windows "Actions" 1 10000 || abort "a double click on the ruler opened no Actions window"
actions=$(newest_window "Actions")
picture 03-actions
double() { xdotool mousemove $1 $2 click --repeat 2 --delay 80 1; }
# The palette's nth row (from 1) on a picture.
row() {
  actions_palette_row "$1" "$actions" "$2" || abort "the Actions window shows no palette (see $1.png)"
}
# The tabs stand right of the window's tree (its first white field) and its
# edge, from the tree's top: their labels are the first dark runs there
# wider than the tabs' and the panel's edges, a label's letters joined
# across their gaps, found row by row down from the tree's top. The nth
# tab's label from the left (x y) on a picture.
tab() {
  local tree frame y span
  tree=($(dialog_field "$1" "$actions")) && frame=($(caption_place "$1" "$actions")) ||
    abort "the Actions window shows no tree (see $1.png)"
  for ((y = tree[1]; y < tree[3]; y += 2)); do
    span=$("$shot" --spans "$pictures/$1.png" $((tree[2] + 10)) "$y" "${frame[4]}" $((y + 1)) 000000 4 100 |
      awk '$2 - $1 >= 8' | sed -n "${2}p")
    [ -z "$span" ] || break
  done
  [ -n "$span" ] || abort "the Actions window shows no tab $2 (see $1.png)"
  echo $(((${span% *} + ${span#* }) / 2)) $((y + 3))
}

# Each type shows a picture of its own beside its name, left of where a
# row is clicked (rows in the types' order): Go to Frame's red arrow, Go to
# URL's cyan globe, Play's green triangle, Play Sound's blue waves, Script's
# blue lines, Stop's red square.
icon_has() {
  local at=($(row 03-actions "$1"))
  "$shot" --bounds "$pictures/03-actions.png" $((at[0] - 40)) $((at[1] - 8)) "${at[0]}" $((at[1] + 8)) "$2" \
    >/dev/null || fail "the palette's row $1 shows no $2 in its picture (see 03-actions.png)"
}
icon_has 1 FF0000
icon_has 2 00FFFF
icon_has 3 008000
icon_has 4 0000FF
icon_has 5 0000FF
icon_has 6 FF0000
# Stop shows no green of Play: the pictures are not one.
stop=($(row 03-actions 6))
! "$shot" --bounds "$pictures/03-actions.png" $((stop[0] - 40)) $((stop[1] - 8)) "${stop[0]}" $((stop[1] + 8)) 008000 \
  >/dev/null || fail "Stop's picture holds Play's green (see 03-actions.png)"

# Stop, the sixth type, then Go to Frame, the first, from the palette.
double $(row 03-actions 6)
changed 03-actions 04-stop-added || abort "a double click on Stop in the palette changed nothing"
click $(tab 04-stop-added 1)
changed 04-stop-added 05-palette || fail "a click on the Actions tab changed nothing"
double $(row 05-palette 1)
changed 05-palette 06-go-to-frame-added || abort "a double click on Go to Frame changed nothing"

# The page: "Frame By Index" from the list, 1 typed as the frame (which the
# box showed already), then "Stop": the list keeps the keys, and Tab goes on
# over the scene's list to the frame box (its text chosen whole), then past
# the label's list (unused with a frame by index) to the Play and Stop
# choices (onto the chosen one, Play); Down chooses Stop.
goto_frame_by_index 07-go-to-frame "$actions"
keys Tab Tab
key End BackSpace BackSpace BackSpace
xdotool type --delay 20 1
keys Tab Down
changed 07-go-to-frame-by-index 09-stop-chosen || abort "Tab and Down did not choose Stop"

# Ctrl+Z: only the last edit goes back (Play chosen again).
key ctrl+z
changed 09-stop-chosen 10-undone || fail "Ctrl+Z changed nothing"

# Saved from the main window: the project holds what the screen shows.
project=$scratch/work/actions.zan
click_page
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
