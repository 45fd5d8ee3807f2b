#!/usr/bin/env bash
# The shipped program, "Ondrel 2", as a user meets it on an X display (run
# under xvfb-run; ctest does): the program started as run.sh starts it, with
# every plug-in of the build beside it and two movie projects (".hlx") on its
# command line, and driven only with real input through the X server
# (xdotool):
#   the start-up splash shows the plain picture cut to its shape (a bare X
#   server has no compositing manager), before the main window;
#   the main window is the edition's, titled "Ondrel 2", with the projects open;
#   the Help menu opened with the mouse and About chosen: "About Ondrel 2"
#   shows and Return closes it;
#   Help > Contents chosen with the keyboard hands the help's contents page to
#   the desktop's opener (a stand-in xdg-open on the PATH records what it is
#   given);
#   the Main toolbar's Movie Properties button clicked: its dialog shows, its
#   Help button (Alt+E) hands its help page to the opener, and Escape closes
#   it;
#   the Organiser, docked at the left, lists both movies of the command line
#   with their scenes: a click on each movie's scene makes that movie the
#   active one (the main window's title names it); the scene is renamed
#   through its context menu's Rename and typing, Escape in a second edit
#   renames nothing, Ctrl+Z restores the old name and Ctrl+Y the new one
#   (the tree's row compared with its pictures, and the names Ctrl+S saves);
#   the first movie's scene dragged onto the last movie's node: copied in
#   front of its scene (a row more in the tree; that movie active); dragged
#   with the right button, the Move Here / Copy Here / Cancel popup shows at
#   the drop and Escape changes nothing; Ctrl+Z takes the copy back and
#   Ctrl+Y brings it again; the copy dragged down past the movie's other
#   scene lands after it (the order Ctrl+S saves);
#   a rectangle drawn on the stage, pressed with the right button and dragged
#   onto the movie's other scene: "Move Here" from the drop popup puts it
#   under that scene's node, and Ctrl+Z brings it back;
#   " Object Definitions " chosen: the document view in definition mode; the
#   rectangle's definition dragged from there, rested on " Scenes " (the
#   stage shown again) and let go on the stage: a new rectangle centred
#   where it was dropped, which one Ctrl+Z takes back;
#   the last movie's scene dragged with Shift onto the first movie's node:
#   moved with its shape (that movie active); Ctrl+Z there puts it back,
#   Ctrl+Y in the last movie moves it again; both movies saved;
#   a rectangle drawn on the active movie's stage, pressed with the right
#   button, dragged across the Organiser and held over its " Actions " tab:
#   the tab is chosen; Escape ends the drag with the stage unchanged;
#   Insert > Object Actions on the shape: its Actions window's Help button on
#   the Triggers tab hands the triggers page to the opener; Alt+F4 closes it;
#   in the movie of the renamed scene a text typed on the stage: clicked
#   there, its node is selected in " Scenes "; let go and its node clicked,
#   it is selected on the stage; renamed through the node's menu, Ctrl+Z and
#   Ctrl+Y (the node's row and the saved file); in " Object Definitions " its
#   definition renamed in place and shown: the document view in definition
#   mode with the caption naming it and the bar's Return To Timeline, which
#   goes back to the scene with the text selected; Insert Sprite (the Tools
#   toolbar) showing the new sprite in definition mode; a frame action added
#   from the ruler's Actions window, selected in " Actions " and shown as a
#   page in the document view, its node double-clicked opening the Actions
#   window; frames added (Effect > Insert Frames) and a second frame action
#   added, the first action's node dragged with Shift onto the other frame's
#   node in " Actions ": moved under it, and one Ctrl+Z puts it back;
#   the "Organiser" options page's second box turned off, after
#   which a double click on the ruler selects the frame's node in
#   " Actions " and opens no window;
#   the divider right of the Organiser dragged 60 pixels wider, and its
#   " Universal " tab chosen;
#   File > Exit ends the program with code 0, both projects first in the
#   recent list, the last opened first;
#   started again with the movie player's files present (no start-up box):
#   the splash shows, and goes by itself after its time with no key or click;
#   the Organiser as wide as it was left, on " Universal ", listing the
#   scene moved with Shift under the first movie as the last redo left it
#   (the first movie's file holding its shape);
#   File > Recent Files > 1 opening the movie of the renamed scene, with
#   its renamed instance and definition.
#   where xcompmgr is installed, started again under that compositing
#   manager: the splash shows its picture with soft edges of its own alpha
#   (its inside as before, its edges blended with what lies beneath).
# Pictures of each step are kept in the pictures folder; 02-main-window.png
# is the README's picture of the main window.
#
# Usage: HLXEditionCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=HLXEditionCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin
# The web engine the movie player starts keeps its files in these.
export TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"
settings="$XDG_CONFIG_HOME/Brannock Fields/Ondrel 2/settings.txt"
keys() {
  local item
  for item in "$@"; do
    key "$item"
    sleep 0.3
  done
}
recent() { sed -n "s/^s Recent File$1=//p" "$settings" 2>/dev/null; }

# The desktop's opener, as the program finds it on the PATH: it records the
# address it is given (in $opened), and nothing opens.
stand_in_opener
# Waits until the opener has been given an address ending in the text.
wait_opened() {
  local deadline=$(($(now_ms) + 10000))
  until grep -q -- "$1\$" "$opened" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

"$make_movie" "$scratch/work/Red.hlx" || abort "the check's project could not be written"
"$make_movie" "$scratch/work/Blue.hlx" || abort "the check's second project could not be written"
start_editor "$scratch/work" Red.hlx Blue.hlx
# The splash shows from the start until the start-up box about the missing
# player takes its place: the plain picture (its film strip's light frames
# show) with none of the colour cut away around it.
if wait_windows Splash 1 60000; then
  splash=$(newest_window Splash)
  eval "$(xdotool getwindowgeometry --shell "$splash")"
  "$shot" "$pictures/00-splash.png"
  frames=$("$shot" --count "$pictures/00-splash.png" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) E6E6DC)
  cut=$("$shot" --count "$pictures/00-splash.png" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) 250F25)
  note "the splash: $frames pixels of its frames, $cut of its cut-away colour"
  [ "${frames:-0}" -gt 100 ] || fail "the splash's picture did not show"
  [ "${cut:-1}" -eq 0 ] || fail "the splash showed the colour cut away from its shape"
else
  fail "no splash showed at start-up"
fi
wait_editor_started 01-started
picture 02-main-window
[ "$(windows "Ondrel 2")" -eq 1 ] || fail "the main window is not titled Ondrel 2"

note "the Help menu and the About box"
# The menu bar's titles found by their keys (menu_title); About is the last
# item of the Help menu, found on its pane.
help_menu=($(menu_title h)) || abort "Alt+H opened no Help menu"
file_menu=($(menu_title f)) || abort "Alt+F opened no File menu"
click "${help_menu[@]}"
changed 02-main-window 03-help-menu || fail "the Help menu did not open"
pane=$(menu_pane) || abort "a click on Help opened no menu"
item_about=($(menu_item 03-help-items "$pane" last)) || abort "the Help menu shows no items (see 03-help-items.png)"
xdotool mousemove "${item_about[@]}"
sleep 0.3
click "${item_about[@]}"
if wait_windows "About Ondrel 2" 1 10000; then
  box=$(newest_window "About Ondrel 2")
  picture 04-about-box
  key Return
  wait_gone "$box" || fail "Return did not close the About box"
