#!/usr/bin/env bash
# The scene commands as a user meets them, on an X display (run under
# xvfb-run; ctest does), the program started as a program of its own and
# driven only with real input through the X server (xdotool):
#   Scene > Insert Scene twice from the menu, then Ctrl+Z; the Edit menu
#   opened shows the undo item; the project saved with Ctrl+S holds the
#   second scene and not the third.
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

finish
