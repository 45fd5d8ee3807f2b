#!/usr/bin/env bash
# The drawing tools of the program's Tools toolbar, as a user reaches them on
# an X display (run under xvfb-run; ctest does): the whole program started as
# run.sh starts it with a movie project on its command line, driven only with
# real input through the X server (xdotool):
#   the rectangle tool clicked (its button shows checked) and dragged on the
#   stage: a shape is drawn there;
#   Effect > Add Effect on the rectangle (the stage drawn behind the Choose
#   Effect dialog moved aside), Transition, Reveal, Edit Effect, then Escape: the movie is as before, and Ctrl+Z takes the rectangle away
#   (no step of the dialog's is left);
#   the text tool clicked, the stage clicked and a word typed: the text shows;
#   the text chosen and 36 typed into the Format toolbar's size box, then
#   Return: the text shows larger;
#   the free-hand (pen) tool clicked and dragged along a path: a stroke shows;
#   Effect > Add Effect on the rectangle, 3D, Cube, Edit Effect, and the
#   panel's "Change..." (Alt+C): the Choose Object dialog; "Use the
#   following object" and then the last definition of its tree clicked, its
#   picture shown in the preview; Return
#   closes the chooser, Escape the effect's dialog, and the movie is as
#   before;
#   a double click on empty stage with the selection tool: Movie Properties,
#   and Ctrl+Return the Publish dialog, the stage drawn behind each of them
#   moved aside;
#   one on a shape: no Movie Properties (the basic tool's answer);
#   Insert > New Object > Shape, the new shape chosen in the Organiser's
#   " Object Definitions " tab, and the rectangle tool of the Tools toolbar
#   dragged in the shape editor the document view shows: the shape gets a
#   rectangle; Ctrl+Shift+M there makes the morph tool current, and the
#   rectangle stays drawn while its window is open;
#   Insert Sprite from the Tools toolbar, then the ellipse tool dragged: the
#   first drag draws an ellipse in the new sprite.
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

# The places the mouse uses are found on the picture of the main window
# (start_on_stage: the Organiser, the Tools toolbar beside it and the stage's
# page), and the tools' buttons among them: the selection tool, the
# rectangle, the ellipse, the preset shapes, the free hand, the line, the
# text...
tool_places() {
  local x=$(((tool_left + tool_right) / 2))
  tool_selection=("$x" "${tools_y[0]}")
  tool_rectangle=("$x" "${tools_y[1]}")
  tool_free_hand=("$x" "${tools_y[4]}")
  tool_text=("$x" "${tools_y[6]}")
  # The rectangle tool's button, as wide as the toolbar.
  tool_button=("$organiser_edge" $((tools_y[1] - 11)) "$beside_right" $((tools_y[1] + 11)))
  note "places: the Organiser ends at $organiser_edge, the page spans $page_l,$page_t to $page_r,$page_b"
}
# The middle of the nth of the Organiser's tabs (organiser_tab_y); a click
# at tabs_middle chooses it.
tab_y() { organiser_tab_y "$1" "$2"; }
# What the window shows below the bars along its top, down to the status
# bar: the Organiser, the tools, the page and the timeline.
below_bars() { echo "$main_x" "$tree_top" $((main_x + main_w)) "$tree_bottom"; }
away() { xdotool mousemove "$((width - 10))" "$((height - 10))"; }

start_on_stage
tool_places
main=$(newest_window "Ondrel 2")

note "the rectangle tool dragged on the stage, then chosen"
draw_chosen_rectangle 03

