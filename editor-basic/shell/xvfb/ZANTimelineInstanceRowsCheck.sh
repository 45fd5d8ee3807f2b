#!/usr/bin/env bash
# The instance rows' mouse and keys in the program started as a program of
# its own on an X display (run under xvfb-run; ctest does), driven only with
# real input through the X server (xdotool):
#   two instances of one definition made from the rows' context menu (New
#   Object, then New Object Copy); a click on the lower row's name selects
#   it, a second click on the name of the only selected instance opens the
#   rename box, typing and Return rename it ("Rename"); the renamed row
#   dragged above the other ("Move Object"); Ctrl+Z puts it back.
# Pictures of each step, among them the timeline after each change, are kept
# in the pictures folder.
#
# Usage: ZANTimelineInstanceRowsCheck.sh <ZANEditor> <ZANScreenShot> <pictures folder>
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 <ZANEditor> <ZANScreenShot> <pictures folder>" >&2
  exit 2
fi
program=$(realpath "$1")
shot=$(realpath "$2")
pictures=$(realpath -m "$3")
name=ZANTimelineInstanceRowsCheck

source "$(dirname "$(realpath "$0")")/../../../tools/testing/OndrelEditorCheck.sh"
check_begin
# The main window stands at 0, 0, 800 by 600 with the timeline's rows at the
# bottom of the scene page, the newest on top; the rows are found on the first
# picture (find_layout).
# Counts in the name area of a row, from 2 pixels below its top (top_row or
# second_row): the selection's navy, and the white of selected text more than
# 46 pixels right of the rows' left edge, which "Ball" never reaches.
navy() {
  "$shot" --count "$pictures/$1.png" $((timeline_left + 16)) "$2" $((timeline_left + 116)) \
    $(($2 + 14)) 000080
}
long_name() {
  "$shot" --count "$pictures/$1.png" $((timeline_left + 46)) "$2" $((timeline_left + 114)) \
    $(($2 + 14)) FFFFFF
}
# Fails unless the named picture shows the selection in that row only.
selected_row() {
  local picture=$1 row=$2 other=$3 what=$4
  [ "$(navy "$picture" "$row")" -gt 300 ] && [ "$(navy "$picture" "$other")" -lt 20 ] ||
    fail "$what (navy $(navy "$picture" "$row") / $(navy "$picture" "$other"))"
}
# The left button pressed at one point, moved there in four steps, released.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  local step
  for step in 1 2 3 4; do
    xdotool mousemove $(($1 + ($3 - $1) * step / 4)) $(($2 + ($4 - $2) * step / 4))
    sleep 0.05
  done
  xdotool mouseup 1
}

start_editor "$scratch/work"
wait_editor_started 00-started
picture 01-scene-page
find_layout 01-scene-page
# A point of the names' column on the second row.
rows_x=$((timeline_left + 56))
second_row_y=$(row_y 2)
top_row=$((ruler_top + row_pitch + 2))
second_row=$((top_row + row_pitch))

# Two instances of one Graduated Fill definition, chosen in the menus by
# their access keys: N (New Object) and G (Graduated Fill); W (New Object
# Copy), G (the type's sub-menu) and G (the one definition, Graduated Fill 1).
xdotool mousemove $rows_x $second_row_y click 3
changed 01-scene-page 02-context-menu || abort "a right click on the rows opened no menu"
key n
changed 02-context-menu 03-new-object-menu || abort "N opened no New Object sub-menu"
key g
changed 03-new-object-menu 04-new-object || abort "G in New Object changed nothing"
xdotool mousemove $rows_x $second_row_y click 3
changed 04-new-object 05-context-menu || abort "a second right click opened no menu"
key w
changed 05-context-menu 06-new-object-copy-menu || abort "W opened no New Object Copy sub-menu"
key g
sleep 0.3
key g
changed 06-new-object-copy-menu 07-two-rows || abort "choosing Graduated Fill 1 changed nothing"

# Press selects the lower row; a second click on its name, well apart from
# the first so that it is no double click, opens the rename box.
click $rows_x $second_row_y
changed 07-two-rows 08-selected || fail "a click on the lower row's name changed nothing"
selected_row 08-selected "$second_row" "$top_row" "the press did not select the lower row alone"
[ "$(long_name 08-selected "$second_row")" -gt 10 ] || fail "the lower row shows no long name before the rename"
sleep 0.8
click $rows_x $second_row_y
changed 08-selected 09-rename-box || abort "a click on the only selected name opened no rename box"
key ctrl+a
xdotool type --delay 20 "Ball"
key Return
changed 09-rename-box 10-renamed || abort "typing a name and Return changed nothing"
selected_row 10-renamed "$second_row" "$top_row" "the renamed row is not the selected lower row"
[ "$(long_name 10-renamed "$second_row")" -eq 0 ] || fail "the lower row still shows a long name after the rename"

# The renamed row dragged to the boundary above the top row (the nearest
# boundary to the pointer is the drop), then Ctrl+Z.
drag $rows_x $second_row_y $rows_x $((top_row + 1))
changed 10-renamed 11-moved || fail "dragging the lower row to the top changed nothing"
selected_row 11-moved "$top_row" "$second_row" "the dragged row is not on top"
[ "$(long_name 11-moved "$top_row")" -eq 0 ] || fail "the top row does not show the renamed instance"
key ctrl+z
changed 11-moved 12-undone || fail "Ctrl+Z after the move changed nothing"
selected_row 12-undone "$second_row" "$top_row" "Ctrl+Z did not put the row back below"

finish