else
  fail "About did not show the About box"
fi

note "Help > Contents"
click "${help_menu[@]}"
changed 02-main-window 04-help-menu-again || fail "the Help menu did not open again"
key Down Return
wait_opened "/ZANEditor.help/contents.htm" || fail "Help > Contents did not open the contents page"

note "the Main toolbar's Movie Properties"
# Its picture: a film frame of cyan with red arrows.
tool_movie_properties=($(bar_button 02-main-window 00FFFF FF0000)) ||
  abort "no Movie Properties button on the bars (see 02-main-window.png)"
click "${tool_movie_properties[@]}"
if wait_windows "Movie Properties" 1 10000; then
  box=$(newest_window "Movie Properties")
  picture 05-movie-properties
  # F1 shows nothing in this dialog; its Help button (Alt+E) does.
  key alt+e
  wait_opened "/ZANEditor.help/UserGuide/movie_properties.htm" ||
    fail "Help in Movie Properties did not open its help page"
  key Escape
  wait_gone "$box" || fail "Escape did not close Movie Properties"
else
  picture 05-no-movie-properties
  fail "the toolbar's Movie Properties did not show its dialog"
fi

note "the Organiser: both movies listed, a scene clicked in each, a scene renamed"
# The Organiser's tree is white from its tab strip to its edge, where the
# face colour starts again (find_organiser); its scenes show green pictures
# (one a movie), the lower the later movie's.
main=$(newest_window "Ondrel 2")
eval "$(xdotool getwindowgeometry --shell "$main")"
picture 07-organiser
main_box && find_organiser 07-organiser || abort "the Organiser was not found on the picture"
edge=$organiser_edge
tree=($((tree_left - 1)) "$tree_top" "$edge" "$tree_bottom")
read -r gl gt gr gb < <("$shot" --bounds "$pictures/07-organiser.png" "${tree[@]}" 008000) ||
  abort "the Organiser shows no scene"
[ $((gb - gt)) -gt 20 ] || fail "the Organiser shows the scenes of one movie only"
[ "$("$shot" --count "$pictures/07-organiser.png" "${tree[@]}" 6060E0)" -gt 40 ] ||
  fail "the Organiser shows no movie"
# A scene's label, right of its picture, on the first and the last scene row.
first_scene=($((gr + 20)) $((gt + 4)))
last_scene=($((gr + 20)) $((gb - 5)))
titles=()
for scene in first_scene last_scene; do
  declare -n place=$scene
  click "${place[@]}"
  sleep 1
  titles+=("$(xdotool getwindowname "$main")")
done
picture 08-scene-chosen
note "the main window's titles after the clicks: ${titles[*]}"
case "${titles[0]}|${titles[1]}" in
  "Red.hlx - Ondrel 2|Blue.hlx - Ondrel 2" | "Blue.hlx - Ondrel 2|Red.hlx - Ondrel 2") ;;
  *) fail "a click on each movie's scene did not make each movie active in turn: ${titles[*]}" ;;
esac
# The row of the last scene, chosen, from the tree's left to its edge; the
# names the last movie's file holds once Ctrl+S has saved it.
row=("${tree[0]}" $((gb - 14)) "$edge" $((gb + 4)))
row_differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" "${row[@]}" 24; }
last_movie=$scratch/work/${titles[1]% - Ondrel 2}
saved_names() {
  key ctrl+s
  sleep 1
  grep -a -o -e "Scene 1" -e "Finale" "$last_movie" | sort -u | paste -sd ' '
}
xdotool mousemove $((X + 400)) $((Y + 300))
picture 09-before-rename
# The context menu's Rename, by its key.
rename() {
  xdotool mousemove "${last_scene[@]}" click 3
  sleep 0.8
  picture "$1"
  key r
  sleep 0.8
}
rename 09-scene-menu
key ctrl+a
xdotool type --delay 30 "Finale"
key Return
sleep 0.8
xdotool mousemove $((X + 400)) $((Y + 300))
picture 10-renamed
[ "$(row_differ 09-before-rename 10-renamed)" -gt 20 ] || fail "Rename and typing left the scene's label as it was"
[ "$(saved_names)" = "Finale" ] || fail "the renamed scene was saved as: $(saved_names)"
# A second edit ended with Escape.
rename 11-scene-menu
xdotool type --delay 30 "Nothing"
key Escape
sleep 0.8
xdotool mousemove $((X + 400)) $((Y + 300))
picture 11-escaped
[ "$(row_differ 10-renamed 11-escaped)" -le 5 ] || fail "Escape in the label's edit renamed the scene"
key ctrl+z
sleep 0.8
picture 12-undone
[ "$(row_differ 10-renamed 12-undone)" -gt 20 ] || fail "Ctrl+Z left the scene's label as it was"
[ "$(saved_names)" = "Scene 1" ] || fail "after Ctrl+Z the scene was saved as: $(saved_names)"
key ctrl+y
sleep 0.8
picture 13-redone
[ "$(row_differ 10-renamed 13-redone)" -le 5 ] || fail "Ctrl+Y did not bring the scene's new name back"
[ "$(saved_names)" = "Finale" ] || fail "after Ctrl+Y the scene was saved as: $(saved_names)"

note "drag and drop in the Organiser: a scene copied into the other movie, the right button's popup"
# Four rows: the first movie, its scene, the last movie and its scene; the
# last movie's node lies half way between the two scene rows. A drag presses
# on a node, goes past the drag distance and over to the place in steps, and
# lets go there.
last_movie_node=($((gl + 8)) $(((first_scene[1] + last_scene[1]) / 2)))
scenes_bottom() { "$shot" --bounds "$pictures/$1.png" "${tree[@]}" 008000 | cut -d' ' -f4; }
away() { xdotool mousemove $((X + 600)) $((Y + 300)); }
drop_started=$(now_ms)
away
picture 13a-before-drops
button_drag 1 "${first_scene[@]}" "${last_movie_node[@]}"
sleep 1
away
picture 13b-scene-dropped
copied_bottom=$(scenes_bottom 13b-scene-dropped)
[ "${copied_bottom:-0}" -ge $((gb + 12)) ] ||
  fail "a scene dropped on the other movie's node added no scene row to the tree (bottom ${copied_bottom:-none}, was $gb)"
[ "$(xdotool getwindowname "$main")" = "${titles[1]}" ] ||
  fail "the movie that received the scene was not made the active one: $(xdotool getwindowname "$main")"
# The right button: nothing while hovering, the choice at the drop.
button_drag 3 "${first_scene[@]}" "${last_movie_node[@]}"
sleep 1
picture 13c-drop-menu
# The popup's grey face, where the tree is white, at the drop point.
menu_face=$("$shot" --count "$pictures/13c-drop-menu.png" "${last_movie_node[@]}" \
  $((last_movie_node[0] + 90)) $((last_movie_node[1] + 50)) C0C0C0)
note "the drop popup's face: ${menu_face:-no} pixels"
[ "${menu_face:-0}" -gt 1500 ] || fail "a right-button drop showed no Move Here / Copy Here / Cancel popup"
key Escape
sleep 0.8
away
picture 13d-cancelled
[ "$(scenes_bottom 13d-cancelled)" = "$copied_bottom" ] || fail "Cancel in the drop popup changed the movies"

