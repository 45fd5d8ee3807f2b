#!/usr/bin/env bash
# The drawing tools of the program's Tools toolbar, as a user reaches them on
# an X display (run under xvfb-run; ctest does): the whole program started as
# run.sh starts it with a movie project on its command line, driven only with
# real input through the X server (xdotool):
#   the rectangle tool clicked (its button shows checked) and dragged on the
#   stage: a shape is drawn there;
#   the text tool clicked, the stage clicked and a word typed: the text shows;
#   the free-hand (pen) tool clicked and dragged along a path: a stroke shows;
#   a double click on empty stage with the selection tool: Movie Properties;
#   one on a shape: no Movie Properties (the basic tool's answer);
#   Insert > New Object > Shape, its Definitions page, and the rectangle tool
#   of the Tools toolbar dragged in the shape editor: the shape gets a
#   rectangle; Ctrl+Shift+M there makes the morph tool current.
# The pictures of each step are kept in the pictures folder.
#
# Usage: HLXStageToolsCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=HLXStageToolsCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin

# The places the mouse uses in a main window at its first place (0, 0, 800
# by 600, with the Main and Format toolbars above and the Tools toolbar at
# the left): the tools, the scene page's tabs and the stage's empty parts
# round the check movie's red rectangle.
tool_selection=(17 113)
tool_rectangle=(17 135)
tool_free_hand=(17 201)
tool_text=(17 245)
tab_definitions=(138 114)
tree_new_shape=(124 190)
away=(790 590)
# How many pixels of the box differ between two pictures of the folder.
differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}"; }
# Keys pressed one by one, each given the time to open what it opens.
keys() {
  local item
  for item in "$@"; do
    key "$item"
    sleep 0.3
  done
}
# A drag with the left button through the points given, a pause at each.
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
xdotool mousemove "${away[@]}"
picture 02-main-window

note "the rectangle tool dragged on the stage"
click "${tool_rectangle[@]}"
xdotool mousemove "${away[@]}"
picture 03-rectangle-tool
[ "$(differ 02-main-window 03-rectangle-tool 6 124 28 146)" -gt 20 ] ||
  fail "the rectangle tool's button does not show checked"
drag 70 150 110 175 150 200
xdotool mousemove "${away[@]}"
picture 03-rectangle
[ "$(differ 02-main-window 03-rectangle 70 150 151 201)" -gt 1500 ] ||
  fail "the rectangle tool drew nothing where it was dragged"

note "the text tool: a click on the stage and a word typed"
click "${tool_text[@]}"
click 600 160
sleep 0.8
xdotool type --delay 30 "Hello"
sleep 0.5
click "${tool_selection[@]}"
xdotool mousemove "${away[@]}"
picture 04-text
[ "$(differ 03-rectangle 04-text 590 150 780 210)" -gt 40 ] ||
  fail "the typed text does not show on the stage"

note "the free-hand tool dragged along a path"
click "${tool_free_hand[@]}"
drag 560 400 600 420 640 395 680 430 720 405
xdotool mousemove "${away[@]}"
picture 05-stroke
[ "$(differ 04-text 05-stroke 555 390 725 440)" -gt 60 ] ||
  fail "the free-hand tool drew no stroke"

note "a double click on empty stage opens Movie Properties"
click "${tool_selection[@]}"
xdotool mousemove 100 400 click --repeat 2 --delay 80 1
if wait_windows "Movie Properties" 1 10000; then
  box=$(newest_window "Movie Properties")
  picture 06-movie-properties
  key Escape
  wait_gone "$box" || fail "Escape did not close Movie Properties"
else
  picture 06-no-movie-properties
  fail "the double click on empty stage did not open Movie Properties"
fi

note "a double click on a shape does what the basic selection tool does"
xdotool mousemove "${away[@]}"
picture 06-before-double-click
xdotool mousemove 110 175 click --repeat 2 --delay 80 1
changed 06-before-double-click 06-double-clicked-shape 5000 ||
  fail "the double click on the shape changed nothing"
sleep 1
[ "$(windows "Movie Properties")" -eq 0 ] ||
  fail "the double click on a shape opened Movie Properties"
picture 06-double-clicked-shape
click 74 114

note "the shape editor: Insert > New Object > Shape and its Definitions page"
# The new shape is the third definition of the tree, "Shape 2", after the
# two the stage's tools made.
xdotool mousemove "${away[@]}"
picture 07-before-shape
key alt+i
sleep 0.3
keys n s
changed 07-before-shape 07-shape-inserted 5000 || fail "Insert > New Object > Shape changed nothing"
click "${tab_definitions[@]}"
sleep 1.5
xdotool mousemove "${away[@]}"
picture 08-definitions
click "${tree_new_shape[@]}"
xdotool mousemove "${away[@]}"
changed 08-definitions 09-shape-editor 5000 || abort "choosing the new shape showed no editor"
picture 09-shape-editor
click "${tool_rectangle[@]}"
xdotool mousemove "${away[@]}"
picture 10-shape-rectangle-tool
[ "$(differ 09-shape-editor 10-shape-rectangle-tool 6 124 28 146)" -gt 20 ] ||
  fail "in the shape editor the rectangle tool's button does not show checked"
drag 400 250 460 290 520 330
xdotool mousemove "${away[@]}"
picture 11-shape-rectangle
[ "$(differ 10-shape-rectangle-tool 11-shape-rectangle 405 255 515 325)" -gt 5000 ] ||
  fail "the rectangle tool drew nothing in the shape editor"

note "the Morph Tool's key in the shape editor"
# The morph tool shows its options window while it is current.
key ctrl+shift+m
if wait_windows "Morph Tool" 1 10000; then
  picture 12-morph-tool
else
  picture 12-no-morph-tool
  fail "Ctrl+Shift+M in the shape editor did not make the morph tool current"
fi
finish
