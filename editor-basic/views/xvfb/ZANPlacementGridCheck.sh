#!/usr/bin/env bash
# The timeline's placement grid in the program started as a program of its
# own on an X display (run under xvfb-run; ctest does), driven only with real
# input through the X server (xdotool):
#   an instance made from the rows' context menu (New Object > Graduated
#   Fill) stands with its key frame at frame 0; the key frame dragged to
#   frame 4 is one step Ctrl+Z takes back; a drag Escape cancels leaves it
#   where it was; the timeline's end dragged out is one step again; a right
#   click opens the grid's context menu.
# Pictures of each step are kept in the pictures folder, the pixel checks
# read them.
#
# Usage: ZANPlacementGridCheck.sh <ZANEditor> <ZANScreenShot> <pictures folder>
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 <ZANEditor> <ZANScreenShot> <pictures folder>" >&2
  exit 2
fi
program=$(realpath "$1")
shot=$(realpath "$2")
pictures=$(realpath -m "$3")
name=ZANPlacementGridCheck

source "$(dirname "$(realpath "$0")")/../../../tools/testing/OndrelEditorCheck.sh"
check_begin
# The main window stands at 0, 0, 800 by 600; the grid's frame 0 begins at
# x 161, 10 pixels a frame, and the single instance's row spans y 524 to 541.
grid_x=161
row_y=532
frame_x() { echo $((grid_x + $1 * 10 + 4)); }
hover() {
  while [ $# -ge 2 ]; do
    xdotool mousemove "$1" "$2"
    sleep 0.3
    shift 2
  done
}
# Pixels of a colour in a frame's cell of the row.
cell_count() {
  local x=$((grid_x + $2 * 10))
  "$shot" --count "$pictures/$1.png" $((x + 1)) 526 $((x + 8)) 539 "$3"
}
drag() {
  xdotool mousemove "$1" $row_y mousedown 1
  xdotool mousemove $((($1 + $2) / 2)) $((row_y + 2))
  sleep 0.2
  xdotool mousemove "$2" $row_y
  sleep 0.2
}

start_editor "$scratch/work"
wait_editor_started 00-started
picture 01-scene-page
xdotool mousemove 60 552 click 3
changed 01-scene-page 02-context-menu || abort "a right click on the rows opened no menu"
hover 117 634 180 634 230 637 262 688
changed 02-context-menu 03-new-object-menu || abort "New Object opened no sub-menu"
click 262 688
changed 03-new-object-menu 04-instance || abort "choosing Graduated Fill changed nothing"
# The key frame's pixels in a frame's cell: its fill, plain or selected.
key_at() {
  echo $(($(cell_count "$1" "$2" F1CA43) + $(cell_count "$1" "$2" FDF5C1)))
}
expect_key() {
  local picture=$1 frame=$2 what=$3 n
  n=$(key_at "$picture" "$frame")
  [ "$n" -gt 10 ] || fail "$what: no key frame at frame $frame in $picture ($n pixels)"
}
expect_no_key() {
  local picture=$1 frame=$2 what=$3 n
  n=$(key_at "$picture" "$frame")
  [ "$n" -eq 0 ] || fail "$what: a key frame at frame $frame in $picture ($n pixels)"
}
expect_key 04-instance 0 "the new instance"

# The key frame dragged from frame 0 to frame 4, then taken back.
drag "$(frame_x 0)" "$(frame_x 4)"
xdotool mouseup 1
changed 04-instance 05-moved || fail "dragging the key frame changed nothing"
expect_key 05-moved 4 "the drag"
expect_no_key 05-moved 0 "the drag"
key ctrl+z
changed 05-moved 06-move-undone || fail "Ctrl+Z after the move changed nothing"
expect_key 06-move-undone 0 "Ctrl+Z"
expect_no_key 06-move-undone 4 "Ctrl+Z"

# Escape while the button is held: the key frame goes back to frame 0 and
# stays there when the button comes up. (No --clearmodifiers: it would lift
# the button first.)
drag "$(frame_x 0)" "$(frame_x 6)"
picture 07-dragging
expect_key 07-dragging 6 "the drag under way"
xdotool key Escape
changed 07-dragging 08-escaped || fail "Escape changed nothing during the drag"
xdotool mouseup 1
picture 09-released
for shot_name in 08-escaped 09-released; do
  expect_key $shot_name 0 "Escape"
  expect_no_key $shot_name 6 "Escape"
done

# The timeline's end (its last two pixel columns) dragged out to 10 frames:
# the key frame's span reaches frame 9; Ctrl+Z takes it back to one frame.
span_at() { cell_count "$1" "$2" 96A7AD; }
drag $((grid_x + 9)) "$(frame_x 9)"
xdotool mouseup 1
changed 09-released 10-longer || fail "dragging the timeline's end changed nothing"
[ "$(span_at 10-longer 8)" -gt 10 ] || fail "the timeline did not reach frame 9"
expect_key 10-longer 0 "the timeline's end"
key ctrl+z
changed 10-longer 11-end-undone || fail "Ctrl+Z after the end's drag changed nothing"
[ "$(span_at 11-end-undone 8)" -eq 0 ] || fail "Ctrl+Z left the longer timeline"

# A right click opens the grid's menu; Escape closes it.
xdotool mousemove "$(frame_x 0)" $row_y click 3
changed 11-end-undone 15-context-menu || fail "a right click on the grid opened no menu"
key Escape
changed 15-context-menu 16-menu-closed || fail "Escape did not close the menu"

finish