note "Ctrl+Z and Ctrl+Y in the receiving movie, then a scene dragged down past another"
click $((gr + 20)) $((copied_bottom - 5))
sleep 0.8
key ctrl+z
sleep 0.8
away
picture 13e-drop-undone
[ "$(scenes_bottom 13e-drop-undone)" = "$gb" ] || fail "Ctrl+Z did not take the dropped scene back"
key ctrl+y
sleep 0.8
away
picture 13f-drop-redone
[ "$(scenes_bottom 13f-drop-redone)" = "$copied_bottom" ] || fail "Ctrl+Y did not bring the dropped scene again"
# The scene names of the last movie in the order its saved file holds them.
scene_order() {
  key ctrl+s
  sleep 1
  grep -a -o -E "Scene [0-9]+|Finale" "$last_movie" | uniq | paste -sd ' '
}
order=$(scene_order)
[[ "$order" == "Scene "*" Finale" ]] || fail "the scene was not dropped in front of the movie's scene: $order"
# The copy, the last movie's first scene row, dragged below its last.
button_drag 1 $((gr + 20)) "${last_scene[1]}" $((gr + 20)) $((copied_bottom + 3))
sleep 1
away
picture 13g-scene-moved-down
order=$(scene_order)
[[ "$order" == "Finale Scene "* ]] || fail "a scene dragged down past another did not land after it: $order"
note "the drops took $(($(now_ms) - drop_started)) ms"

note "a shape drawn on the stage, dragged off it with the right button onto the other scene's node"
# The Tools toolbar stands right of the Organiser's edge: the selection tool
# at its top, the rectangle tool below it (find_tools). The stage is the
# movie's red on the page (find_layout).
find_places() {
  main_box && find_organiser "$1" || abort "the Organiser was not found on $1.png"
  shift_x=$((organiser_edge - main_x))
  find_layout "$1"
  find_tools "$1"
  tool_selection=($(((tool_left + tool_right) / 2)) "${tools_y[0]}")
  tool_rectangle=($(((tool_left + tool_right) / 2)) "${tools_y[1]}")
}
find_places 13g-scene-moved-down
read -r sl st sr sb < <("$shot" --bounds "$pictures/13g-scene-moved-down.png" $(stage_box) FF0000) ||
  abort "the stage was not found right of the Organiser"
centre=($(((sl + sr) / 2)) $(((st + sb) / 2)))
click "${tool_rectangle[@]}"
xdotool mousemove $((centre[0] - 30)) $((centre[1] - 20)) mousedown 1
for step in 1 2 3 4; do
  sleep 0.1
  xdotool mousemove $((centre[0] - 30 + step * 15)) $((centre[1] - 20 + step * 10))
done
sleep 0.1
xdotool mouseup 1
click "${tool_selection[@]}"
away
picture 14a-shape-drawn
stage_box=($((centre[0] - 40)) $((centre[1] - 30)) $((centre[0] + 40)) $((centre[1] + 30)))
[ "$("$shot" --differ "$pictures/13g-scene-moved-down.png" "$pictures/14a-shape-drawn.png" "${stage_box[@]}" 24)" -gt 1000 ] ||
  fail "the rectangle tool drew nothing on the stage"
# The shape is selected: pressed with the right button and dragged onto the
# movie's first scene row ("Finale"), whose scene the stage does not show.
click "${centre[@]}"
sleep 0.5
button_drag 3 "${centre[@]}" $((gr + 20)) "${last_scene[1]}"
sleep 1
picture 14b-stage-drop-menu
menu_face=$("$shot" --count "$pictures/14b-stage-drop-menu.png" $((gr + 20)) "${last_scene[1]}" \
  $((gr + 110)) $((last_scene[1] + 50)) C0C0C0)
if [ "${menu_face:-0}" -gt 1500 ]; then
  # "Move Here", the first choice.
  key Down Return
  sleep 1
else
  fail "a shape dragged off the stage with the right button showed no drop popup at the scene's node"
  key Escape
fi
away
picture 14c-shape-moved
# The shape's node (its yellow picture) stands under its scene's node: under
# "Scene 2" before the move, under "Finale", a row higher, after it. The stage
# follows the shape to the scene it was moved to.
shape_node_top() { "$shot" --bounds "$pictures/$1.png" "${tree[@]}" FFDC00 | cut -d' ' -f2; }
drawn_top=$(shape_node_top 14a-shape-drawn)
moved_top=$(shape_node_top 14c-shape-moved)
note "the shape's node: at $drawn_top under its scene, at $moved_top after Move Here"
[ -n "$drawn_top" ] || fail "the drawn shape has no node under its scene"
[ -n "$moved_top" ] && [ "$moved_top" -lt "${drawn_top:-0}" ] ||
  fail "Move Here did not move the shape to the other scene's node"
key ctrl+z
sleep 0.8
away
picture 14d-move-undone
[ "$(shape_node_top 14d-move-undone)" = "$drawn_top" ] ||
  fail "Ctrl+Z did not bring the moved shape back to its scene"

# The tabs stand one below the other at the Organiser's left: down a column
# just inside their left edge, each tab's face is a run of one colour between
# the borders; " Universal " is the fourth tab.
main_box && find_organiser 14d-move-undone || abort "the Organiser was not found on 14d-move-undone.png"
strip=($((main_x + 1)) "$tree_top" $((tree_left - 2)) "$tree_bottom")
# The middle of the nth tab (screen) on a picture; a click at tabs_middle
# chooses it.
tab_y() { organiser_tab_y "$1" "$2"; }

note "a definition dragged from \" Object Definitions \", rested on \" Scenes \", onto the stage"
definitions=$(tab_y 14d-move-undone 2)
scenes=$(tab_y 14d-move-undone 1)
[ -n "$definitions" ] && [ -n "$scenes" ] || abort "the Organiser shows no first or second tab"
stage_red() { "$shot" --count "$pictures/$1.png" $(stage_box) FF0000; }
click "$tabs_middle" "$definitions"
away
# A busy program shows the tab a while after the click.
changed 14d-move-undone 15a-definitions-tab 5000 || fail "a click on the Object Definitions tab changed nothing"
picture 15a-definitions-tab
# The tab puts the movie's window in definition mode: the stage's red gives
# way to the definition's editor.
[ "$(stage_red 15a-definitions-tab)" -lt $(($(stage_red 14d-move-undone) / 10)) ] ||
  fail "a click on the Object Definitions tab left the stage shown, not definition mode"
# The rectangle's definition shows the shapes' yellow picture; its label is
# right of it. Dragged from there, it rests on " Scenes ", which brings the
# stage back, and is let go on the stage.
read -r dl dt dr db < <("$shot" --bounds "$pictures/15a-definitions-tab.png" "${tree[@]}" FFDC00) ||
  abort "the \" Object Definitions \" tab shows no shape definition"