note "Add Effect on the rectangle, Transition, Reveal, Edit Effect, then Escape: nothing changes"
key alt+c
sleep 0.3
key a
wait_windows "Choose Effect" 1 10000 || abort "Effect > Add Effect showed no Choose Effect dialog"
chooser=$(newest_window "Choose Effect")
picture 03-choose-effect
# The stage keeps drawing behind the dialog: moved down to the screen's
# corner, the dialog leaves the rectangle in sight as it was.
stage_behind() {
  xdotool windowmove "$1" $((width - 120)) $((height - 60))
  sleep 0.5
  away
  picture "$2"
  [ "$(differ "$4" "$2" "$(sx 60)" "$(sy 140)" "$(sx 160)" "$(sy 210)")" -lt 50 ] ||
    fail "the stage does not show the rectangle behind the moved $3"
}
stage_behind "$chooser" 03-choose-effect-moved "Choose Effect dialog" 03-rectangle-chosen
# The category list has the keys: Transition by its letter, the effects'
# list next, Reveal right of Fade, then past the presets to Edit Effect.
keys t Tab Right Tab Tab Return
wait_windows "Transition/Reveal Effect Properties" 1 10000 ||
  abort "Edit Effect on Reveal showed no Transition/Reveal Effect Properties"
picture 03-reveal-edited
key Escape
wait_gone "$chooser" || abort "Escape did not close the effect's properties"
away
picture 03-effect-cancelled
[ "$(differ 03-rectangle-chosen 03-effect-cancelled $(below_bars))" -lt 50 ] ||
  fail "the effect chosen and edited stayed after Escape"
key ctrl+z
away
changed 03-effect-cancelled 03-undone 5000 || fail "Ctrl+Z after the cancelled effect changed nothing"
[ "$(differ 03-rectangle 03-undone "$(sx 70)" "$(sy 150)" "$(sx 151)" "$(sy 201)")" -gt 1500 ] ||
  fail "Ctrl+Z after the cancelled effect did not take the rectangle away"
key ctrl+y
away
changed 03-undone 03-redone 5000 || fail "Ctrl+Y did not bring the rectangle back"

note "the text tool: a click on the stage and a word typed"
click "${tool_text[@]}"
click "$(sx 600)" "$(sy 160)"
sleep 0.8
xdotool type --delay 30 "Hello"
sleep 0.5
click "${tool_selection[@]}"
away
picture 04-text
[ "$(differ 03-rectangle 04-text "$(sx 590)" "$(sy 150)" "$page_r" "$(sy 210)")" -gt 40 ] ||
  fail "the typed text does not show on the stage"

note "the text chosen and 36 typed into the Format toolbar's size box"
# The text's ink before, with nothing chosen (a click on the empty page
# beside the stage): black, right of where it was typed.
click "$(sx 700)" "$(sy 440)"
away
picture 04-text-plain
text_box=("$(sx 590)" "$(sy 140)" "$page_r" "$(sy 280)")
read -r tx ty tr tb < <("$shot" --bounds "$pictures/04-text-plain.png" "${text_box[@]}" 000000) ||
  abort "no text shows on the stage"
click $(((tx + tr) / 2)) $(((ty + tb) / 2))
away
picture 04-text-chosen
# The Format toolbar's first two boxes, the font's name and its size, are
# white while a text is chosen, side by side at the left of their bar: down
# the bars from the window's caption to the Organiser, the first rows along
# which a run of white 60 to 300 pixels wide shows (a box's, not a bar's
# edge across the window, not the narrower zoom box) hold the font box, the
# first such run from the left a few rows further down; the box's rows are
# those down its middle column, and along its middle row the size box is
# the first white right of the font box's white (the font's name shows in
# that, splitting it); the samples' x counts from where they start.
caption=($(caption_place 04-text-chosen "$main"))
box_span=
for ((y = ${caption[2]:-$main_y}; y < tree_top - 1; y += 2)); do
  box_span=$("$shot" --spans "$pictures/04-text-chosen.png" "$main_x" "$y" $((main_x + main_w)) $((y + 1)) \
    FFFFFF 0 | awk '$2 - $1 >= 60 && $2 - $1 <= 300 { print; exit }')
  [ -z "$box_span" ] || break
done
[ -n "$box_span" ] && box_span=$("$shot" --spans "$pictures/04-text-chosen.png" "$main_x" $((y + 4)) \
  $((main_x + main_w)) $((y + 5)) FFFFFF 0 | awk '$2 - $1 >= 60 && $2 - $1 <= 300 { print; exit }')
