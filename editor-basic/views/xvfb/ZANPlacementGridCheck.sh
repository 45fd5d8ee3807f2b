#!/usr/bin/env bash
# The timeline's placement grid in the program started as a program of its
# own on an X display (run under xvfb-run; ctest does), driven only with real
# input through the X server (xdotool):
#   an instance made from the rows' context menu (New Object > Graduated
#   Fill) stands with its key frame at frame 0; the key frame dragged to
#   frame 4 is one step Ctrl+Z takes back; a drag Escape cancels leaves it
#   where it was; the timeline's end dragged out is one step again; a right
#   click opens the grid's context menu;
#   a tween set from the grid's menu (Set Effect > Tweens > Normal) is dragged
#   by its body and by its grip, each one step Ctrl+Z takes back; a hide
#   frame inserted from the menu; the grid with a key frame, the selected
#   tween and the hide frame checked pixel by pixel; a double click on the
#   tween opens its effect dialog, which Escape closes.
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
# The main window stands at 0, 0, 800 by 600. The grid's frames and its first
# row are found on the first picture (find_layout): grid_x is the first
# column of frame 0's cell, row_top the first row's top; frame_x the middle
# of frame n's cell, from 0.
frame_x() { echo $(($(frame_end_x "$1") + frame_width / 2)); }
# Pixels of a colour in a frame's cell of the row.
cell_count() {
  local x=$((grid_x + $2 * frame_width))
  "$shot" --count "$pictures/$1.png" $((x + 1)) $((row_top + 2)) $((x + frame_width - 2)) \
    $((row_top + row_pitch - 5)) "$3"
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
find_layout 01-scene-page
grid_x=$(($(frame_end_x 0) + 1))
row_top=$((ruler_top + row_pitch))
row_y=$(row_y 1)
# A right click on the empty rows below the first.
xdotool mousemove $((timeline_left + 56)) "$(row_y 2)" click 3
changed 01-scene-page 02-context-menu || abort "a right click on the rows opened no menu"
# New Object > Graduated Fill chosen by the items' own keys, which the menus
# take from their names (an item's first letter that no item above it took):
# n, then g among the object types.
key n
sleep 0.3
changed 02-context-menu 03-new-object-menu || abort "New Object opened no sub-menu"
key Right
sleep 0.3
key g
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
drag "$(frame_end_x 1)" "$(frame_x 9)"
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

# A tween made from the grid's menu: the timeline dragged out again to 9
# frames, frame 5 clicked and Set Effect > Tweens > Normal chosen from the
# menu there; the tween runs from frame 5 to the timeline's end (frame 8).
drag "$(frame_end_x 1)" "$(frame_x 9)"
xdotool mouseup 1
changed 16-menu-closed 20-ten-frames || fail "dragging the timeline's end changed nothing"
click "$(frame_x 5)" $row_y
picture 21-frame-5
xdotool mousemove "$(frame_x 5)" $row_y click 3
changed 21-frame-5 22-menu || abort "a right click on frame 5 opened no menu"
# Set Effect > Tweens > Normal chosen by the items' own keys, which the menu
# takes from their names (an item's first letter that no item above it took,
# else the first free letter of its name: s, w for Tweens after Text and
# Transition, n), so that new effect types and categories move nothing the
# check chooses.
key s
sleep 0.3
changed 22-menu 23-set-effect || abort "Set Effect opened no sub-menu"
key Right
sleep 0.3
key w
sleep 0.3
changed 23-set-effect 24-tweens || abort "Tweens opened no sub-menu"
key Right
sleep 0.3
key n
changed 24-tweens 25-tween || abort "choosing Normal changed nothing"
# The effect's span, plain or selected, in a frame's cell.
effect_at() {
  echo $(($(cell_count "$1" "$2" 8FBAD2) + $(cell_count "$1" "$2" 1A76BB)))
}
expect_effect() {
  local n
  n=$(effect_at "$1" "$2")
  [ "$n" -gt 10 ] || fail "$3: no effect at frame $2 in $1 ($n pixels)"
}
expect_no_effect() {
  local n
  n=$(effect_at "$1" "$2")
  [ "$n" -eq 0 ] || fail "$3: an effect at frame $2 in $1 ($n pixels)"
}
for frame in 6 8; do expect_effect 25-tween $frame "Set Effect"; done
expect_no_effect 25-tween 3 "Set Effect"

# The tween dragged by its body from frame 7 to frame 4: it runs from frame 2
# to frame 5, one step Ctrl+Z takes back and Ctrl+Y does again.
drag "$(frame_x 7)" "$(frame_x 4)"
xdotool mouseup 1
changed 25-tween 26-tween-moved || fail "dragging the tween changed nothing"
for frame in 3 5; do expect_effect 26-tween-moved $frame "the tween's move"; done
for frame in 6 8; do expect_no_effect 26-tween-moved $frame "the tween's move"; done
key ctrl+z
changed 26-tween-moved 27-move-undone || fail "Ctrl+Z after the tween's move changed nothing"
expect_effect 27-move-undone 8 "Ctrl+Z after the tween's move"
expect_no_effect 27-move-undone 3 "Ctrl+Z after the tween's move"
key ctrl+y
changed 27-move-undone 28-move-redone || fail "Ctrl+Y changed nothing"
expect_effect 28-move-redone 5 "Ctrl+Y"
expect_no_effect 28-move-redone 8 "Ctrl+Y"

# Its grip (the last three pixel columns of its span, at frame 5) dragged two
# frames on: it runs to frame 7; Ctrl+Z takes it back to frame 5.
drag "$(frame_end_x 6)" "$(frame_end_x 8)"
xdotool mouseup 1
changed 28-move-redone 29-tween-longer || fail "dragging the tween's grip changed nothing"
for frame in 3 6 7; do expect_effect 29-tween-longer $frame "the tween's grip"; done
expect_no_effect 29-tween-longer 8 "the tween's grip"
key ctrl+z
changed 29-tween-longer 30-resize-undone || fail "Ctrl+Z after the resize changed nothing"
expect_no_effect 30-resize-undone 6 "Ctrl+Z after the resize"
expect_effect 30-resize-undone 5 "Ctrl+Z after the resize"

# A hide frame at frame 7 from the menu there, then the tween clicked: the
# grid shows the key frame, the selected tween, and the hide frame with the
# unplaced colour after it.
xdotool mousemove "$(frame_x 7)" $row_y click 3
changed 30-resize-undone 31-menu || abort "a right click on frame 7 opened no menu"
# Insert Hide Frame by its key: h, the first letter of a word of its name
# that no item above it took.
key h
changed 31-menu 32-hide || fail "Insert Hide Frame changed nothing"
click "$(frame_x 4)" $row_y
changed 32-hide 33-grid || fail "clicking the tween changed nothing"
expect_key 33-grid 0 "the grid"
[ "$(cell_count 33-grid 4 1A76BB)" -gt 10 ] || fail "the clicked tween is not drawn selected"
[ "$(cell_count 33-grid 8 E8E8E8)" -gt 10 ] || fail "no unplaced colour after the hide frame"
expect_no_effect 33-grid 7 "the hide frame"

# A double click on the tween opens the effect dialog; Escape closes it and
# leaves the grid as it was.
dialog_title="Tweens/Normal Effect Properties"
xdotool mousemove "$(frame_x 4)" $row_y click --repeat 2 --delay 80 1
wait_windows "$dialog_title" 1 10000 || fail "a double click on the tween opened no effect dialog"
changed 33-grid 34-effect-dialog 5000 || fail "a double click on the tween showed nothing"
key Escape
wait_windows "$dialog_title" 0 10000 at-most || fail "Escape did not close the effect dialog"
changed 34-effect-dialog 35-dialog-closed 5000 || fail "the screen stayed as it was after Escape"
[ "$(cell_count 35-dialog-closed 4 1A76BB)" -gt 10 ] || fail "the dialog's Escape changed the tween"

finish
