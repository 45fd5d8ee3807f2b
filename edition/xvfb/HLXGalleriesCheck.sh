#!/usr/bin/env bash
# Galleries in the whole program, started as run.sh starts it on a movie
# project and driven only with real input through the X server (xdotool):
#   1. a rectangle drawn on the stage and copied (Ctrl+C);
#   2. Galleries > New Gallery: the Organiser shows " Galleries " with the new
#      gallery listed;
#   3. the thumbnail grid's context menu (a right click on the empty grid,
#      found on the picture under the band below the gallery list, while the
#      stage holds the focus): Cut, Copy, Delete Object(s) and Duplicate are
#      greyed, Paste is not; Paste puts the rectangle's thumbnail into the
#      grid and leaves the stage as it was;
#   3b. the thumbnail dragged onto the stage: a copy shows where it was let
#      go, the thumbnail stays; 3c. dragged with Shift: moved, gone from
#      the grid; Ctrl+Z in the movie brings it back, Ctrl+Y moves it again;
#   3f. an instance node of the " Scenes " tab dragged over the " Galleries "
#      tab (resting there shows the pane) into the grid: a thumbnail again,
#      and one Ctrl+Z with the grid clicked takes it back (Ctrl+Y brings it
#      again); another instance node after it: two thumbnails;
#   4. Galleries > Save Gallery As writes Shapes.hlq;
#   5. the grid's context menu, Thumbnail Size > Huge: the size is kept in the
#      options;
#   6. a second paste, then File > Exit asks to save the movie and the
#      gallery (Yes to both);
#   7. started again with no file named: the movie and the gallery open
#      again, and Galleries > Save Gallery shows the gallery's thumbnails at
#      the huge size (150 by 113 cells).
# Pictures of each step are kept in the pictures folder.
#
# Usage: HLXGalleriesCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=HLXGalleriesCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin
work=$scratch/work
settings="$XDG_CONFIG_HOME/Brannock Fields/Ondrel 2/settings.txt"

differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}"; }
# The program asks whether to save: Yes.
answer_yes() {
  local box
  wait_windows "$main_title" 2 10000 || return 1
  box=$(newest_window "$main_title")
  picture "$1"
  key alt+y
  wait_gone "$box"
}

"$make_movie" "$work/Red.hlx" || abort "the check's project could not be written"
start_editor "$work" Red.hlx
wait_editor_started 00-started
# The Organiser, the Tools toolbar beside it and the stage's page are found
# on a picture (fit_layout, find_tools); the stage is the movie's red.
fit_layout 00-layout
xdotool mousemove $(at 790 590)
picture 00-tools
find_tools 00-tools
read -r sl st sr sb <<<"$("$shot" --bounds "$pictures/00-tools.png" $(stage_box) FF0000)"
[ -n "$sb" ] || abort "the stage was not found right of the Organiser (see 00-tools.png)"
centre=($(((sl + sr) / 2)) $(((st + sb) / 2)))

note "1. a rectangle drawn on the stage and copied"
picture 01-before-rectangle
# The rectangle tool, the second, dragged about the stage's middle.
tool 2
xdotool mousemove $((centre[0] - 40)) $((centre[1] - 30)) mousedown 1
sleep 0.1
xdotool mousemove "${centre[@]}"
sleep 0.1
xdotool mousemove $((centre[0] + 40)) $((centre[1] + 30))
sleep 0.1
xdotool mouseup 1
xdotool mousemove $(at 790 590)
changed 01-before-rectangle 01-rectangle 5000 || abort "the rectangle tool drew nothing"
key ctrl+c

note "2. Galleries > New Gallery"
menu g n
changed 01-rectangle 02-new-gallery 5000 || abort "New Gallery changed nothing"
find_grid 02-new-gallery || abort "no galleries pane in the Organiser (no band under a gallery list)"
top=$grid_y
note "the thumbnail grid starts below $top"

