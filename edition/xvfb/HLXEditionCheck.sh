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
#   the rectangle's definition dragged from " Object Definitions " onto the
#   stage: a new rectangle centred where it was dropped, which one Ctrl+Z
#   takes back;
#   the last movie's scene dragged with Shift onto the first movie's node:
#   moved with its shape (that movie active); Ctrl+Z there puts it back,
#   Ctrl+Y in the last movie moves it again; both movies saved;
#   the divider right of the Organiser dragged 60 pixels wider, and its
#   " Universal " tab chosen;
#   File > Exit ends the program with code 0, both projects first in the
#   recent list, the last opened first;
#   started again: the Organiser as wide as it was left, on " Universal ";
#   File > Recent Files > 1 opening the movie of the renamed scene.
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
settings="$XDG_CONFIG_HOME/Brannock Fields/Ondrel 2/settings.txt"
keys() {
  local item
  for item in "$@"; do
    key "$item"
    sleep 0.3
  done
}
recent() { sed -n "s/^s Recent File$1=//p" "$settings" 2>/dev/null; }

# The places the mouse uses in a main window at its first place (0, 0,
# 800 by 600): the menu bar's Help and File, their About and Exit items, and
# the Main toolbar's Movie Properties button.
help_menu=(389 35)
item_about=(437 165)
file_menu=(22 35)
item_exit=(42 348)
tool_movie_properties=(324 61)

# The desktop's opener, as the program finds it on the PATH: it records the
# address it is given, and nothing opens.
opened=$pictures/opened.txt
rm -f "$opened"
mkdir -p "$scratch/opener"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$opened" >"$scratch/opener/xdg-open"
chmod +x "$scratch/opener/xdg-open"
export PATH="$scratch/opener:$PATH"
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
click "${help_menu[@]}"
changed 02-main-window 03-help-menu || fail "the Help menu did not open"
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
# face colour starts again; its scenes show green pictures (one a movie),
# the lower the later movie's.
main=$(newest_window "Ondrel 2")
eval "$(xdotool getwindowgeometry --shell "$main")"
picture 07-organiser
read -r edge _ <<<"$("$shot" --bounds "$pictures/07-organiser.png" $((X + 30)) $((Y + 400)) \
  $((X + 400)) $((Y + 401)) C0C0C0)" || abort "the Organiser's edge was not found on the picture"
tree=($((X + 25)) $((Y + 100)) "$edge" $((Y + 400)))
read -r gl gt gr gb <<<"$("$shot" --bounds "$pictures/07-organiser.png" "${tree[@]}" 008000)" ||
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
row=($((X + 25)) $((gb - 14)) "$edge" $((gb + 4)))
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
drag() {
  local button=$1 from_x=$2 from_y=$3 to_x=$4 to_y=$5 step
  xdotool mousemove "$from_x" "$from_y" mousedown "$button"
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((from_x + step * (to_x - from_x) / 6)) $((from_y + 4 + step * (to_y - from_y - 4) / 6))
    sleep 0.1
  done
  xdotool mousemove $((to_x + 2)) "$to_y"
  sleep 0.3
  xdotool mouseup "$button"
}
scenes_bottom() { "$shot" --bounds "$pictures/$1.png" "${tree[@]}" 008000 | cut -d' ' -f4; }
away() { xdotool mousemove $((X + 600)) $((Y + 300)); }
drop_started=$(now_ms)
away
picture 13a-before-drops
drag 1 "${first_scene[@]}" "${last_movie_node[@]}"
sleep 1
away
picture 13b-scene-dropped
copied_bottom=$(scenes_bottom 13b-scene-dropped)
[ "${copied_bottom:-0}" -ge $((gb + 12)) ] ||
  fail "a scene dropped on the other movie's node added no scene row to the tree (bottom ${copied_bottom:-none}, was $gb)"
[ "$(xdotool getwindowname "$main")" = "${titles[1]}" ] ||
  fail "the movie that received the scene was not made the active one: $(xdotool getwindowname "$main")"
# The right button: nothing while hovering, the choice at the drop.
drag 3 "${first_scene[@]}" "${last_movie_node[@]}"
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
drag 1 $((gr + 20)) "${last_scene[1]}" $((gr + 20)) $((copied_bottom + 3))
sleep 1
away
picture 13g-scene-moved-down
order=$(scene_order)
[[ "$order" == "Finale Scene "* ]] || fail "a scene dragged down past another did not land after it: $order"
note "the drops took $(($(now_ms) - drop_started)) ms"

note "a shape drawn on the stage, dragged off it with the right button onto the other scene's node"
# The Tools toolbar stands right of the Organiser's edge: the selection tool
# at its top, the rectangle tool below it. The stage is the movie's red.
tool_selection=($((edge + 17)) $((Y + 113)))
tool_rectangle=($((edge + 17)) $((Y + 135)))
read -r sl st sr sb <<<"$("$shot" --bounds "$pictures/13g-scene-moved-down.png" $((edge + 30)) $((Y + 120)) \
  $((X + 780)) $((Y + 460)) FF0000)" || abort "the stage was not found right of the Organiser"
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
drag 3 "${centre[@]}" $((gr + 20)) "${last_scene[1]}"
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
strip=($((X + 2)) $((Y + 100)) $((X + 24)) $((Y + 500)))
tab_y() {
  "$shot" --samples "$pictures/$1.png" $((X + 8)) $((Y + 100)) $((X + 9)) $((Y + 500)) 1 |
    sed -n 's/.*"y": \([0-9]*\).*/\1/p' |
    awk -v n="$2" 'NR == 1 { s = $1; p = $1; next }
      $1 != p + 1 { if (p - s > 20 && ++k == n) print s + int((p - s) / 2); s = $1 }
      { p = $1 }
      END { if (p - s > 20 && ++k == n) print s + int((p - s) / 2) }'
}