[ -n "$box_span" ] || abort "the Format toolbar shows no white font box with the text chosen"
read -r fy fb <<<"$("$shot" --rows "$pictures/04-text-chosen.png" $(((${box_span% *} + ${box_span#* }) / 2)) \
  "$y" $(((${box_span% *} + ${box_span#* }) / 2 + 1)) "$tree_top" FFFFFF | awk -v y="$y" '{ print y, $1; exit }')"
[ -n "$fb" ] || abort "the Format toolbar's font box shows no bottom"
size_x=$("$shot" --samples "$pictures/04-text-chosen.png" "${box_span#* }" $(((fy + fb) / 2)) \
  $((main_x + main_w / 2)) $(((fy + fb) / 2 + 1)) 1 |
  sed -n 's/.*"x": \([0-9]*\).*"rgb": \[255, 255, 255\].*/\1/p' |
  awk -v from="${box_span#* }" 'NR == 1 { print from + $1 + 4 + 1; exit }')
[ -n "$size_x" ] || abort "the Format toolbar shows no white size box with the text chosen"
note "the Format toolbar's size box starts at $size_x, $(((fy + fb) / 2))"
click "$size_x" $(((fy + fb) / 2))
key ctrl+a
xdotool type --delay 80 "36"
key Return
sleep 0.5
# A click on the empty page beside the stage ends the choice.
click "$(sx 700)" "$(sy 440)"
away
picture 04-text-36
read -r _ uy _ ub < <("$shot" --bounds "$pictures/04-text-36.png" "${text_box[@]}" 000000) ||
  abort "the text does not show after its size was typed"
note "the text's ink was $((tb - ty)) pixels high and is $((ub - uy)) now"
# From 28 points to 36 (a box that took each key would have made it 3).
[ $((100 * (ub - uy))) -ge $((115 * (tb - ty))) ] ||
  fail "36 typed into the size box did not make the text larger (ink $((tb - ty)) then $((ub - uy)) pixels high)"

note "the free-hand tool dragged along a path"
click "${tool_free_hand[@]}"
drag_through "$(sx 560)" "$(sy 400)" "$(sx 600)" "$(sy 420)" "$(sx 640)" "$(sy 395)" "$(sx 680)" "$(sy 430)" \
  "$(sx 720)" "$(sy 405)"
away
picture 05-stroke
[ "$(differ 04-text 05-stroke "$(sx 555)" "$(sy 390)" "$(sx 725)" "$(sy 440)")" -gt 60 ] ||
  fail "the free-hand tool drew no stroke"

note "the Cube's panel: Change... opens Choose Object, a definition is chosen in its tree"
click "${tool_selection[@]}"
click "$(sx 100)" "$(sy 400)"
away
picture 05-before-cube
click "$(sx 110)" "$(sy 175)"
away
changed 05-before-cube 05-rectangle-chosen 5000 || fail "a click on the rectangle did not choose it"
key alt+c
sleep 0.3
key a
wait_windows "Choose Effect" 1 10000 || abort "Effect > Add Effect showed no Choose Effect dialog"
effect_box=$(newest_window "Choose Effect")
# The 3D category by its first letter, its first effect (Cube) in the list,
# then past the presets to Edit Effect.
keys 3 Tab Tab Tab Return
wait_windows "3D/Cube Effect Properties" 1 10000 ||
  abort "Edit Effect on Cube showed no 3D/Cube Effect Properties"
