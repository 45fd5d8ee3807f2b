#!/usr/bin/env bash
# Instances put on the timeline from the instance rows' context menu, in the
# program started as a program of its own on an X display (run under
# xvfb-run; ctest does) and driven only with real input through the X server
# (xdotool):
#   a right click on the empty rows; New Object > Graduated Fill makes a
#   definition and its instance; a right click again; New Object Copy >
#   Graduated Fill > Graduated Fill 1 inserts a second instance of it; Ctrl+Z
#   takes that one away again.
# Pictures of each step, among them the timeline with both rows, are kept in
# the pictures folder.
#
# Usage: ZANTimelineInsertInstanceCheck.sh <ZANEditor> <ZANScreenShot> <pictures folder>
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 <ZANEditor> <ZANScreenShot> <pictures folder>" >&2
  exit 2
fi
program=$(realpath "$1")
shot=$(realpath "$2")
pictures=$(realpath -m "$3")
name=ZANTimelineInsertInstanceCheck

source "$(dirname "$(realpath "$0")")/../../../tools/testing/OndrelEditorCheck.sh"
check_begin
# The main window stands at 0, 0, 800 by 600 with the timeline's rows at the
# bottom of the scene page, the newest on top; the rows are found on the first
# picture (find_layout).
# Menu items are chosen by their access keys: N New Object, W New Object
# Copy, G Graduated Fill (the type, its sub-menu and its one definition).
# Red in the type picture of the second row: there is a second instance.
second_row_red() {
  local top=$((ruler_top + 2 * row_pitch))
  "$shot" --count "$pictures/$1.png" $((timeline_left - 1)) $((top - 1)) $((timeline_left + 17)) \
    $((top + row_pitch - 4)) FF0000
}
start_editor "$scratch/work"
wait_editor_started 00-started
picture 01-scene-page
find_layout 01-scene-page
# A point of the names' column on the second row, empty at first.
rows_x=$((timeline_left + 56))
empty_row_y=$(row_y 2)

# New Object > Graduated Fill.
xdotool mousemove $rows_x $empty_row_y click 3
changed 01-scene-page 02-context-menu || abort "a right click on the rows opened no menu"
# By the access keys: the type list grows as object types are added.
key n
changed 02-context-menu 03-new-object-menu || fail "New Object opened no sub-menu"
key g
changed 03-new-object-menu 04-new-object || abort "choosing Graduated Fill changed nothing"
[ "$(second_row_red 04-new-object)" -eq 0 ] || fail "New Object made more than one instance"

# New Object Copy > Graduated Fill > Graduated Fill 1: Insert Instance.
xdotool mousemove $rows_x $empty_row_y click 3
changed 04-new-object 05-context-menu || abort "a second right click opened no menu"
key w
sleep 0.3
key g
changed 05-context-menu 06-new-object-copy-menu || fail "New Object Copy opened no sub-menus"
key g
changed 06-new-object-copy-menu 07-timeline || abort "choosing Graduated Fill 1 changed nothing"
red=$(second_row_red 07-timeline)
note "red pixels in the second row's picture: $red"
[ "$red" -gt 20 ] || fail "Insert Instance put no second row on the timeline ($red red pixels)"

# Ctrl+Z takes the new instance away.
key ctrl+z
changed 07-timeline 08-undone || fail "Ctrl+Z changed nothing on the screen"
[ "$(second_row_red 08-undone)" -eq 0 ] || fail "Ctrl+Z left the second instance"

finish
