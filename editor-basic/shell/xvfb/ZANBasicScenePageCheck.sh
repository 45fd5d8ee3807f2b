#!/usr/bin/env bash
# The scene page as a user meets it, on an X display (run under xvfb-run;
# ctest does), the program started as a program of its own with a project of
# two scenes, the first of 30 frames, and driven only with real input through
# the X server (xdotool):
#   frames chosen on the ruler by click, Shift+click and drag; the divider
#   between the stage and the timeline dragged up; the "Definitions" tab
#   chosen and a scene's tab again; the first scene renamed by a double click
#   on its tab and typing; the second scene's tab dragged before the first.
# The project saved with Ctrl+S holds the new name and the new order. Pictures
# of each step, among them the scene page and the "Definitions" page, are
# kept in the pictures folder.
#
# Usage: ZANBasicScenePageCheck.sh <ZANEditor> <ZANScreenShot> <ZANScenePageProject>
#        <pictures folder>
set -uo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 <ZANEditor> <ZANScreenShot> <ZANScenePageProject> <pictures folder>" >&2
  exit 2
fi
program=$(realpath "$1")
shot=$(realpath "$2")
maker=$(realpath "$3")
pictures=$(realpath -m "$4")
name=ZANBasicScenePageCheck

source "$(dirname "$(realpath "$0")")/../../../tools/testing/OndrelEditorCheck.sh"
check_begin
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
# The ruler's frames are found on the first picture (find_layout): the middle
# of frame n's cell, from 0, and the ruler's row.
frame_x() { echo $(($(frame_end_x "$1") + frame_width / 2)); }
# The tabs stand in a row right above the page, their faces the runs of the
# face colour between their edges along a row just above the line under them
# (below their labels); their middle row is the middle of the rows an edge
# between two tabs takes. Sets tabs_x, the tabs' middles from the left,
# tabs_left, the first tab's left edge, and tab_y from the named picture.
find_tabs() {
  local file=$pictures/$1.png edge faces
  faces=$("$shot" --columns "$file" $((main_x + shift_x)) $((page_top - 4)) "$page_right" $((page_top - 3)) \
    C0C0C0 | awk 'NR > 1 && $1 - e > 20 { print e, $1 } { e = $2 }')
  tabs_x=($(awk '{ print int(($1 + $2) / 2) }' <<<"$faces"))
  tabs_left=$(head -1 <<<"$faces" | cut -d' ' -f1)
  [ "${#tabs_x[@]}" -ge 3 ] || abort "the page shows ${#tabs_x[@]} tabs above it, not 3 (see $1.png)"
  edge=$("$shot" --columns "$file" "${tabs_x[0]}" $((page_top - 4)) "${tabs_x[1]}" $((page_top - 3)) \
    C0C0C0 | head -1 | cut -d' ' -f1)
  tab_y=$("$shot" --rows "$file" "$edge" $((page_top - 40)) $((edge + 1)) $((page_top - 1)) C0C0C0 |
    awk 'END { print int(($1 + $2) / 2) }')
  note "the tabs stand at x ${tabs_x[*]}, y $tab_y"
}
# Highlight (navy) pixels in a frame's cell of the ruler, whose top is at y.
current_cell() {
  local x
  x=$(frame_end_x "$2")
  "$shot" --count "$pictures/$1.png" $((x + 1)) "$3" $((x + frame_width)) $(($3 + 10)) 000080
}
# Navy in the ruler's tick band under a frame (the selected range).
in_range() {
  local x
  x=$(frame_end_x "$2")
  "$shot" --count "$pictures/$1.png" $((x + 2)) $(($3 + 14)) $((x + frame_width)) $(($3 + 17)) 000080
}

project=$scratch/work/page.zan
"$maker" "$project" || abort "the project could not be written"

start_editor "$scratch/work" "$project"
wait_editor_started 00-started
note "the scene page is shown"
picture 01-scene-page
find_layout 01-scene-page
find_tabs 01-scene-page
# The divider between the page and the timeline, six rows high, starts at the
# first row below the page's scroll bar that is all of the face colour across
# the page's width (the timeline's toolbar below it shows its buttons).
divider_y=$("$shot" --rows "$pictures/01-scene-page.png" "$timeline_left" "$page_bottom" "$page_right" \
  "$ruler_top" C0C0C0 | awk '{ print $2 + 3; exit }')