note "a definition dragged from \" Object Definitions \" onto the stage"
definitions=$(tab_y 14d-move-undone 2)
[ -n "$definitions" ] || abort "the Organiser shows no second tab"
click $((X + 15)) $((Y + 100 + definitions))
away
picture 15a-definitions-tab
# The rectangle's definition shows the shapes' yellow picture; its label is
# right of it.
read -r dl dt dr db <<<"$("$shot" --bounds "$pictures/15a-definitions-tab.png" "${tree[@]}" FFDC00)" ||
  abort "the \" Object Definitions \" tab shows no shape definition"
drop_point=($((sl + 45)) $((sb - 35)))
drop_box=($((drop_point[0] - 40)) $((drop_point[1] - 28)) $((drop_point[0] + 40)) $((drop_point[1] + 28)))
outline() { "$shot" --count "$pictures/$1.png" "${drop_box[@]}" 000000; }
drag 1 $((dr + 15)) $(((dt + db) / 2)) "${drop_point[@]}"
sleep 1
away
picture 15b-definition-dropped
note "black outline pixels about the drop point: $(outline 15a-definitions-tab) before, $(outline 15b-definition-dropped) after"
[ "$(outline 15b-definition-dropped)" -gt $(($(outline 15a-definitions-tab) + 80)) ] ||
  fail "the definition dropped on the stage did not appear where it was dropped"
key ctrl+z
sleep 0.8
away
picture 15c-instance-undone
[ "$(outline 15c-instance-undone)" -le $(($(outline 15a-definitions-tab) + 10)) ] ||
  fail "Ctrl+Z did not take the dropped definition's instance back in one step"

note "a scene moved with Shift into the first movie, undone there and redone from the last"
# The rows are as high as the two movies' nodes are apart less a scene row.
row_h=$((last_movie_node[1] - first_scene[1]))
read -r _ shape_top _ shape_bottom <<<"$("$shot" --bounds "$pictures/15c-instance-undone.png" "${tree[@]}" FFDC00)" ||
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
drag 1 $((gr + 20)) $(((shape_top + shape_bottom) / 2 - row_h)) $((gl + 8)) $((first_scene[1] - row_h))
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

note "the Organiser's edge dragged wider"
# The divider right of the Organiser, dragged 60 pixels to the right; the
# tree's edge found again on the picture.
organiser_edge() {
  "$shot" --bounds "$pictures/$1.png" $((X + 30)) $((Y + 400)) $((X + 400)) $((Y + 401)) C0C0C0 |
    cut -d' ' -f1
}
xdotool mousemove $((edge + 2)) $((Y + 300)) mousedown 1
sleep 0.1
xdotool mousemove $((edge + 30)) $((Y + 300))
sleep 0.1
xdotool mousemove $((edge + 62)) $((Y + 300))
sleep 0.1
xdotool mouseup 1
xdotool mousemove $((X + 600)) $((Y + 300))
picture 14-wider
wide=$(organiser_edge 14-wider)
note "the Organiser's edge moved from $edge to $wide"
[ "${wide:-0}" -ge $((edge + 55)) ] && [ "${wide:-0}" -le $((edge + 65)) ] ||
  fail "dragging the Organiser's edge by 60 pixels moved it to ${wide:-nowhere} from $edge"

note "the Organiser's Universal tab chosen"
universal=$(tab_y 14-wider 4)
[ -n "$universal" ] || abort "the Organiser shows no fourth tab"
click $((X + 15)) $((Y + 100 + universal))
xdotool mousemove $((X + 600)) $((Y + 300))
picture 14-universal
[ "$("$shot" --differ "$pictures/14-wider.png" "$pictures/14-universal.png" "${strip[@]}" 24)" -gt 20 ] ||
  fail "a click on the Universal tab did not choose it"

note "File > Exit"
click "${file_menu[@]}"
changed 02-main-window 06-file-menu || fail "the File menu did not open"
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

note "started again: the Organiser as it was left, the last movie from Recent Files"
start_editor "$scratch/work"
wait_editor_started 16-started-again
picture 16-started-again
again=$(organiser_edge 16-started-again)
[ "$("$shot" --differ "$pictures/14-universal.png" "$pictures/16-started-again.png" "${strip[@]}" 24)" -le 5 ] ||
  fail "started again, the Organiser does not open on the Universal tab"
[ "${again:-0}" = "${wide:-}" ] || fail "started again, the Organiser ends at ${again:-nowhere}, not at ${wide:-} where it was left"
keys alt+f f 1
if wait_windows "$(basename "$last_movie") - Ondrel 2" 1 10000; then
  picture 17-recent-file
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
  # The manager owns the screen's selection once it runs.
  sleep 0.5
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