drop_point=($((sl + 45)) $((sb - 35)))
drop_box=($((drop_point[0] - 40)) $((drop_point[1] - 28)) $((drop_point[0] + 40)) $((drop_point[1] + 28)))
outline() { "$shot" --count "$pictures/$1.png" "${drop_box[@]}" 000000; }
drag_resting_on_tab $((dr + 15)) $(((dt + db) / 2)) "$scenes" "${drop_point[@]}"
sleep 1
away
picture 15b-definition-dropped
note "black outline pixels about the drop point: $(outline 14d-move-undone) before, $(outline 15b-definition-dropped) after"
[ "$(outline 15b-definition-dropped)" -gt $(($(outline 14d-move-undone) + 80)) ] ||
  fail "the definition dropped on the stage did not appear where it was dropped"
key ctrl+z
sleep 0.8
away
picture 15c-instance-undone
[ "$(outline 15c-instance-undone)" -le $(($(outline 14d-move-undone) + 10)) ] ||
  fail "Ctrl+Z did not take the dropped definition's instance back in one step"

note "a scene moved with Shift into the first movie, undone there and redone from the last"
# The rows are as high as the two movies' nodes are apart less a scene row.
row_h=$((last_movie_node[1] - first_scene[1]))
read -r _ shape_top _ shape_bottom < <("$shot" --bounds "$pictures/15c-instance-undone.png" "${tree[@]}" FFDC00) ||
  abort "the shape's node was not found in the tree"
first_movie=$scratch/work/${titles[0]% - Ondrel 2}
# Whether the first movie, saved now (it must be the active one), holds the
# shape the moved scene carries.
first_holds_shape() {
  key ctrl+s
  sleep 1
  grep -a -q "Rectangle" "$first_movie"
}
# The shape's scene is the row above its node; the first movie's node the row
# above the first scene.
xdotool keydown shift
button_drag 1 $((gr + 20)) $(((shape_top + shape_bottom) / 2 - row_h)) $((gl + 8)) $((first_scene[1] - row_h))
xdotool keyup shift
sleep 1
away
picture 16a-scene-moved
[ "$(xdotool getwindowname "$main")" = "${titles[0]}" ] ||
  fail "the movie that received the moved scene is not the active one: $(xdotool getwindowname "$main")"
first_holds_shape || fail "a scene dragged with Shift onto the first movie's node did not move there"
key ctrl+z
sleep 1
away
picture 16b-move-undone
first_holds_shape && fail "Ctrl+Z in the receiving movie did not take the moved scene back out of it"
# The last movie's "Finale" stands where it stood: a click makes that movie
# active, whose Ctrl+Y moves the scene again.
click $((gr + 20)) "${last_scene[1]}"
sleep 0.8
key ctrl+y
sleep 1
away
picture 16c-move-redone
# The first movie's scenes: the moved one first.
click $((gr + 20)) "${first_scene[1]}"
sleep 0.8
first_holds_shape || fail "Ctrl+Y in the last movie did not move the scene into the first movie again"
# The last movie saved last, "Finale" a row lower now.
click $((gr + 20)) $((last_scene[1] + row_h))
sleep 0.8
key ctrl+s
sleep 0.8


note "a shape on the stage dragged with the right button and held over the Actions tab"
# The active movie's red stage on its page, right of the Organiser; the
# Tools toolbar's selection and rectangle tools beside the Organiser.
find_places 13-redone
read -r sl st sr sb < <("$shot" --bounds "$pictures/13-redone.png" $(stage_box) FF0000) ||
  abort "the active movie's stage was not found on the picture"
shape=($(((sl + sr) / 2)) $(((st + sb) / 2)))
click "${tool_rectangle[@]}"
xdotool mousemove $((shape[0] - 30)) $((shape[1] - 25)) mousedown 1
sleep 0.1
xdotool mousemove "${shape[@]}"
sleep 0.1
xdotool mousemove $((shape[0] + 30)) $((shape[1] + 25))
sleep 0.1
xdotool mouseup 1
click "${tool_selection[@]}"
xdotool mousemove $((X + 400)) $((Y + 590))
picture 13-shape
[ "$("$shot" --differ "$pictures/13-redone.png" "$pictures/13-shape.png" "$sl" "$st" "$sr" "$sb" 24)" -gt 100 ] ||
  fail "the rectangle tool drew no shape on the stage"
actions_tab=$(tab_y 13-shape 3)
[ -n "$actions_tab" ] || abort "the Organiser shows no third tab"
# Pressed on the shape with the right button, taken across the Organiser's
# tree in a few steps and held over the tab, which is chosen once the drag
# has rested there; Escape ends the drag and nothing is dropped.
xdotool mousemove "${shape[@]}"
sleep 0.3
xdotool mousedown 3
for step in 20 120 240; do
  sleep 0.1
  xdotool mousemove $((shape[0] - step)) "${shape[1]}"
done
sleep 0.1
xdotool mousemove $(((tree_left + tree_right) / 2)) "$actions_tab"
sleep 0.1
xdotool mousemove "$tabs_middle" "$actions_tab"
sleep 1
picture 13-drag-held
[ "$("$shot" --differ "$pictures/13-shape.png" "$pictures/13-drag-held.png" "${strip[@]}" 24)" -gt 20 ] ||
  fail "the drag held over the Actions tab did not choose it"
key Escape
sleep 0.3
xdotool mouseup 3
xdotool mousemove $((X + 400)) $((Y + 590))
picture 13-drag-ended
[ "$("$shot" --differ "$pictures/13-shape.png" "$pictures/13-drag-ended.png" "$sl" "$st" "$sr" "$sb" 24)" -le 5 ] ||
  fail "the drag ended with Escape changed the stage"

note "the shape's Actions window: Help on its Triggers tab"
# Insert > Object Actions on the selected shape; the window opens on its
# Triggers tab (the shape has no events yet). Its Help button is the last of
# the buttons along its lower edge (actions_help).
key alt+i
sleep 0.3
key o
if wait_windows "Actions" 1 10000; then
  box=$(newest_window "Actions")
  # The window shown takes the keyboard a while later on a busy machine.
  wait_focus "$box" 5000 || note "the Actions window has not the keyboard after 5 s"
  picture 13-object-actions
  if help_button=$(actions_help 13-object-actions "$box"); then
    click $help_button
    wait_opened "/ZANEditor.help/Reference/triggers.htm" ||
      fail "Help on the Actions window's Triggers tab did not open the triggers page"
  else
    fail "the Actions window shows no buttons"
  fi
  key alt+F4
  wait_gone "$box" || fail "Alt+F4 did not close the Actions window"
else
  picture 13-no-object-actions
  fail "Insert > Object Actions opened no Actions window"
fi
eval "$(xdotool getwindowgeometry --shell "$main")"


dialog_window() {
  wait_windows "$1" 1 10000 || return 1
  newest_window "$1"
}
# The nth tab chosen, found on a new picture.
organiser_tab() {
  local y
  picture "$2"
  y=$(tab_y "$2" "$1")
  [ -n "$y" ] || abort "the Organiser shows no tab $1"
  click "$tabs_middle" "$y"
  away
  changed "$2" "$2-chosen" 5000 || note "a click on tab $1 changed nothing (see $2-chosen.png)"
  sleep 0.5
}