note "3. the grid's context menu on the empty grid, the stage holding the focus"
# An item is offered when its label is drawn in dark letters; a greyed one
# is drawn in the shadow's grey (and its white relief), with no dark pixel.
item_offered() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$2")"
  "$shot" --spans "$pictures/$1.png" $((X + 28)) "$3" $((X + WIDTH - 4)) "$4" 000000 0 60 >/dev/null
}
xdotool mousemove "$grid_x" $((top + 60)) click 3
pane=$(menu_pane) || abort "a right click on the empty grid opened no menu"
# The pointer off the items, so that none is drawn as the one under it.
xdotool mousemove $(at 790 590)
sleep 0.5
picture 03-grid-menu
mapfile -t rows < <(menu_items 03-grid-menu "$pane")
[ "${#rows[@]}" -ge 5 ] || abort "the grid's menu shows ${#rows[@]} items (see 03-grid-menu.png)"
offered=
for n in 0 1 2 3 4; do
  if item_offered 03-grid-menu "$pane" ${rows[$n]}; then offered+=+; else offered+=-; fi
done
note "Cut, Copy, Paste, Delete Object(s), Duplicate: $offered"
[ "$offered" = "--+--" ] ||
  fail "on the empty grid Cut, Copy, Delete and Duplicate are not all greyed, or Paste is (\"$offered\")"
read -r first last <<<"${rows[2]}"
pane_x=$(xdotool getwindowgeometry --shell "$pane" | sed -n 's/^X=//p')
click $((pane_x + 40)) $(((first + last) / 2))
wait_gone "$pane" || abort "Paste did not close the grid's menu"
xdotool mousemove $(at 790 590)
changed 02-new-gallery 03-pasted 5000 || abort "the grid's Paste changed nothing"
read -r tl tt tr tb <<<"$(thumbnails 03-pasted $((top + 1)))"
[ -n "$tb" ] || abort "the grid's Paste put no thumbnail in the grid (see 03-pasted.png)"
note "the thumbnail lies at $tl $tt $tr $tb"
[ $((tr - tl)) -eq 70 ] || fail "the thumbnail is $((tr - tl)) pixels wide, not the normal 70"

# The stage is the movie's red on its page; the paste left it alone.
read -r sl st sr sb < <("$shot" --bounds "$pictures/03-pasted.png" $(stage_box) FF0000) ||
  abort "the stage was not found right of the Organiser"
# (A copy pasted into the movie would stand over the rectangle, shifted by
# the paste offset: well over a hundred pixels.)
stage_changed=$(differ 02-new-gallery 03-pasted "$sl" "$st" "$sr" "$sb")
[ "${stage_changed:-1000}" -le 100 ] ||
  fail "the grid's Paste changed the stage in $stage_changed pixels: it pasted into the movie"
thumb=($(((tl + tr) / 2)) $(((tt + tb) / 2)))
drop_point=($((sl + 45)) $((sb - 35)))
thumbnail_shown() { [ -n "$(thumbnails "$1" $((top + 1)))" ]; }

note "3b. the thumbnail dragged onto the stage: a copy there, the gallery unchanged"
drag_started=$(now_ms)
button_drag 1 "${thumb[@]}" "${drop_point[@]}"
sleep 1
xdotool mousemove $(at 790 590)
picture 03b-thumbnail-dropped
# The copy stands centred where it was let go (the drag lets go 2 pixels
# right of the point): its black outline, 80 by 60 pixels as drawn, and its
# handles show left of the rectangle in the middle, which has none there.
stage_changed=$(differ 03-pasted 03b-thumbnail-dropped "$sl" "$st" "$sr" "$sb")
note "the stage changed in $stage_changed pixels"
[ "${stage_changed:-0}" -gt 150 ] || fail "the thumbnail dragged onto the stage made no instance there"
read -r bl bt br bb < <("$shot" --bounds "$pictures/03b-thumbnail-dropped.png" "$sl" "$st" \
  $((centre[0] - 45)) "$sb" 000000)
note "the copy's outline left of the middle: $bl $bt $br $bb"
{ [ -n "$bb" ] && [ $((bl - (drop_point[0] + 2 - 40))) -ge -6 ] && [ $((bl - (drop_point[0] + 2 - 40))) -le 6 ] &&
  [ $(((bt + bb) / 2 - drop_point[1])) -ge -6 ] && [ $(((bt + bb) / 2 - drop_point[1])) -le 6 ]; } ||
  fail "the thumbnail dragged onto the stage did not land where it was let go, about ${drop_point[*]} (see 03b-thumbnail-dropped.png)"
