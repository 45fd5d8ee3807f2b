#!/usr/bin/env bash
# The preset shapes and metafiles of the program, as a user reaches them on an
# X display (run under xvfb-run; ctest does): the whole program started as
# run.sh starts it with a movie project on its command line, driven only with
# real input through the X server (xdotool):
#   the Tools toolbar's "Create Shape Tool" drop-down opened at its arrow, the
#   "Stars" sub-menu's thumbnails shown and a star picked: the button shows
#   the star, a drag on the stage draws it filled;
#   the fill drop-down's "Gradient..." on the star: its "Add Custom" fills a
#   custom well, which is still there when the dialog is cancelled and
#   opened again, and OK turns the star's fill into a gradient;
#   Ctrl+Z twice takes the gradient and the star away;
#   Insert > Import Vector File... with a metafile written here: the drawing
#   shows on the stage with its node alone selected in the Organiser, Ctrl+Z
#   takes it away; a damaged metafile is refused
#   with its message and the stage stays as it was;
#   Insert > New Object > Shape, chosen in the Organiser's " Object
#   Definitions ": in its shape editor a star from the same drop-down drawn
#   filled; Options > "View/Shape Handle Styles" (the page found by its
#   name) gives the point handles a green first colour, and the star's
#   handles show green; Ctrl+Z takes the star away;
#   File > Exit and started again: the gradient dialog still shows the
#   custom fill.
# What it clicks it finds by the windows' names or from the pictures: the
# Organiser, the Tools toolbar and the stage's page on the main window's
# picture (fit_layout, find_tools), the stage by its red, the drop-down's
# arrow beside the fourth tool and the Stars' pictures in their popup
# (preset_star), the fill drop-down as the only button showing the current
# (red) fill and its popup's "Gradient..." (fill_gradient), the Organiser's
# tabs as runs of one colour down its strip, the shape editor's origin by
# its cross, the handle colour's well beside the page's only light blue, the
# dialogs' buttons along their bottoms.
#
# Usage: HLXShapeFilesCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=HLXShapeFilesCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin

dialog() {
  wait_windows "$1" 1 "${2:-10000}" || return 1
  newest_window "$1"
}
# Opens the fill drop-down's popup and chooses "Gradient..." (fill_gradient).
open_gradient_dialog() { fill_gradient "${1:-07-fill-popup}"; }
# Whether the gradient dialog shown shows the custom fill: the dialog as it
# was pictured once the fill was added (it opens on the same fill), wherever
# it stands now.
custom_kept() {
  local now
  eval "$(xdotool getwindowgeometry --shell --prefix NOW_ "$2")"
  now=$(differ 08-custom-added "$1" "${gradient_box[@]}" 24 $((NOW_X - GRADIENT_X)) $((NOW_Y - GRADIENT_Y)))
  note "the gradient dialog differs in $now pixels from the one with the custom fill added"
  [ "$now" -le 10 ]
}
# The fill drop-down's well on a picture: the rightmost red of the bars.
find_fill_drop_down() { fill_button "$1" FF0000; }
start_on_movie 01-started
fit_layout 01-layout
away=($(at 790 590))
xdotool mousemove "${away[@]}"
picture 02-main-window
find_tools 02-main-window
# The stage's empty page right of the check movie's red stage (a box of 140
# pixels square beside it); what lies right of the Tools toolbar, below the
# bars along the top, down to the Organiser's bottom.
read -r sl st sr sb <<<"$(colour_bounds 02-main-window $(stage_box) FF0000)"
[ -n "$sb" ] || abort "the stage was not found on its page (see 02-main-window.png)"
draw_box=($((sr + 50)) $((st + 30)) $((sr + 190)) $((st + 170)))
document=("$beside_right" "$tree_top" $((main_x + main_w)) "$tree_bottom")
# The preset shapes' button, the fourth tool, as wide as the toolbar.
preset_button=("$organiser_edge" $((tools_y[3] - 10)) "$beside_right" $((tools_y[3] + 10)))

note "the Create Shape Tool drop-down of the Tools toolbar"
# Its arrow, its Stars sub-menu and the second picture there, the
# five-pointed star (preset_star).
preset_star 03-preset 2
sleep 1
xdotool mousemove "${away[@]}"
picture 05-star-picked
[ "$(differ 02-main-window 05-star-picked "${preset_button[@]}")" -gt 20 ] ||
  fail "the drop-down's button does not show the star"

note "the star dragged on the stage"
drag_through "${draw_box[0]}" "${draw_box[1]}" $(((draw_box[0] + draw_box[2]) / 2)) \
  $(((draw_box[1] + draw_box[3]) / 2)) "${draw_box[2]}" "${draw_box[3]}"