# ---- The movie's objects in the Organiser and the document view.
# The document view lies right of the Tools toolbar, right of the
# Organiser: its caption strip at its top, from the Organiser's top, the
# stage (the movie's red) on the page below it (find_layout), the timeline
# under that; in definition mode the bar of the definition's uses lies at
# its bottom, above the status bar, as low as the Organiser.
away() { xdotool mousemove $((X + 790)) $((Y + 590)); }
view=($(stage_box))
caption=($((view[0] + 2)) "$tree_top" "${view[2]}" $((view[1] - 1)))
tree_box=("$tree_left" "$tree_top" "$tree_right" "$tree_bottom")
differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}"; }
red() { "$shot" --count "$pictures/$1.png" "${view[@]}" FF0000; }
# The Return To Timeline button of the bar: the last run of rows with more
# than the face down the left half of the view, above the Organiser's
# bottom, is the bar's button; the black of its label and its edge there:
# bl bt br bb; 1 when there is none.
return_button() {
  local rows middle=$(((view[0] + view[2]) / 2))
  rows=$("$shot" --rows "$pictures/$1.png" "${view[0]}" "${view[1]}" "$middle" "$tree_bottom" C0C0C0 | tail -1)
  [ -n "$rows" ] || return 1
  read -r bl bt br bb <<<"$("$shot" --bounds "$pictures/$1.png" "${view[0]}" "${rows% *}" "$middle" \
    "${rows#* }" 000000)"
  [ -n "$bb" ]
}
# The selected node of the tree on a picture, in the colour given (grey
# while the tree has not the focus, navy while it has): the widest run of
# columns of that colour is its label's; l t r b of it.
highlight() {
  local span
  span=$("$shot" --spans "$pictures/$1.png" "${tree_box[@]}" "$2" 0 |
    awk '{ if ($2 - $1 > w) { w = $2 - $1; s = $0 } } END { if (w >= 12) print s }')
  [ -n "$span" ] || return 1
  "$shot" --bounds "$pictures/$1.png" "${span% *}" "${tree_box[1]}" "${span#* }" "${tree_box[3]}" "$2"
}
# A tool window made the active one by a click on its caption, along its
# top, and closed with Alt+F4.
close_window() {
  click_caption "$1" || note "the window to close shows no caption"
  wait_focus "$1" || note "the window clicked on has not the keyboard after 3 s: Alt+F4 sent all the same"
  key alt+F4
  wait_gone "$1"
}
# Whether the last movie's file, saved with Ctrl+S, holds the text.
saved_has() {
  key ctrl+s
  sleep 1
  grep -a -q -- "$1" "$last_movie"
}

note "a text typed on the stage"
away
picture 20-before-text
read -r sl st sr sb < <("$shot" --bounds "$pictures/20-before-text.png" "${view[@]}" FF0000) ||
  abort "the stage's red was not found in the document view"
stage_around=($((sl - 10)) $((st - 10)) $((sr + 10)) $((sb + 10)))
# Insert > Create Text, a click on the stage and the typed word; the text
# tool serves once. Clicks on the page below the stage end the editing,
# then the selection.
page_point=($(((sl + sr) / 2)) $((sb + 20)))
keys alt+i t
click $((sl + 20)) $((st + 20))
sleep 0.8
xdotool type --delay 30 "Hello"
click "${page_point[@]}"
sleep 0.8
click $((page_point[0] + 30)) $((page_point[1] + 10))
sleep 0.3
away
picture 21-text
read -r hl ht hr hb < <("$shot" --bounds "$pictures/21-text.png" "$sl" "$st" "$sr" "$sb" 000000) ||
  abort "the typed text does not show on the stage"

note "the text clicked on the stage: its node is selected in Scenes"
click $(((hl + hr) / 2)) $(((ht + hb) / 2))
sleep 0.8
away
picture 22-stage-chosen
# The node shows selected in grey (the tree has not the focus), under the
# scene's row.
if read -r nl nt nr nb < <(highlight 22-stage-chosen C0C0C0); then
  [ "$nt" -gt "$gb" ] || fail "the node selected for the text on the stage is not under its scene"
else
  abort "a click on the text on the stage selected no node in the Organiser"
fi
node=($(((nl + nr) / 2)) $(((nt + nb) / 2)))
node_row=("${tree[0]}" $((nt - 1)) "$edge" $((nb + 1)))

note "the node clicked: its text is selected on the stage"
click "${page_point[@]}"
sleep 0.5
away
picture 23-nothing-chosen
[ "$(differ 22-stage-chosen 23-nothing-chosen "${node_row[@]}")" -gt 20 ] ||
  fail "the text let go on the stage left its node selected"
click "${node[@]}"
# Past the time of a double click: a click that edited the label would show
# its edit by now.
sleep 1.2
away
picture 24-node-chosen
[ "$(differ 23-nothing-chosen 24-node-chosen "${stage_around[@]}")" -gt 20 ] ||
  fail "a click on the text's node did not select the text on the stage"
[ "$(differ 22-stage-chosen 24-node-chosen "${stage_around[@]}")" -le 5 ] ||
  fail "the text chosen through its node is not shown selected as when clicked on the stage"

note "the text's instance renamed through its node's menu, Ctrl+Z and Ctrl+Y"
xdotool mousemove "${node[@]}" click 3
sleep 0.8
picture 25-instance-menu
key r
sleep 0.8
key ctrl+a
xdotool type --delay 30 "Greeting"
key Return
sleep 0.8
away
picture 26-instance-renamed
[ "$(differ 24-node-chosen 26-instance-renamed "${node_row[@]}")" -gt 20 ] ||
  fail "Rename and typing left the instance's node as it was"
saved_has Greeting || fail "the renamed instance was not saved as Greeting"
key ctrl+z
sleep 0.8
picture 27-instance-undone
[ "$(differ 26-instance-renamed 27-instance-undone "${node_row[@]}")" -gt 20 ] ||
  fail "Ctrl+Z left the instance's node as renamed"
saved_has Greeting && fail "after Ctrl+Z the instance was still saved as Greeting"
key ctrl+y
sleep 0.8
picture 28-instance-redone
[ "$(differ 26-instance-renamed 28-instance-redone "${node_row[@]}")" -le 5 ] ||
  fail "Ctrl+Y did not bring the instance's new name back"
saved_has Greeting || fail "after Ctrl+Y the instance was not saved as Greeting"

note "in Object Definitions the text's definition renamed in place and shown with its bar"
organiser_tab 2 29-definitions-tab
# The whole tree opened and its last node, the text's definition, selected
# with the keys; a click on its label shows it and, the label being
# selected already, edits it.
keys Home KP_Multiply End
away
picture 29-definitions
read -r dl dt dr db < <(highlight 29-definitions 000080) ||
  abort "the Object Definitions tab shows no selected definition"
definition_row=("${tree[0]}" $((dt - 1)) "$edge" $((db + 1)))
click $(((dl + dr) / 2)) $(((dt + db) / 2))
sleep 1.2
picture 30-definition-chosen
key ctrl+a
xdotool type --delay 30 "Banner"
key Return
sleep 0.8
away
picture 31-definition-mode
[ "$(red 31-definition-mode)" -eq 0 ] ||
  fail "a click on the definition's node left the stage shown, not the definition's editor"
[ "$(differ 24-node-chosen 31-definition-mode "${caption[@]}")" -gt 20 ] ||
  fail "the caption strip still names the scene in definition mode"
[ "$(differ 30-definition-chosen 31-definition-mode "${caption[@]}")" -gt 20 ] ||
  fail "the caption strip did not follow the definition's new name"
[ "$(differ 29-definitions 31-definition-mode "${definition_row[@]}")" -gt 20 ] ||
  fail "the definition's node shows its old name"
saved_has Banner || fail "the renamed definition was not saved as Banner"
return_button 31-definition-mode || abort "definition mode shows no Return To Timeline in its bar"

note "Return To Timeline: the scene again with the text selected"
click $(((bl + br) / 2)) $(((bt + bb) / 2))
sleep 1
away
picture 32-returned
[ "$(red 32-returned)" -gt 1000 ] || fail "Return To Timeline did not show the scene's stage again"
[ "$(differ 24-node-chosen 32-returned "${stage_around[@]}")" -le 5 ] ||
  fail "Return To Timeline did not leave the text selected on the stage"
[ "$(differ 24-node-chosen 32-returned "${caption[@]}")" -le 5 ] ||
  fail "after Return To Timeline the caption does not name the scene"

note "Insert Sprite opens the new sprite in definition mode"
# Insert Sprite, at the Tools toolbar's end: the lowest yellow of the
# toolbar, beside the Organiser, is the star on its film strip.
read -r yl _ yr yb < <("$shot" --bounds "$pictures/32-returned.png" "$organiser_edge" "$tree_top" \
  "$beside_right" "$tree_bottom" FFFF00) || abort "the Tools toolbar shows no Insert Sprite"
click $(((yl + yr) / 2)) $((yb - 3))
sleep 1
away
picture 33-sprite
[ "$(red 33-sprite)" -eq 0 ] || fail "Insert Sprite left the stage shown, not the new sprite's editor"
[ "$(differ 32-returned 33-sprite "${caption[@]}")" -gt 20 ] ||
  fail "after Insert Sprite the caption strip still names the scene"
if return_button 33-sprite; then
  click $(((bl + br) / 2)) $(((bt + bb) / 2))
  sleep 1
else
  fail "the new sprite's bar shows no Return To Timeline"
fi
click "${page_point[@]}"
sleep 0.5
away
picture 34-scene-again
[ "$(red 34-scene-again)" -gt 1000 ] || abort "the sprite's Return To Timeline did not show the scene"

note "a frame action added from the ruler, shown from the Actions tab"
# The current frame's mark on the timeline's ruler (find_layout), navy; a
# double click there opens the frame's Actions window, whose palette rows
# are banded: the first grey band is Go to URL, which a double click adds.
find_layout 34-scene-again
read -r rl rt rr _ <<<"$("$shot" --bounds "$pictures/34-scene-again.png" $(at "$frame_left" "$ruler_top") \
  $((main_x + main_w)) $((main_y + ruler_top + row_pitch - 1)) 000080)"
[ -n "$rr" ] || abort "the timeline's ruler shows no current frame"
ruler=($(((rl + rr) / 2)) $((rt + 6)))
xdotool mousemove "${ruler[@]}" click --repeat 2 --delay 80 1
if wait_windows Actions 1 10000; then
  box=$(newest_window Actions)
  picture 35-actions
  eval "$(xdotool getwindowgeometry --shell "$box")"
  if read -r al at ar _ < <("$shot" --bounds "$pictures/35-actions.png" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) F2F2F2) &&
    read -r _ at _ ab < <("$shot" --bounds "$pictures/35-actions.png" "$al" "$at" "$ar" $((at + 30)) F2F2F2); then
    xdotool mousemove $(((al + ar) / 2)) $(((at + ab) / 2)) click --repeat 2 --delay 80 1
    changed 35-actions 36-action-added 5000 || fail "a double click on Go to URL in the palette changed nothing"
  else
    fail "the Actions window shows no palette"
  fi
  close_window "$box" || fail "Alt+F4 left the Actions window open"
  eval "$(xdotool getwindowgeometry --shell "$main")"
