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

# The places the mouse uses are found on the picture of the main window: the
# Tools toolbar beside the Organiser and the stage's page.
find_places() {
  main_box && find_organiser "$1" || abort "the Organiser was not found on $1.png"
  shift_x=$((organiser_edge - main_x))
  find_layout "$1"
  find_tools "$1"
  read -r page_l page_t page_r page_b <<<"$(stage_box)"
  local x=$(((tool_left + tool_right) / 2))
  tool_selection=("$x" "${tools_y[0]}")
  tool_rectangle=("$x" "${tools_y[1]}")
}
# A place on the page, given as on the page of a main window of 800 by 600
# without the Organiser, whose page reaches from 44, 121 across to 780.
sx() { echo $((page_l + ($1 - 44) * (page_r - page_l) / (780 - 44))); }
sy() { echo $((page_t + $1 - 121)); }
away() { xdotool mousemove "$((width - 10))" "$((height - 10))"; }
differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}"; }
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  shift 2
  while [ $# -ge 2 ]; do
    sleep 0.1
    xdotool mousemove "$1" "$2"
    shift 2
  done
  sleep 0.1
  xdotool mouseup 1
}

"$make_movie" "$scratch/work/Red.hlx" || abort "the check's project could not be written"
start_editor "$scratch/work" Red.hlx
wait_editor_started 01-started
main=$(newest_window "Ondrel 2")
eval "$(xdotool getwindowgeometry --shell "$main")"
width=$WIDTH
height=$HEIGHT
away
picture 02-main-window
find_places 02-main-window

note "a rectangle drawn and chosen"
click "${tool_rectangle[@]}"
drag "$(sx 70)" "$(sy 150)" "$(sx 110)" "$(sy 175)" "$(sx 150)" "$(sy 200)"
click "${tool_selection[@]}"
click "$(sx 110)" "$(sy 175)"
away
picture 03-rectangle-chosen
[ "$(differ 02-main-window 03-rectangle-chosen "$(sx 70)" "$(sy 150)" "$(sx 151)" "$(sy 201)")" -gt 1500 ] ||
  abort "no rectangle was drawn where the rectangle tool was dragged"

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