xdotool mousemove "${away[@]}"
picture 06-star
red=$(colour_count 06-star "${draw_box[@]}" FF0000)
note "the star's red fill: $red pixels"
[ "$red" -gt 3000 ] || fail "the star drawn shows no red fill ($red pixels)"

note "the star's fill made a gradient with the fill drop-down's Gradient... dialog"
find_fill_drop_down 06-star || abort "no fill drop-down shows the current fill"
open_gradient_dialog
if box=$(dialog "Colour Gradient Fill"); then
  picture 08-gradient-dialog
  eval "$(xdotool getwindowgeometry --shell --prefix GRADIENT_ "$box")"
  gradient_box=("$GRADIENT_X" "$GRADIENT_Y" $((GRADIENT_X + GRADIENT_WIDTH)) $((GRADIENT_Y + GRADIENT_HEIGHT)))
  # The focus starts on "Add Custom": Return adds the gradient to the first
  # free custom well; Escape cancels the dialog, which keeps the custom fill.
  key Return
  sleep 0.5
  picture 08-custom-added
  [ "$(differ 08-gradient-dialog 08-custom-added "${gradient_box[@]}")" -gt 50 ] ||
    fail "Add Custom showed no new custom fill"
  key Escape
  wait_gone "$box" || fail "Escape did not cancel the gradient dialog"
  open_gradient_dialog
  box=$(dialog "Colour Gradient Fill") || abort "Gradient... showed no gradient dialog the second time"
  picture 08-after-cancel
  custom_kept 08-after-cancel "$box" || fail "the custom fill added was lost when the dialog was cancelled"
  # Tab goes on from "Add Custom" to OK.
  keys Tab Return
  wait_gone "$box" || fail "OK did not close the gradient dialog"
  xdotool mousemove "${away[@]}"
  picture 09-gradient
  left=$(colour_count 09-gradient "${draw_box[@]}" FF0000)
  note "red left of the star's fill: $left pixels"
  [ "$left" -lt $((red / 4)) ] || fail "the star's fill is still plain red ($left pixels)"
else
  picture 08-no-gradient-dialog
  fail "Gradient... showed no gradient dialog"
fi

note "Ctrl+Z takes the gradient and the star away"
key ctrl+z
sleep 0.5
key ctrl+z
sleep 0.5
xdotool mousemove "${away[@]}"
picture 10-undone
[ "$(differ 02-main-window 10-undone "${draw_box[@]}")" -lt 50 ] ||
  fail "Ctrl+Z did not take the star away"

note "Insert > Import Vector File... with a metafile"
write_metafile "$scratch/work/green.emf"
keys alt+i Up Return
if box=$(dialog "Open Vector File"); then
  picture 11-import-dialog
  xdotool type --delay 5 "$scratch/work/green.emf"
  key Return
  wait_gone "$box" 3 || key Return
  wait_gone "$box" || abort "the file dialog stayed open"
  sleep 1
  xdotool mousemove "${away[@]}"
  picture 12-imported
  if read -r gl gt gr gb < <(colour_bounds 12-imported "${document[@]}" 00FF00); then
    note "the drawing shows at ($gl, $gt) to ($gr, $gb)"
    [ $((gr - gl)) -gt 50 ] || fail "the imported drawing is too small: $((gr - gl)) pixels"
  else
    fail "the imported drawing does not show on the stage"
  fi
  # The new shape alone is selected, as a drawn one is: in the Organiser the
  # label right of the new node's yellow shape picture shows selected (grey,
  # since the tree has not the focus), the only selected label.
  main_box && find_organiser 12-imported || abort "the Organiser was not found on 12-imported.png"
  labels() {
    "$shot" --spans "$pictures/12-imported.png" "$1" "$2" "$tree_right" "$3" C0C0C0 0 |
      awk '$2 - $1 >= 12 { n++ } END { print n + 0 }'
  }
  if read -r _ yt yr yb < <(colour_bounds 12-imported "$tree_left" "$tree_top" "$tree_right" "$tree_bottom" FFDC00); then
    [ "$(labels "$yr" "$yt" "$yb")" -eq 1 ] && [ "$(labels "$tree_left" "$tree_top" "$tree_bottom")" -eq 1 ] ||
      fail "the imported shape's node is not the one selected in the Organiser"
  else
    fail "the Organiser shows no node for the imported shape"
  fi
  key ctrl+z
  sleep 0.5
  xdotool mousemove "${away[@]}"
  picture 13-import-undone
  [ "$(colour_count 13-import-undone "${document[@]}" 00FF00)" -eq 0 ] ||
    fail "Ctrl+Z did not take the imported drawing away"
