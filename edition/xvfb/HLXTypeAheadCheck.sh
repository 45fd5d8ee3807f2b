#!/usr/bin/env bash
# Keys typed ahead of a dialog, as a user types them on an X display (run
# under xvfb-run; ctest does): the whole program started with a movie project
# on its command line and driven only with real input through the X server
# (xdotool). A rectangle is drawn and chosen; then Effect > Add Effect and the
# keys that pick 3D, Cube and Edit Effect are typed in one go, without waiting
# for the Choose Effect dialog, whose first opening in a session is slow: the
# keys reach it once it has the focus, and the cube's own dialog opens.
# Escape twice then leaves the movie as it was.
# The pictures of each step are kept in the pictures folder.
#
# Usage: HLXTypeAheadCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=HLXTypeAheadCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin

# The pointer's resting place, by the main window's lower right corner.
away() { xdotool mousemove "$((width - 10))" "$((height - 10))"; }

start_on_stage
note "a rectangle drawn and chosen"
draw_chosen_rectangle 03

note "Effect > Add Effect, then 3D, Cube and Edit Effect typed at once"
# The 3D category by its first letter, its first effect (Cube) in the list,
# then past the presets to Edit Effect: all typed before the dialog shows.
key alt+c a 3 Tab Tab Tab Return
if ! wait_windows "3D/Cube Effect Properties" 1 20000; then
  picture 04-typed-ahead
  abort "the keys typed ahead of Choose Effect did not reach it (see 04-typed-ahead.png)"
fi
picture 04-cube-properties
key Escape
wait_windows "3D/Cube Effect Properties" 0 10000 at-most || abort "Escape did not close the cube's dialog"
if [ "$(windows "Choose Effect")" -gt 0 ]; then
  key Escape
  wait_windows "Choose Effect" 0 10000 at-most || abort "Escape did not close Choose Effect"
fi
away
picture 05-cancelled
[ "$(differ 03-rectangle-chosen 05-cancelled "$(sx 60)" "$(sy 140)" "$(sx 160)" "$(sy 210)")" -lt 50 ] ||
  fail "the rectangle is not as it was after the dialogs were cancelled"

finish
