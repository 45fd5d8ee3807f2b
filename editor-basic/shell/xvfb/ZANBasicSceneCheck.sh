#!/usr/bin/env bash
# The scene commands as a user meets them, on an X display (run under
# xvfb-run; ctest does), the program started as a program of its own and
# driven only with real input through the X server (xdotool):
#   Scene > Insert Scene twice from the menu, then Ctrl+Z; the Edit menu
#   opened shows the undo item; the project saved with Ctrl+S holds the
#   second scene and not the third.
# A scene renamed to 216 characters by a double click on its tab leaves
# every tab in the strip, the Definitions tab chosen by a click.
# The Basic toolbar is checked in the pictures: its Cut and Duplicate
# pictures (red scissors, a red figure) show once a scene is selected among
# several. Pictures of each step are kept in the pictures folder.
#
# Usage: ZANBasicSceneCheck.sh <ZANEditor> <ZANScreenShot> <pictures folder>
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 <ZANEditor> <ZANScreenShot> <pictures folder>" >&2
  exit 2
fi
program=$(realpath "$1")
shot=$(realpath "$2")
pictures=$(realpath -m "$3")
name=ZANBasicSceneCheck

source "$(dirname "$(realpath "$0")")/../../../tools/testing/OndrelEditorCheck.sh"
check_begin
# The bars along the top of the main window, from below its caption to the
# page, left of the Basic toolbar's Movie Properties button (whose picture
# has red of its own: a film frame of cyan with red arrows): only the Basic
# toolbar's enabled Cut and Duplicate pictures have pure red there. Cut's
# picture is the first along that bar, after its grip. Sets bars and
# cut_picture (left top right bottom, screen) from a picture.
find_bars() {
  local movie_properties top bottom y cut
  movie_properties=($(bar_button "$1" 00FFFF FF0000)) ||
    abort "no Movie Properties button on the bars (see $1.png)"
  main_box || abort "the main window is gone"
  top=$(caption_place "$1" "$(newest_window "ZAN Editor")" | cut -d' ' -f3)
  bottom=$(bars_bottom "$1")
  [ -n "$top" ] && [ -n "$bottom" ] || abort "the bars were not found (see $1.png)"
  bars=("$main_x" "$top" $((movie_properties[0] - 12)) "$bottom")
  y=${movie_properties[1]}
  cut=$("$shot" --columns "$pictures/$1.png" "$main_x" $((y - 8)) "${movie_properties[0]}" $((y + 8)) C0C0C0 |
    awk '$2 - $1 >= 8 { print; exit }')
  [ -n "$cut" ] || abort "no Cut picture on the Basic toolbar (see $1.png)"
  cut_picture=("${cut% *}" $((y - 8)) "${cut#* }" $((y + 8)))
}
red_in_bars() { "$shot" --count "$pictures/$1.png" "${bars[@]}" FF0000; }
# The same in the Cut button's picture alone.
red_in_cut() { "$shot" --count "$pictures/$1.png" "${cut_picture[@]}" FF0000; }

start_editor "$scratch/work"
wait_editor_started 01-started
picture 02-main-window
find_bars 02-main-window
# A new project shows its one scene selected: Duplicate is enabled, Cut (which
# needs a scene left behind) is not.
red=$(red_in_cut 02-main-window)
echo "$name: red pixels in Cut's picture with one scene: $red"
[ "$red" -eq 0 ] || fail "with one scene Cut shows enabled ($red red pixels)"
red=$(red_in_bars 02-main-window)
[ "$red" -gt 0 ] || fail "with its one scene selected Duplicate shows disabled"

# Scene > Insert Scene, twice, with the mouse on the menu bar: Scene found
# by its key (menu_title), Insert Scene the first item of its pane.
scene_menu=($(menu_title s)) || abort "Alt+S opened no Scene menu"
last=02-main-window
for round in 1 2; do
  click "${scene_menu[@]}"
  changed "$last" "0$((round * 2 + 1))-scene-menu-$round" || abort "a click on Scene opened no menu"
  pane=$(menu_pane) || abort "a click on Scene opened no menu's pane"
  item_insert_scene=($(menu_item "0$((round * 2 + 1))-scene-items-$round" "$pane" 1)) ||
    abort "the Scene menu shows no items"
  xdotool mousemove "${item_insert_scene[@]}"
  sleep 0.3
  click "${item_insert_scene[@]}"
  last=0$((round * 2 + 2))-inserted-$round
  picture "$last"