else
  picture 11-no-import-dialog
  fail "Insert > Import Vector File... showed no file dialog"
fi

note "a damaged metafile is refused with its message"
head -c 60 "$scratch/work/green.emf" >"$scratch/work/cut.emf"
keys alt+i Up Return
if box=$(dialog "Open Vector File"); then
  xdotool type --delay 5 "$scratch/work/cut.emf"
  key Return
  wait_gone "$box" 3 || key Return
  if message=$(dialog "$main_title" 10000) && [ "$(windows "$main_title")" -ge 2 ]; then
    picture 14-refused
    key Return
  else
    picture 14-not-refused
    fail "the damaged metafile showed no message"
  fi
  sleep 0.5
  xdotool mousemove "${away[@]}"
  picture 15-after-refusal
  [ "$(differ 13-import-undone 15-after-refusal "${document[@]}")" -lt 50 ] ||
    fail "the refused metafile changed the stage"
else
  fail "the second Import Vector File... showed no file dialog"
fi

note "a star from the same drop-down drawn in the shape editor"
# Insert > New Object > Shape; the Organiser's second tab, " Object
# Definitions ", opened whole: the new shape is the node below the movie and
# its group, which the keys choose; the tab puts the document view in
# definition mode and a click on the node the tree highlights shows the
# shape's editor there (or starts editing its label, which Escape ends).
xdotool mousemove "${away[@]}"
picture 16-before-shape
keys alt+i n s
changed 16-before-shape 16-shape-inserted 5000 || fail "Insert > New Object > Shape changed nothing"
definitions_tab=$(organiser_tab_y 16-shape-inserted 2)
[ -n "$definitions_tab" ] || abort "the Organiser shows no second tab"
click "$tabs_middle" "$definitions_tab"
sleep 0.5
keys Home KP_Multiply Down Down
xdotool mousemove "${away[@]}"
picture 16-definitions
read -r nl nt nr nb < <(colour_bounds 16-definitions "$tree_left" "$tree_top" "$tree_right" "$tree_bottom" 000080) ||
  abort "the Organiser shows no chosen node"
click $(((nl + nr) / 2)) $(((nt + nb) / 2))
sleep 0.5
key Escape
xdotool mousemove "${away[@]}"
picture 17-shape-editor
[ "$(differ 16-before-shape 17-shape-editor "${document[@]}")" -gt 1000 ] ||
  abort "choosing the new shape showed no editor"
# The same drop-down's five-pointed star; the editor's page is the longest
# grey of the view, the shape's origin the cross on it, the only black
# there; the star drawn round the origin.
preset_star 18-preset 2
sleep 1
read -r page_l page_r <<<"$(echo $((main_x + shift_x + timeline_left)) $((main_x + shift_x + page_right)))"
read -r editor_top editor_bottom <<<"$(page_grey_run 17-shape-editor "$page_l" "$page_r" $((main_y + main_h)))"
read -r ol ot or ob <<<"$(colour_bounds 17-shape-editor "$page_l" "${editor_top:-$main_y}" "$page_r" \
  "${editor_bottom:-$main_y}" 000000)"
[ -n "$ob" ] || abort "the shape editor shows no origin on its page (see 17-shape-editor.png)"
origin=($(((ol + or) / 2)) $(((ot + ob) / 2)))
editor_box=($((origin[0] - 100)) $((origin[1] - 100)) $((origin[0] + 100)) $((origin[1] + 100)))
drag_through "${editor_box[0]}" "${editor_box[1]}" "${origin[@]}" "${editor_box[2]}" "${editor_box[3]}"
xdotool mousemove "${away[@]}"
picture 19-editor-star
# Its fill is the current one, the gradient chosen above.
drawn=$(differ 17-shape-editor 19-editor-star "${editor_box[@]}")
note "the star in the shape editor: $drawn pixels drawn"
[ "$drawn" -gt 3000 ] || fail "the star drawn in the shape editor shows no fill ($drawn pixels)"