else
  abort "a double click on the ruler opened no Actions window"
fi
organiser_tab 3 37-actions-tab
# The current scene's tree opened whole and its last node, the action,
# selected with the keys.
keys Home KP_Multiply End
sleep 0.5
away
picture 38-action-mode
[ "$(red 38-action-mode)" -eq 0 ] || fail "the action's node left the stage shown, not the action's page"
# The page's address field, white on the face colour.
[ "$("$shot" --count "$pictures/38-action-mode.png" "${view[@]}" FFFFFF)" -gt 1000 ] ||
  fail "the document view shows no page of the action"
[ "$(differ 34-scene-again 38-action-mode "${caption[@]}")" -gt 20 ] ||
  fail "in action mode the caption strip still names the scene"
read -r al at ar ab < <(highlight 38-action-mode 000080) ||
  abort "the Actions tab shows no selected action"
xdotool mousemove $(((al + ar) / 2)) $(((at + ab) / 2)) click --repeat 2 --delay 80 1
if wait_windows Actions 1 10000; then
  box=$(newest_window Actions)
  picture 39-action-window
  close_window "$box" || fail "Alt+F4 left the Actions window open"
else
  fail "a double click on the action's node opened no Actions window"
fi

note "an action node dragged onto another frame's node in \" Actions \", Ctrl+Z"
# The scene's stage and timeline shown again, frames added through
# Effect > Insert Frames (its last item but one; five frames by default),
# and a second frame action three frames right of the first: the ruler's
# frames are as wide as the current frame's mark.
organiser_tab 1 39-scenes-tab
click "${last_scene[0]}" $((last_scene[1] + row_h))
sleep 0.5
click "${page_point[@]}"
sleep 0.5
keys alt+c Up Up Return
if box=$(dialog_window "Insert Frames"); then
  picture 39-insert-frames
  key Return
  wait_gone "$box" || fail "Return left the Insert Frames dialog open"
else
  fail "Effect > Insert Frames showed no dialog"
fi
xdotool mousemove $((ruler[0] + 3 * (rr - rl + 1))) "${ruler[1]}" click --repeat 2 --delay 80 1
if wait_windows Actions 1 10000; then
  box=$(newest_window Actions)
  picture 39a-actions
  eval "$(xdotool getwindowgeometry --shell "$box")"
  if read -r al at ar _ < <("$shot" --bounds "$pictures/39a-actions.png" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) F2F2F2) &&
    read -r _ at _ ab < <("$shot" --bounds "$pictures/39a-actions.png" "$al" "$at" "$ar" $((at + 30)) F2F2F2); then
    xdotool mousemove $(((al + ar) / 2)) $(((at + ab) / 2)) click --repeat 2 --delay 80 1
    changed 39a-actions 39b-action-added 5000 || fail "a double click on Go to URL in the palette changed nothing"
  else
    fail "the second Actions window shows no palette"
  fi
  close_window "$box" || fail "Alt+F4 left the Actions window open"
  eval "$(xdotool getwindowgeometry --shell "$main")"
else
  fail "a double click on the ruler's fourth frame opened no Actions window"