key alt+c
if wait_windows "Choose Object" 1 10000; then
  object_box=$(newest_window "Choose Object")
  picture 05-choose-object
  # The tree is the chooser's first white field (dialog_field), between the
  # radio buttons and the buttons at the bottom; its last line (the last
  # definition of the last group) clicked with the mouse. The preview
  # stands right of the tree, in the chooser's upper right: inside the
  # frame, from below the caption down to the tree's middle.
  read -r tl tt tr tb <<<"$(dialog_field 05-choose-object "$object_box")"
  frame=($(caption_place 05-choose-object "$object_box"))
  [ -n "$tb" ] && [ -n "${frame[4]:-}" ] || abort "the chooser shows no tree (see 05-choose-object.png)"
  preview=($((tr + 4)) "${frame[2]}" "${frame[4]}" $(((tt + tb) / 2)))
  last_line=$("$shot" --rows "$pictures/05-choose-object.png" $((tl + 2)) $((tt + 2)) \
    $((tr - 2)) $((tb - 2)) FFFFFF | tail -1)
  [ -n "$last_line" ] || abort "the chooser's tree lists nothing"
  read -r lt lb <<<"$last_line"
  note "the chooser's tree spans $tl,$tt to $tr,$tb; its last line $lt to $lb"
  # The tree takes clicks once "Use the following object", the last of the
  # radio buttons above it, is chosen: below the caption, left of the tree.
  radio=$("$shot" --rows "$pictures/05-choose-object.png" "${frame[3]}" "${frame[2]}" $((tl - 4)) $((tt - 4)) \
    C0C0C0 | tail -1)
  [ -n "$radio" ] || abort "the chooser shows no radio buttons above its tree"
  read -r rt rb <<<"$radio"
  click $((tl + 10)) $(((rt + rb) / 2))
  away
  changed 05-choose-object 05-use-object 5000 || fail "a click on \"Use the following object\" changed nothing"
  click $((tl + 75)) $(((lt + lb) / 2))
  away
  changed 05-use-object 05-object-chosen 5000 || fail "the click in the chooser's tree changed nothing"
  picture 05-object-chosen
  [ "$(differ 05-choose-object 05-object-chosen "${preview[@]}")" -gt 100 ] ||
    fail "the chooser's preview does not show the definition chosen in its tree"
  key Return
  wait_gone "$object_box" || fail "Return did not close Choose Object"
else
  picture 05-no-choose-object
  fail "Change... in the Cube's panel showed no Choose Object dialog"
fi
key Escape
wait_gone "$effect_box" || abort "Escape did not close the Cube's properties"
click "$(sx 100)" "$(sy 400)"
away
picture 05-cube-cancelled
[ "$(differ 05-before-cube 05-cube-cancelled $(below_bars))" -lt 50 ] ||
  fail "the Cube chosen and edited stayed after Escape"

note "a double click on empty stage opens Movie Properties"
click "${tool_selection[@]}"
xdotool mousemove "$(sx 100)" "$(sy 400)" click --repeat 2 --delay 80 1
if wait_windows "Movie Properties" 1 10000; then
  box=$(newest_window "Movie Properties")
  picture 06-movie-properties
  stage_behind "$box" 06-movie-properties-moved "Movie Properties dialog" 05-stroke
  key Escape
  wait_gone "$box" || fail "Escape did not close Movie Properties"
else
  picture 06-no-movie-properties
  fail "the double click on empty stage did not open Movie Properties"
fi
# Ctrl+Return: the Publish dialog, the stage drawn behind it too.
key ctrl+Return
if wait_windows "Publish" 1 10000; then
  box=$(newest_window "Publish")
  stage_behind "$box" 06-publish-moved "Publish dialog" 05-stroke
  key Escape
  wait_gone "$box" || fail "Escape did not close the Publish dialog"
else
  picture 06-no-publish
  fail "Ctrl+Return showed no Publish dialog"
fi

note "a double click on a shape does what the basic selection tool does"
away
picture 06-before-double-click
xdotool mousemove "$(sx 110)" "$(sy 175)" click --repeat 2 --delay 80 1
changed 06-before-double-click 06-double-clicked-shape 5000 ||
  fail "the double click on the shape changed nothing"
sleep 1
[ "$(windows "Movie Properties")" -eq 0 ] ||
  fail "the double click on a shape opened Movie Properties"
picture 06-double-clicked-shape