note "Options > View/Shape Handle Styles: the point handles' colour"
# The star's point handles: circles outlined in the first colour, black. The
# page found by its name (the tree's type-ahead); its first colour set to
# green in the colour dialog; OK the first of the buttons in the right half
# of the dialog's lower edge.
[ "$(colour_count 19-editor-star "${document[@]}" 00FF00)" -eq 0 ] || fail "the shape editor shows green before the handles are made green"
keys alt+f Up Up Return
if options=$(dialog "Options"); then
  keys s h
  sleep 0.5
  picture 20-handle-styles
  eval "$(xdotool getwindowgeometry --shell --prefix OPTIONS_ "$options")"
  # The second colour's well is the page's only light blue; the first
  # colour's well, black, is the lowest black above it.
  read -r c2l c2t c2r _ < <(colour_bounds 20-handle-styles "$OPTIONS_X" "$OPTIONS_Y" \
    $((OPTIONS_X + OPTIONS_WIDTH)) $((OPTIONS_Y + OPTIONS_HEIGHT)) A6CAF0) ||
    abort "the Shape Handle Styles page shows no second colour"
  read -r _ _ _ c1b < <(colour_bounds 20-handle-styles $((c2l + 20)) $((c2t - 30)) $((c2r - 5)) $((c2t - 3)) 000000) ||
    abort "the Shape Handle Styles page shows no first colour"
  click $(((c2l + c2r) / 2)) $((c1b - 5))
  if colour=$(dialog "Colour"); then
    xdotool type --delay 30 "0"
    key Tab
    xdotool type --delay 30 "255"
    key Tab
    xdotool type --delay 30 "0"
    picture 21-colour
    key Return
    wait_gone "$colour" || fail "Return did not close the colour dialog"
    picture 22-handle-green
    # OK, Cancel and Help end the buttons along the dialog's bottom.
    ok=$(window_buttons 22-handle-green "$options" | tail -3 | head -1)
    [ -n "$ok" ] || abort "the Options dialog shows no buttons (see 22-handle-green.png)"
    click $ok
    wait_gone "$options" || fail "OK did not close the Options dialog"
  else
    picture 21-no-colour
    fail "a click on the first colour showed no colour dialog"
    key Escape
  fi
  # The star chosen afresh, the empty page below its left clicked first: its
  # point handles are made with the styles now.
  click $((editor_box[0] - 50)) $((editor_box[3] + 40))
  sleep 0.3
  click "${origin[@]}"
  sleep 0.5
  xdotool mousemove "${away[@]}"
  picture 23-handles
  green=$(colour_count 23-handles "${document[@]}" 00FF00)
  note "the star's point handles: $green green pixels"
  [ "$green" -gt 20 ] || fail "the star's point handles are not drawn in the colour chosen"
else
  fail "File > Options showed no Options dialog"
fi
key ctrl+z
sleep 0.5
xdotool mousemove "${away[@]}"
picture 24-editor-undone
[ "$(differ 17-shape-editor 24-editor-undone "${editor_box[@]}")" -lt 50 ] ||
  fail "Ctrl+Z did not take the star away in the shape editor"

note "started again: the custom fill is still there"
# The virtual X server starts afresh when its last client goes, and refuses
# connections meanwhile: a client of the check's own stays connected until
# the program is back (it waits for a window that never comes).
xdotool search --sync --name "^$name holds the display$" >/dev/null 2>&1 &
holder=$!
finish_extra() { kill "$holder" 2>/dev/null; }
keys alt+f x
# The project changed: the question whether to save it, answered No.
if wait_windows "$main_title" 2 5000; then
  key alt+n
fi
started=$(now_ms)
while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt $((started + 20000)) ]; do
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && abort "File > Exit left the program running"
wait "$pid"
pid=
start_editor "$scratch/work" Red.hlx
wait_editor_started 25-started-again
kill "$holder" 2>/dev/null
fit_organiser 25-layout || abort "the Organiser's edge was not found on the picture"
# A rectangle drawn on the stage gives the fill drop-down a fill to show:
# the rectangle tool, the second.
find_tools 25-layout-fitted
tool 2
drag_through "${draw_box[0]}" "${draw_box[1]}" $(((draw_box[0] + draw_box[2]) / 2)) \
  $(((draw_box[1] + draw_box[3]) / 2)) "${draw_box[2]}" "${draw_box[3]}"
xdotool mousemove "${away[@]}"
picture 26-rectangle
if find_fill_drop_down 26-rectangle; then
  open_gradient_dialog 26-fill-popup
  if box=$(dialog "Colour Gradient Fill"); then
    picture 27-gradient-again
    custom_kept 27-gradient-again "$box" || fail "the custom fill was lost across the restart"
    key Escape
    wait_gone "$box" || fail "Escape did not cancel the gradient dialog"
  else
    fail "Gradient... showed no gradient dialog after the restart"
  fi
else
  fail "no fill drop-down shows the rectangle's fill after the restart"
fi
finish
