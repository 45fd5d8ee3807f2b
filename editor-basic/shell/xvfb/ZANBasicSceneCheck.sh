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
scene_menu=(92 35)
item_insert_scene=(120 56)
# Pure red pixels in the bars across the top of the main window, left of the
# Basic toolbar's Movie Properties button (whose picture has red of its own):
# only the Basic toolbar's enabled Cut and Duplicate pictures have them there.
red_in_bars() { "$shot" --count "$pictures/$1.png" 0 20 112 130 FF0000; }
# The same in the Cut button's picture alone.
red_in_cut() { "$shot" --count "$pictures/$1.png" 14 78 35 98 FF0000; }

start_editor "$scratch/work"
wait_editor_started 01-started
picture 02-main-window
# A new project shows its one scene selected: Duplicate is enabled, Cut (which
# needs a scene left behind) is not.
red=$(red_in_cut 02-main-window)
echo "$name: red pixels in Cut's picture with one scene: $red"
[ "$red" -eq 0 ] || fail "with one scene Cut shows enabled ($red red pixels)"
red=$(red_in_bars 02-main-window)
[ "$red" -gt 0 ] || fail "with its one scene selected Duplicate shows disabled"

# Scene > Insert Scene, twice, with the mouse on the menu bar (the main
# window stands at 0, 0, 800 by 600).
last=02-main-window
for round in 1 2; do
  click "${scene_menu[@]}"
  changed "$last" "0$((round * 2 + 1))-scene-menu-$round" || abort "a click on Scene opened no menu"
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
# picture: their strip lies just above the grey page (down the window's left
# edge, the first run of grey over 100 rows high), and along the middle of
# its labels each label is a run of columns holding more than the face
# colour (a tab's border is a run of a few columns, left out; a label's
# letters stand closer together than the labels).
tab_labels() {
  local page_top
  page_top=$("$shot" --rows "$pictures/$1.png" 8 40 9 590 808080 |
    awk 'NR > 1 && $1 - e > 100 { print e; exit } { e = $2 }')
  [ -n "$page_top" ] || return 1
  "$shot" --columns "$pictures/$1.png" 4 $((page_top - 18)) 780 $((page_top - 6)) C0C0C0 |
    awk '$2 - $1 <= 3 { next } s == "" { s = $1; e = $2; next } $1 - e <= 6 { e = $2; next }
      { if (e - s >= 10) print s, e; s = $1; e = $2 } END { if (e - s >= 10) print s, e }'
  echo "y $((page_top - 12))"
}
xdotool mousemove 790 590
picture 10-before-rename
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
  [ "$r" -le 780 ] || fail "the Definitions tab's label reaches $r, past the strip"
  xdotool mousemove $(((l + r) / 2)) "$tab_y" click 1
  xdotool mousemove 790 590
  changed 11-long-name 12-definitions || fail "a click on the Definitions tab showed nothing new"
fi
grep -aq "$(printf 'N%.0s' $(seq 216))" "$project" &&
  fail "the rename reached the saved file without a save"

finish
