#!/usr/bin/env bash
# The outline the stage draws round the unselected instance under the
# pointer, as a user meets it on an X display (run under xvfb-run; ctest
# does): the whole program started with a movie project on its command line
# and driven only with real input through the X server (xdotool). A rectangle
# is drawn, moved and let go of; the pointer rests on it (its thin outline
# shows) and leaves the stage straight for the window's corner: the outline
# goes. Ctrl+Z takes the move back, and Ctrl+Y does it again, with the pointer
# away: no outline comes with the rectangle, and the stage is as a move of the
# pointer over empty stage leaves it. The same with the pointer resting on the
# stage where the rectangle was: the outline does not follow it.
# The pictures of each step are kept in the pictures folder.
#
# Usage: HLXStageHighlightCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=HLXStageHighlightCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin

# The pointer's resting place, by the main window's lower right corner.
away() { xdotool mousemove "$((width - 10))" "$((height - 10))"; }
# Where the rectangle is looked at: round its place before and after the move.
around() { echo "$(sx 60)" "$(sy 140)" "$(sx 270)" "$(sy 210)"; }
# The pointer over empty stage and back to its resting place: the tool
# finds nothing under it, and the stage shows what it shows then.
over_empty_stage() {
  xdotool mousemove "$(sx 500)" "$(sy 320)"
  sleep 0.3
  xdotool mousemove "$(sx 510)" "$(sy 330)"
  sleep 0.3
  away
}
# The pointer resting on the rectangle at the x given (sx), moved there in
# two steps as a hand moves it.
rest_on() {
  xdotool mousemove "$(sx $(($1 - 10)))" "$(sy 170)"
  sleep 0.3
  xdotool mousemove "$(sx "$1")" "$(sy 175)"
  sleep 0.5
}

start_on_stage
note "a rectangle drawn, moved to the right and let go of"
draw_chosen_rectangle 03
# Pressed away from where the rectangle was clicked to be chosen, so that the
# press is no double click however fast it follows.
drag_through "$(sx 90)" "$(sy 165)" "$(sx 130)" "$(sy 165)" "$(sx 190)" "$(sy 165)"
click "$(sx 500)" "$(sy 320)"
away
picture 04-moved
[ "$(differ 03-rectangle-chosen 04-moved $(around))" -gt 1500 ] ||
  abort "the rectangle did not move where it was dragged (see 04-moved.png)"

note "the pointer on the rectangle, then straight off the stage"
rest_on 210
picture 05-over
[ "$(differ 04-moved 05-over $(around))" -gt 40 ] ||
  abort "the rectangle shows no outline under the pointer (see 05-over.png)"
away
picture 06-left
[ "$(differ 04-moved 06-left $(around))" -lt 5 ] ||
  fail "the outline stayed on the stage after the pointer left it (see 06-left.png)"

note "Ctrl+Z and Ctrl+Y with the pointer away, having left from the rectangle"
rest_on 210
away
key ctrl+z
changed 06-left 07-undone 5000 || fail "Ctrl+Z did not take the move back"
over_empty_stage
picture 07-undone-fresh
[ "$(differ 07-undone 07-undone-fresh $(around))" -lt 5 ] ||
  fail "an outline came back with the rectangle Ctrl+Z moved (see 07-undone.png against 07-undone-fresh.png)"
key ctrl+y
changed 07-undone-fresh 08-redone 5000 || fail "Ctrl+Y did not move the rectangle again"
[ "$(differ 04-moved 08-redone $(around))" -lt 5 ] ||
  fail "the stage after Ctrl+Y is not as the move left it (see 08-redone.png)"

note "Ctrl+Z with the pointer resting where the rectangle is"
rest_on 210
key ctrl+z
sleep 1
picture 09-undone-under-pointer
xdotool mousemove "$(sx 212)" "$(sy 177)"
sleep 0.5
picture 09-undone-moved
[ "$(differ 09-undone-under-pointer 09-undone-moved $(around))" -lt 5 ] ||
  fail "the outline followed the rectangle Ctrl+Z took from under the pointer (see 09-undone-under-pointer.png)"
away
picture 10-end
[ "$(differ 07-undone-fresh 10-end $(around))" -lt 5 ] ||
  fail "the stage is not as the first Ctrl+Z left it (see 10-end.png)"

finish