done
red=$(red_in_bars "$last")
echo "$name: red pixels in the bars with three scenes: $red"
[ "$red" -ge 20 ] || fail "the Basic toolbar shows no enabled Cut and Duplicate pictures ($red red pixels)"

# Ctrl+Z takes the second new scene away.
key ctrl+z
changed "$last" 07-undone || fail "Ctrl+Z changed nothing on the screen"

# The Edit menu, its first item the undo item ("Undo Insert Scene").
key alt+e
changed 07-undone 08-edit-menu || fail "Alt+E opened no Edit menu"
key Escape
key Escape

# Saved, the project holds Scene 2 and no Scene 3.
project=$scratch/work/scenes.zan
key ctrl+s
wait_windows "Save Document" 1 10000 || abort "Ctrl+S showed no save dialog"
picture 09-save-dialog
xdotool type --delay 5 "$project"
key Return
wait_windows "Save Document" 0 10000 at-most || abort "the save dialog stayed open"
deadline=$(($(now_ms) + 10000))
while [ ! -s "$project" ] && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.05; done
[ -s "$project" ] || abort "$project was not saved"
grep -aq "Scene 2" "$project" || fail "the saved project has no Scene 2: Insert Scene did not insert"
if grep -aq "Scene 3" "$project"; then fail "the saved project still has Scene 3: Ctrl+Z did not undo"; fi

# A scene renamed to 216 characters: every tab stays in the strip, so that
# the others and "Definitions" can still be chosen. The tabs are found on the
# picture: their strip lies just above the stage's page (find_layout), as
# wide as it, and along the middle of its labels each label is a run of
# columns holding more than the face colour (a tab's border is a run of a
# few columns, left out; a label's letters stand closer together than the
# labels).
tab_labels() {
  "$shot" --columns "$pictures/$1.png" "${strip[0]}" $((strip[1] - 18)) "${strip[2]}" $((strip[1] - 6)) C0C0C0 |
    awk '$2 - $1 <= 3 { next } s == "" { s = $1; e = $2; next } $1 - e <= 6 { e = $2; next }
      { if (e - s >= 10) print s, e; s = $1; e = $2 } END { if (e - s >= 10) print s, e }'
  echo "y $((strip[1] - 12))"
}
xdotool mousemove 790 590
picture 10-before-rename
# The page's left, top and right on the screen.
find_layout 10-before-rename
strip=($(at "$timeline_left" "$page_top") $(at "$page_right" "$page_top" | cut -d' ' -f1))
strip_right=${strip[2]}
mapfile -t labels < <(tab_labels 10-before-rename)
tab_y=${labels[-1]#y }
unset 'labels[-1]'
echo "$name: the tabs' labels at ${labels[*]}, row $tab_y"
[ "${#labels[@]}" -eq 3 ] || abort "the tab strip shows ${#labels[@]} labels, not Scene 1, Scene 2 and Definitions"
read -r l r <<<"${labels[1]}"
xdotool mousemove $(((l + r) / 2)) "$tab_y" click --repeat 2 --delay 80 1
sleep 0.5
key ctrl+a
xdotool type --delay 2 "$(printf 'N%.0s' $(seq 216))"
picture 11-typing
key Return
xdotool mousemove 790 590
changed 11-typing 11-long-name || fail "Return did not end the renaming"
mapfile -t labels < <(tab_labels 11-long-name)
unset 'labels[-1]'
echo "$name: with the long name the labels lie at ${labels[*]}"
if [ "${#labels[@]}" -ne 3 ]; then
  fail "with a scene name of 216 characters the strip shows ${#labels[@]} labels, not 3"
else
  read -r l r <<<"${labels[2]}"
  [ "$r" -le "$strip_right" ] || fail "the Definitions tab's label reaches $r, past the strip ($strip_right)"
  xdotool mousemove $(((l + r) / 2)) "$tab_y" click 1
  xdotool mousemove 790 590
  changed 11-long-name 12-definitions || fail "a click on the Definitions tab showed nothing new"
fi
grep -aq "$(printf 'N%.0s' $(seq 216))" "$project" &&
  fail "the rename reached the saved file without a save"

finish