thumbnail_shown 03b-thumbnail-dropped || fail "a thumbnail dragged onto the stage left the grid"

note "3c. dragged with Shift: moved out of the gallery; Ctrl+Z and Ctrl+Y in the movie"
xdotool keydown shift
button_drag 1 "${thumb[@]}" $((drop_point[0] + 60)) $((drop_point[1] - 50))
xdotool keyup shift
sleep 1
xdotool mousemove $(at 790 590)
picture 03c-thumbnail-moved
thumbnail_shown 03c-thumbnail-moved && fail "a thumbnail moved onto the stage with Shift stayed in the grid"
key ctrl+z
sleep 1
picture 03d-move-undone
thumbnail_shown 03d-move-undone || fail "Ctrl+Z in the movie did not bring the thumbnail back into the grid"
key ctrl+y
sleep 1
picture 03e-move-redone
thumbnail_shown 03e-move-redone && fail "Ctrl+Y in the movie did not move the thumbnail out of the grid again"

note "3f. an instance node of the movie dragged over the \" Galleries \" tab into the grid"
# The Organiser's tabs stand one below the other at its left: down a column
# just inside their left edge each tab's face is a run of one colour between
# the borders (organiser_tab_y); a click in the strip's middle chooses one.
scenes_tab=$(organiser_tab_y 03e-move-redone 1)
galleries_tab=$(organiser_tab_y 03e-move-redone 5)
[ -n "$scenes_tab" ] && [ -n "$galleries_tab" ] || abort "the Organiser's tabs were not found"
click "$tabs_middle" "$scenes_tab"
xdotool mousemove $(at 790 590)
picture 03f-scenes-tab
# The instances show the shapes' yellow picture; the last one in the tree.
read -r nl nt nr nb < <("$shot" --bounds "$pictures/03f-scenes-tab.png" "$tree_left" "$tree_top" \
  "$tree_right" "$tree_bottom" FFDC00) ||
  abort "the Scenes tab shows no instance node"
# A node dragged into the grid: pressed, past the drag distance, rested on
# the " Galleries " tab (which shows the pane), then into the grid.
node_to_grid() {
  local node=("$@") step
  click "${node[@]}"
  sleep 0.5
  xdotool mousemove "${node[@]}" mousedown 1
  for step in 1 2 3; do
    xdotool mousemove $((node[0] - step * 3)) $((node[1] + step * 3))
    sleep 0.1
  done
  xdotool mousemove "$tabs_middle" "$galleries_tab"
  sleep 0.2
  xdotool mousemove $((tabs_middle - 1)) "$galleries_tab"
  sleep 1.5
  xdotool mousemove "$grid_x" $((top + 60))
  sleep 0.3
  xdotool mousemove $((grid_x + 2)) $((top + 60))
  sleep 0.3
  xdotool mouseup 1
  sleep 1
  xdotool mousemove $(at 790 590)
}
node_to_grid $((nr + 15)) $((nb - 4))
picture 03g-node-dropped
read -r tl tt tr tb <<<"$(thumbnails 03g-node-dropped $((top + 1)))"
[ -n "$tb" ] || fail "the instance node dropped into the grid made no thumbnail"
# One undo, with the grid clicked (below its thumbnails), takes the copy back.
click "$grid_x" $(((tb + tree_bottom) / 2))
sleep 0.3
key ctrl+z
sleep 1
xdotool mousemove $(at 790 590)
picture 03g-node-undone
thumbnail_shown 03g-node-undone && fail "one Ctrl+Z in the grid did not take the dropped instance back"
key ctrl+y
sleep 1
picture 03g-node-redone
read -r tl tt tr tb <<<"$(thumbnails 03g-node-redone $((top + 1)))"
[ -n "$tb" ] || fail "Ctrl+Y in the grid did not bring the dropped instance back"