fi
organiser_tab 3 39c-actions-tab
keys Home KP_Multiply End
away
picture 39d-two-frames
# The frames' nodes show a dark red diamond, the actions' (Go to URL) a cyan globe
# page; the actions of the last frame are the pages below its diamond.
frame_nodes() { "$shot" --bounds "$pictures/$1.png" "${tree_box[@]}" A00000; }
last_frame_actions() {
  local bottom
  bottom=$(frame_nodes "$1" | cut -d' ' -f4)
  [ -n "$bottom" ] && "$shot" --bounds "$pictures/$1.png" "${tree_box[0]}" $((bottom + 3)) "${tree_box[2]}" "${tree_box[3]}" 00FFFF
}
read -r fl ft fr fb <<<"$(frame_nodes 39d-two-frames)"
read -r pl pt pr pb <<<"$(last_frame_actions 39d-two-frames)"
# The first frame's action: the page between the two diamonds.
read -r _ qt _ qb <<<"$("$shot" --bounds "$pictures/39d-two-frames.png" "${tree_box[0]}" "${ft:-0}" "${tree_box[2]}" \
  $((${fb:-0} - 12)) 00FFFF)"
if [ -n "${pb:-}" ] && [ -n "${qb:-}" ] && [ "$qb" -lt "$pb" ]; then
  one_page=$((pb - pt))
  # Into another frame an action is copied; with Shift it moves.
  xdotool keydown shift
  button_drag 1 $((pr + 30)) $(((qt + qb) / 2)) $((fr + 30)) $((fb - 5))
  xdotool keyup shift
  sleep 1
  away
  picture 39e-action-moved
  read -r _ mt _ mb <<<"$(last_frame_actions 39e-action-moved)"
  all_pages=$("$shot" --bounds "$pictures/39e-action-moved.png" "${tree_box[@]}" 00FFFF | cut -d' ' -f2)
  note "the last frame's actions: $pt-$pb before the drop, ${mt:-none}-${mb:-} after it; the first page at ${all_pages:-none}"
  [ -n "${mb:-}" ] && [ $((mb - mt)) -gt $((one_page + 8)) ] ||
    fail "the action dropped on the other frame's node is not listed under it"
  [ "${all_pages:-0}" = "${mt:-}" ] || fail "the action moved with Shift is still listed under its first frame"
  key ctrl+z
  sleep 0.8
  away
  picture 39f-action-move-undone
  read -r _ ut _ ub <<<"$(last_frame_actions 39f-action-move-undone)"
  [ -n "${ub:-}" ] && [ $((ub - ut)) -eq "$one_page" ] && [ "$(frame_nodes 39f-action-move-undone)" = "$fl $ft $fr $fb" ] ||
    fail "Ctrl+Z did not put the moved action back under its frame in one step"
else
  fail "the Actions tab does not list two frames with an action each"
fi

note "the Organiser options page: its second box off, a double click on the ruler selects the frame's node"
keys alt+f Up Up Return
if wait_windows Options 1 10000; then
  box=$(newest_window Options)
  # The Organiser page, third from the end of the page tree.
  keys End Up Up
  picture 40-options
  # The page's check boxes, right of the page tree (the dialog's first white
  # field) and as far down as it, inside the dialog's frame: their light
  # inner edge; the second box in the rows below the first.
  if page_tree=($(dialog_field 40-options "$box")) && frame=($(caption_place 40-options "$box")) &&
    read -r kl kt kr _ < <("$shot" --bounds "$pictures/40-options.png" "${page_tree[2]}" "${frame[2]}" \
      "${frame[4]}" "${page_tree[3]}" DFDFDF) && [ -n "$kr" ] &&
    read -r _ k2t _ k2b < <("$shot" --bounds "$pictures/40-options.png" "$kl" $((kt + 14)) "$kr" $((kt + 40)) DFDFDF); then
    click $(((kl + kr) / 2)) $(((k2t + k2b) / 2))
    sleep 0.5
    picture 41-option-off
    [ "$(differ 40-options 41-option-off "$kl" "$k2t" "$kr" "$k2b")" -gt 5 ] ||
      fail "a click on the page's second box did not change it"
  else
    fail "the Options dialog shows no Organiser page"
  fi
  # OK, Cancel and Help end the buttons along the dialog's bottom.
  ok=$(window_buttons 41-option-off "$box" | tail -3 | head -1)
  if [ -n "$ok" ]; then
    click $ok
  else
    fail "the Options dialog shows no OK button"
    key Escape
  fi
  wait_gone "$box" || abort "OK left the Options dialog open"
  eval "$(xdotool getwindowgeometry --shell "$main")"
else
  abort "File > Options showed no Options dialog"
fi
organiser_tab 1 42-scenes-tab
# The renamed scene, a row lower since a scene was copied in front of it.
click "${last_scene[0]}" $((last_scene[1] + row_h))
sleep 0.5
click "${page_point[@]}"
sleep 0.5
away
picture 43-before-frame-actions
[ "$(red 43-before-frame-actions)" -gt 1000 ] || abort "the scene's node did not show the stage again"
xdotool mousemove "${ruler[@]}" click --repeat 2 --delay 80 1
if wait_windows Actions 1 3000; then
  fail "with the option off a double click on the ruler still opened the Actions window"
  close_window "$(newest_window Actions)"
fi
away
picture 44-frame-actions
[ "$(differ 38-action-mode 44-frame-actions "${strip[@]}")" -le 5 ] ||
  fail "a double click on the ruler did not choose the Organiser's Actions tab"
highlight 44-frame-actions 000080 >/dev/null ||
  fail "a double click on the ruler selected no node in the Actions tab"
saved_has Banner || fail "the movie was not saved"

note "the Organiser's edge dragged wider"
# The divider right of the Organiser, dragged 60 pixels to the right at the
# Organiser's middle; the tree's edge found again on the picture.
edge_on() { main_box && find_organiser "$1" && echo "$organiser_edge"; }
divider_y=$(((tree_top + tree_bottom) / 2))
xdotool mousemove $((edge + 2)) "$divider_y" mousedown 1
sleep 0.1
xdotool mousemove $((edge + 30)) "$divider_y"
sleep 0.1
xdotool mousemove $((edge + 62)) "$divider_y"
sleep 0.1
xdotool mouseup 1
xdotool mousemove $((X + 600)) $((Y + 300))
picture 14-wider
wide=$(edge_on 14-wider)
note "the Organiser's edge moved from $edge to $wide"
[ "${wide:-0}" -ge $((edge + 55)) ] && [ "${wide:-0}" -le $((edge + 65)) ] ||
  fail "dragging the Organiser's edge by 60 pixels moved it to ${wide:-nowhere} from $edge"

note "the Organiser's Universal tab chosen"
# " Universal " is the fourth tab.
universal=$(tab_y 14-wider 4)
[ -n "$universal" ] || abort "the Organiser shows no fourth tab"
click "$tabs_middle" "$universal"
xdotool mousemove $((X + 600)) $((Y + 300))
picture 14-universal
[ "$("$shot" --differ "$pictures/14-wider.png" "$pictures/14-universal.png" "${strip[@]}" 24)" -gt 20 ] ||
  fail "a click on the Universal tab did not choose it"

note "File > Exit"
click "${file_menu[@]}"
changed 02-main-window 06-file-menu || fail "the File menu did not open"
# Exit, the File menu's last item.
pane=$(menu_pane) || abort "a click on File opened no menu"
item_exit=($(menu_item 06-file-items "$pane" last)) || abort "the File menu shows no items (see 06-file-items.png)"
xdotool mousemove "${item_exit[@]}"
sleep 0.3
click "${item_exit[@]}"
# Were a movie left unsaved, the question whether to save it: No.
if wait_windows "Ondrel 2" 2 5000; then
  picture 15-save-question
  key alt+n