note "the shape editor: Insert > New Object > Shape and its Definitions page"
# The new shape is the third definition of the tree, "Shape 2", after the
# two the stage's tools made.
away
picture 07-before-shape
key alt+i
sleep 0.3
keys n s
changed 07-before-shape 07-shape-inserted 5000 || fail "Insert > New Object > Shape changed nothing"
# The Organiser's second tab, " Object Definitions ": its tree opened whole,
# the new shape's node is the first of the shape group, below the movie and
# the group (the types in the order of their names, the definitions in the
# movie's); the keys choose it and a click on the node the tree highlights
# shows it.
definitions_tab=$(tab_y 07-shape-inserted 2)
[ -n "$definitions_tab" ] || abort "the Organiser shows no second tab"
click "$tabs_middle" "$definitions_tab"
sleep 0.5
key Home
key KP_Multiply
key Down
key Down
sleep 0.5
away
picture 08-definitions
read -r nl nt nr nb < <("$shot" --bounds "$pictures/08-definitions.png" "$tree_left" "$tree_top" "$tree_right" \
  "$tree_bottom" 000080) || abort "the Organiser shows no chosen node"
click $(((nl + nr) / 2)) $(((nt + nb) / 2))
away
changed 08-definitions 09-shape-editor 5000 || abort "choosing the new shape showed no editor"
picture 09-shape-editor
click "${tool_rectangle[@]}"
away
picture 10-shape-rectangle-tool
[ "$(differ 09-shape-editor 10-shape-rectangle-tool "${tool_button[@]}")" -gt 20 ] ||
  fail "in the shape editor the rectangle tool's button does not show checked"
drag_through "$(sx 400)" "$(sy 250)" "$(sx 460)" "$(sy 290)" "$(sx 520)" "$(sy 330)"
away
picture 11-shape-rectangle
[ "$(differ 10-shape-rectangle-tool 11-shape-rectangle "$(sx 405)" "$(sy 255)" "$(sx 515)" "$(sy 325)")" -gt 5000 ] ||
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
# The rectangle just drawn stays drawn while the Morph Tool's window is open
# (moved off it first when it covers it).
if morph=$(newest_window "Morph Tool") && [ -n "$morph" ]; then
  xdotool windowmove "$morph" $((width - 200)) $((height - 150))
  sleep 0.5
  away
  picture 12-morph-tool-moved
  [ "$(differ 11-shape-rectangle 12-morph-tool-moved "$(sx 405)" "$(sy 255)" "$(sx 515)" "$(sy 325)")" -lt 500 ] ||
    fail "the rectangle drawn in the shape editor does not show while the Morph Tool window is open"
fi

note "Insert Sprite from the Tools toolbar, then the ellipse tool dragged at once"
# The Tools toolbar's buttons, found on the picture as the runs of rows of
# its column that hold more than the face colour: the selection tool first,
# the rectangle and the ellipse next, Insert Sprite last.
# Back to the scene first: the Organiser's first tab, " Scenes ", where the
# keys choose the scene below the movie, which the document view then shows.
click "${tool_selection[@]}"
key Escape
away
picture 13-shape-editor-left
scenes_tab=$(tab_y 13-shape-editor-left 1)
[ -n "$scenes_tab" ] || abort "the Organiser shows no first tab"
click "$tabs_middle" "$scenes_tab"
sleep 0.5
key Home
key Down
away
changed 13-shape-editor-left 13-before-sprite 5000 || abort "choosing the scene in the Organiser showed nothing new"
sleep 0.5
picture 13-before-sprite
find_tools 13-before-sprite
tool "${#tools_y[@]}"
away
changed 13-before-sprite 14-sprite 5000 || abort "Insert Sprite changed nothing"
tool 3
drag_through "$(sx 300)" "$(sy 200)" "$(sx 340)" "$(sy 230)" "$(sx 380)" "$(sy 260)"
away
picture 15-ellipse
[ "$(differ 14-sprite 15-ellipse "$(sx 295)" "$(sy 195)" "$(sx 385)" "$(sy 265)")" -gt 100 ] ||
  fail "the ellipse tool dragged at once after Insert Sprite drew nothing"
finish