middle=$(((timeline_left + page_right) / 2))
[ -n "$divider_y" ] || abort "no divider between the page and the timeline on 01-scene-page.png"
# The ruler's top, and where the divider dragged 100 pixels up takes it.
top=$ruler_top
raised=$((ruler_top - 100))
[ "$(current_cell 01-scene-page 0 "$top")" -gt 50 ] || fail "the scene page shows no ruler with frame 1 current"

# A click on frame 6, then Shift+click on frame 10: the range 6..10, 10 current.
click "$(frame_x 5)" $ruler_y
changed 01-scene-page 02-frame-clicked || fail "a click on the ruler changed nothing"
[ "$(current_cell 02-frame-clicked 5 "$top")" -gt 50 ] || fail "a click on frame 6 did not make it current"
[ "$(current_cell 02-frame-clicked 0 "$top")" -lt 20 ] || fail "frame 1 stayed current after a click on frame 6"
xdotool mousemove "$(frame_x 9)" $ruler_y keydown shift click 1 keyup shift
changed 02-frame-clicked 03-shift-clicked || fail "a Shift+click on the ruler changed nothing"
[ "$(current_cell 03-shift-clicked 9 "$top")" -gt 50 ] || fail "Shift+click did not make frame 10 current"
[ "$(in_range 03-shift-clicked 7 "$top")" -gt 5 ] || fail "Shift+click did not select the frames between"

# A plain drag from frame 4 to frame 8 leaves frame 8 alone.
drag "$(frame_x 3)" $ruler_y "$(frame_x 7)" $ruler_y
changed 03-shift-clicked 04-dragged || fail "a drag on the ruler changed nothing"
[ "$(current_cell 04-dragged 7 "$top")" -gt 50 ] || fail "the drag did not end on frame 8"
[ "$(in_range 04-dragged 5 "$top")" -lt 3 ] || fail "the drag left a range selected"

# The divider dragged 100 pixels up: the ruler follows it.
drag "$middle" "$divider_y" "$middle" $((divider_y - 100))
changed 04-dragged 05-divider-dragged || fail "dragging the divider changed nothing"
[ "$(current_cell 05-divider-dragged 7 "$raised")" -gt 50 ] || fail "the timeline did not grow to 200 pixels"

# "Definitions" shows the definitions' page, a scene's tab its timeline again.
click "${tabs_x[2]}" "$tab_y"
changed 05-divider-dragged 06-definitions || fail "a click on Definitions changed nothing"
[ "$(current_cell 06-definitions 7 "$raised")" -lt 20 ] || fail "the Definitions page still shows the ruler"
click "${tabs_x[0]}" "$tab_y"
changed 06-definitions 07-scene-again || fail "a click on the scene's tab changed nothing"
[ "$(current_cell 07-scene-again 7 "$raised")" -gt 50 ] || fail "the scene's tab did not bring its timeline back"

# A double click on the scene's tab and typing rename the scene.
xdotool mousemove "${tabs_x[0]}" "$tab_y" click --repeat 2 --delay 80 1
sleep 0.3
xdotool type --delay 20 "Intro"
key Return
changed 07-scene-again 08-renamed || fail "renaming on the tab changed nothing"

# The second scene's tab dragged before the first.
drag "${tabs_x[1]}" "$tab_y" $((tabs_left + 2)) "$tab_y"
changed 08-renamed 09-reordered || fail "dragging the tab changed nothing"

note "saving"
key ctrl+s
deadline=$(($(now_ms) + 10000))
before=$(stat -c %Y "$project")
while [ "$(now_ms)" -lt "$deadline" ]; do
  grep -aq "Intro" "$project" && break
  sleep 0.05
done
grep -aq "Intro" "$project" || fail "the saved project has no scene \"Intro\": the rename did not reach it"
intro=$(grep -abo "Intro" "$project" | head -1 | cut -d: -f1)
second=$(grep -abo "Scene 2" "$project" | head -1 | cut -d: -f1)
[ -n "$intro" ] && [ -n "$second" ] && [ "$second" -lt "$intro" ] ||
  fail "the saved project does not have Scene 2 before Intro: the tab drag did not reorder ($before)"

finish