fi
started=$(now_ms)
while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt $((started + 5000)) ]; do
  sleep 0.02
done
if kill -0 "$pid" 2>/dev/null; then
  fail "File > Exit left the program running"
else
  wait "$pid"
  code=$?
  pid=
  [ "$code" -eq 0 ] || fail "File > Exit ended the program with code $code"
fi
[ "$(recent 0) $(recent 1)" = "$scratch/work/Blue.hlx $scratch/work/Red.hlx" ] ||
  fail "the projects named on the command line are not the first recent files, the last first: $(recent 0) $(recent 1)"

note "started again with the player's files present: the splash left alone"
# With the movie player found, no start-up box hides the splash: it shows its
# time and fades by itself, with no key or click.
saved_engine=${QTWEBENGINEPROCESS_PATH-}
unset QTWEBENGINEPROCESS_PATH
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0" start_editor "$scratch/work"
[ -z "$saved_engine" ] || export QTWEBENGINEPROCESS_PATH=$saved_engine
if wait_windows Splash 1 60000; then
  splash=$(newest_window Splash)
  shown=$(now_ms)
  # Its place in names of its own: X and Y stay the main window's.
  eval "$(xdotool getwindowgeometry --shell "$splash" | sed 's/^/SPLASH_/')"
  splash_box=("$SPLASH_X" "$SPLASH_Y" $((SPLASH_X + SPLASH_WIDTH)) $((SPLASH_Y + SPLASH_HEIGHT)))
  "$shot" "$pictures/15-splash-alone.png"
  frames=$("$shot" --count "$pictures/15-splash-alone.png" "${splash_box[@]}" E6E6DC)
  [ "${frames:-0}" -gt 100 ] || fail "the splash's picture did not show at the second start"
  if wait_gone "$splash" 30; then
    note "the splash went by itself $(($(now_ms) - shown)) ms after it was seen"
    picture 15-splash-gone
    [ "$("$shot" --count "$pictures/15-splash-gone.png" "${splash_box[@]}" E6E6DC)" -lt $((frames / 4)) ] ||
      fail "the splash's picture is still on the screen after its window went"
    [ $(($(now_ms) - shown)) -ge 5000 ] || fail "the splash went before its time without a key or click"
  else
    fail "the splash left alone did not go by itself"
  fi
else
  fail "no splash showed at the second start"
fi

note "started again: the Organiser as it was left, the last movie from Recent Files"
# No start-up box: the player was found.
ONDREL_PLAYER_BOX_WAIT_MS=0 wait_editor_started 16-started-again
picture 16-started-again
again=$(edge_on 16-started-again)
[ "$("$shot" --differ "$pictures/14-universal.png" "$pictures/16-started-again.png" "${strip[@]}" 24)" -le 5 ] ||
  fail "started again, the Organiser does not open on the Universal tab"
[ "${again:-0}" = "${wide:-}" ] || fail "started again, the Organiser ends at ${again:-nowhere}, not at ${wide:-} where it was left"
# Both movies reopened as the last redo left them: " Universal " lists the
# scene moved with Shift under the first movie (two scene rows one below
# the other there, the last movie's one further down), and the first
# movie's file holds the shape the moved scene carries.
main_box && find_organiser 16-started-again
if read -r ul _ ur _ < <("$shot" --bounds "$pictures/16-started-again.png" "$tree_left" "$tree_top" \
  "$tree_right" "$tree_bottom" 008000) && [ -n "$ur" ]; then
  scene_rows=($("$shot" --samples "$pictures/16-started-again.png" $(((ul + ur) / 2)) "$tree_top" \
    $(((ul + ur) / 2 + 1)) "$tree_bottom" 1 | grep '"rgb": \[0, 128, 0\]' | sed -n 's/.*"y": \([0-9]*\).*/\1/p' |
    awk 'NR == 1 { s = $1; p = $1; next } $1 != p + 1 { print s; s = $1 } { p = $1 } END { if (NR) print s }'))
  note "started again, the scene rows lie at ${scene_rows[*]}"
  [ ${#scene_rows[@]} -eq 3 ] && [ $((scene_rows[1] - scene_rows[0])) -lt $((scene_rows[2] - scene_rows[1])) ] ||
    fail "started again, the first movie does not list the moved scene beside its own: rows ${scene_rows[*]}"
else
  fail "started again, the Organiser lists no scene"
fi
grep -a -q "Rectangle" "$first_movie" || fail "the first movie was not saved with the moved scene's shape"
keys alt+f f 1
if wait_windows "$(basename "$last_movie") - Ondrel 2" 1 10000; then
  picture 17-recent-file
  # Both renames kept: the text's definition, the last node of the Object
  # Definitions tab selected as before its rename (the current definition's
  # label is bold, so the picture after the rename differs anyway), no
  # longer shows its old name; the file names both.
  organiser_tab 2 18-definitions-tab-again
  keys Home KP_Multiply End
  away
  picture 18-definitions-again
  if read -r _ et _ _ < <(highlight 18-definitions-again 000080); then
    [ "$("$shot" --differ "$pictures/29-definitions.png" "$pictures/18-definitions-again.png" \
      "${definition_row[@]}" 24 0 $((et - dt)))" -gt 20 ] ||
      fail "started again, the definition's node shows its old name"
  else
    fail "started again, the Object Definitions tab shows no selected definition"
  fi
  grep -a -q Greeting "$last_movie" && grep -a -q Banner "$last_movie" ||
    fail "the saved movie lost a rename"
else
  picture 17-no-recent-file
  fail "File > Recent Files > 1 did not open $(basename "$last_movie")"
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

if command -v xcompmgr >/dev/null && [ -s "$pictures/00-splash.png" ]; then
  note "the splash under a compositing manager"
  xcompmgr &
  compositor=$!
  # The manager owns the screen's selection once it runs; on a busy machine
  # half a second was not always enough, and the splash then had no
  # compositor to be translucent with.
  sleep 2
  start_editor "$scratch/work"
  if wait_windows Splash 1 60000; then
    splash=$(newest_window Splash)
    eval "$(xdotool getwindowgeometry --shell "$splash")"
    "$shot" "$pictures/07-splash-translucent.png"
    inside=$("$shot" --differ "$pictures/00-splash.png" "$pictures/07-splash-translucent.png" \
      $((X + 60)) $((Y + 60)) $((X + WIDTH - 60)) $((Y + 240)) 8)
    edge=$("$shot" --differ "$pictures/00-splash.png" "$pictures/07-splash-translucent.png" \
      $((X + 2)) $((Y + 60)) $((X + 10)) $((Y + 240)) 8)
    note "the translucent splash differs from the plain one in $inside pixels inside, $edge at its edge"
    [ "${inside:-1}" -eq 0 ] || fail "the translucent splash's inside is not the picture"
    [ "${edge:-0}" -gt 100 ] || fail "the translucent splash's edges are not soft"
  else
    fail "no splash showed under the compositing manager"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  kill "$compositor"
  wait "$compositor" 2>/dev/null
fi
finish