note "3h. a second instance node dragged into the grid: two thumbnails"
click "$tabs_middle" "$scenes_tab"
xdotool mousemove $(at 790 590)
picture 03h-scenes-tab
# The node above the last: the lowest yellow above the last node's picture.
read -r _ _ _ ob <<<"$("$shot" --bounds "$pictures/03h-scenes-tab.png" "$tree_left" "$tree_top" \
  "$tree_right" $((nb - 14)) FFDC00)"
[ -n "$ob" ] || abort "the Scenes tab shows no second instance node"
node_to_grid $((nr + 15)) $((ob - 4))
picture 03i-second-node-dropped
read -r ul ut ur ub <<<"$(thumbnails 03i-second-node-dropped $((top + 1)))"
note "the thumbnails lie at $ul $ut $ur $ub, the first alone at ${tl:-} ${tt:-} ${tr:-} ${tb:-}"
# The second cell stands beside the first, or below it.
[ -n "$ub" ] && [ -n "${tb:-}" ] && { [ $((ur - ul)) -gt $((tr - tl + 20)) ] || [ $((ub - ut)) -gt $((tb - tt + 20)) ]; } ||
  fail "a second instance node dropped into the grid made no second thumbnail"
note "the drags took $(($(now_ms) - drag_started)) ms"

note "4. Galleries > Save Gallery As"
# The last item of the menu.
menu g Up Return
box=$(dialog "Save Document") || abort "Save Gallery As showed no save dialog"
picture 04-save-dialog
key ctrl+a
xdotool type --delay 5 "$work/Shapes.hlq"
key Return
wait_gone "$box" || abort "the save dialog stayed open"
wait_file "$work/Shapes.hlq" || abort "Shapes.hlq was not written"

note "5. the grid's context menu: Thumbnail Size > Huge"
# In the grid's empty lower part.
grid_low=$(((top + tree_bottom) / 2))
xdotool mousemove "$grid_x" "$grid_low" click 3
menu_pane >/dev/null || abort "a right click on the grid opened no menu"
sleep 0.5
picture 05-context-menu
# Thumbnail Size and Huge by their keys: t, h (the first letters of their
# names, which no item above them took).
keys t h
xdotool mousemove $(at 790 590)
sleep 0.5
picture 05-huge
grep -rq "GalleryThumbnailWidth.*150" "$XDG_CONFIG_HOME" ||
  fail "Huge did not store the width 150: $(grep -rh GalleryThumbnail "$XDG_CONFIG_HOME" | paste -sd ' ')"

note "6. a second paste, then File > Exit asks about the movie and the gallery"
xdotool mousemove "$grid_x" "$grid_low" click 1
sleep 0.3
key ctrl+v
sleep 0.3
menu f x
answer_yes 06-save-movie || fail "File > Exit did not ask to save the movie"
answer_yes 06-save-gallery || fail "File > Exit did not ask to save the gallery"
deadline=$(($(now_ms) + 10000))
while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.05; done
kill -0 "$pid" 2>/dev/null && abort "File > Exit left the program running"
wait "$pid"
pid=

note "7. started again: the movie and the gallery open again"
start_editor "$work"
wait_editor_started 07-started-again
wait_windows "Red.hlx - $main_title" 1 10000 || fail "the movie did not open again by itself"
fit_organiser 07-layout || abort "the Organiser's edge was not found on the picture"
# Save Gallery saves the current gallery, unchanged, and shows its tab.
menu g Up Up Return
xdotool mousemove $(at 790 590)
sleep 0.5
picture 07-gallery-reopened
find_grid 07-gallery-reopened || abort "the galleries pane did not show after a restart"
top=$grid_y
read -r tl tt tr tb <<<"$(thumbnails 07-gallery-reopened $((top + 1)))"
[ -n "$tb" ] || abort "no thumbnail of the reopened gallery"
note "the first thumbnail lies at $tl $tt $tr $tb"
# The bounds' right edge lies just past the cells.
[ $((tr - tl)) -eq 150 ] || fail "the thumbnails are $((tr - tl)) pixels wide, not the huge 150"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
finish
