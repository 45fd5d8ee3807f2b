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
#   shows on the stage, Ctrl+Z takes it away; a damaged metafile is refused
#   with its message and the stage stays as it was;
#   Insert > New Object > Shape, chosen in the Organiser's " Object
#   Definitions ": in its shape editor a star from the same drop-down drawn
#   filled; Options > "View/Shape Handle Styles" (the page found by its
#   name) gives the point handles a green first colour, and the star's
#   handles show green; Ctrl+Z takes the star away;
#   File > Exit and started again: the gradient dialog still shows the
#   custom fill.
# What it clicks it finds by the windows' names or from the pictures: the
# Organiser's width on the main window's picture (fit_organiser), the
# drop-down's arrow as the only black to the right of the Tools toolbar's
# buttons, the thumbnails as the only pure blue right of the Organiser, the
# fill drop-down as the only button showing the current (red) fill, the
# Organiser's tabs as runs of one colour down its strip, the handle colour's
# well beside the page's only light blue, the dialogs' buttons by their
# black borders.
#
# Usage: HLXShapeFilesCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=HLXShapeFilesCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin

# Places from the main window's top left corner in a window of 800 by 600
# without the Organiser, moved across by its width below the top toolbars
# (fit_organiser sets main_x, main_y and shift_x).
at() {
  if [ "$2" -ge 100 ]; then
    echo $((main_x + shift_x + $1)) $((main_y + $2))
  else
    echo $((main_x + $1)) $((main_y + $2))
  fi
}
differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}" "${@:8}"; }
count() { "$shot" --count "$pictures/$1.png" $2 $3 $4 $5 "$6"; }
bounds() { "$shot" --bounds "$pictures/$1.png" $2 $3 $4 $5 "$6"; }
keys() {
  local item
  for item in "$@"; do
    key "$item"
    sleep 0.3
  done
}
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
dialog() {
  wait_windows "$1" 1 "${2:-10000}" || return 1
  newest_window "$1"
}
# Opens the fill drop-down's popup and chooses "Gradient...": the popup's
# line 281 to 301 pixels below its top, which is the button's bottom, a few
# pixels under the well.
open_gradient_dialog() {
  click $(((dl + dr) / 2)) $(((dt + db) / 2))
  sleep 1
  picture "${1:-07-fill-popup}"
  click $((fl + 40)) $((fb + 4 + 291))
}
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
# The fill drop-down's well and its arrow on a picture: the rightmost red of
# the toolbars, and the black just right of it.
find_fill_drop_down() {
  read -r _ _ fr _ <<<"$(bounds "$1" "${toolbars[@]}" FF0000)" || return 1
  read -r fl ft fr fb <<<"$(bounds "$1" $((fr - 20)) "${toolbars[1]}" "$fr" "${toolbars[3]}" FF0000)"
  read -r dl dt dr db <<<"$(bounds "$1" "$fr" "$ft" $((fr + 25)) "$fb" 000000)"
}
"$make_movie" "$scratch/work/Red.hlx" || abort "the check's project could not be written"
start_editor "$scratch/work" Red.hlx
wait_editor_started 01-started
fit_organiser 01-layout || abort "the Organiser's edge was not found on the picture"
away=($(at 790 590))
# The stage's empty part right of the check movie's red rectangle; what lies
# right of the Organiser, below the top toolbars; the top toolbars.
draw_box=($(at 560 240) $(at 700 380))
document=($(at 45 100) $(at 800 600))
toolbars=($(at 100 28) $((main_x + 800 + shift_x)) $((main_y + 100)))
xdotool mousemove "${away[@]}"
picture 02-main-window

note "the Create Shape Tool drop-down of the Tools toolbar"
read -r al atop ar ab <<<"$(bounds 02-main-window $(at 29 100) $(at 42 340) 000000)" ||
  abort "no drop-down arrow beside the Tools toolbar's buttons"
click $(((al + ar) / 2)) $(((atop + ab) / 2))
sleep 1
picture 03-preset-menu
# Arrows, Basic Shapes, Callouts, Stars: the fourth sub-menu.
keys Down Down Down Down Right
sleep 1
xdotool mousemove "${away[@]}"
picture 04-stars
read -r bl bt br bb <<<"$(bounds 04-stars $((main_x + shift_x + 45)) $((main_y + 60)) "${document[@]:2}" 0000FF)" ||
  abort "the Stars sub-menu showed no thumbnails"
# The cells are 40 pixels square, their pictures 2 pixels in; the second is
# the five-pointed star.
click $((bl - 4 + 60)) $((bt - 4 + 20))
sleep 1
xdotool mousemove "${away[@]}"
picture 05-star-picked
[ "$(differ 02-main-window 05-star-picked $(at 0 100) "$ar" $((main_y + 340)))" -gt 20 ] ||
  fail "the drop-down's button does not show the star"

note "the star dragged on the stage"
drag "${draw_box[0]}" "${draw_box[1]}" $(at 630 310) "${draw_box[2]}" "${draw_box[3]}"
xdotool mousemove "${away[@]}"
picture 06-star
red=$(count 06-star "${draw_box[@]}" FF0000)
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
  left=$(count 09-gradient "${draw_box[@]}" FF0000)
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
  if read -r gl gt gr gb <<<"$(bounds 12-imported "${document[@]}" 00FF00)"; then
    note "the drawing shows at ($gl, $gt) to ($gr, $gb)"
    [ $((gr - gl)) -gt 50 ] || fail "the imported drawing is too small: $((gr - gl)) pixels"
  else
    fail "the imported drawing does not show on the stage"
  fi
  key ctrl+z
  sleep 0.5
  xdotool mousemove "${away[@]}"
  picture 13-import-undone
  [ "$(count 13-import-undone "${document[@]}" 00FF00)" -eq 0 ] ||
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
# its group, which the keys choose; a click on the node the tree highlights
# shows its editor in the document view (or starts editing its label, which
# Escape ends).
xdotool mousemove "${away[@]}"
picture 16-before-shape
keys alt+i n s
changed 16-before-shape 16-shape-inserted 5000 || fail "Insert > New Object > Shape changed nothing"
tab_y() { organiser_tab_y "$1" "$2" "$main_x" "$main_y"; }
definitions_tab=$(tab_y 16-shape-inserted 2)
[ -n "$definitions_tab" ] || abort "the Organiser shows no second tab"
click $((main_x + 15)) $((main_y + 100 + definitions_tab))
sleep 0.5
keys Home KP_Multiply Down Down
xdotool mousemove "${away[@]}"
picture 16-definitions
read -r nl nt nr nb <<<"$(bounds 16-definitions $((main_x + 30)) $((main_y + 100)) \
  $((main_x + shift_x - 4)) $((main_y + 560)) 000080)" || abort "the Organiser shows no chosen node"
click $(((nl + nr) / 2)) $(((nt + nb) / 2))
sleep 0.5
key Escape
xdotool mousemove "${away[@]}"
picture 17-shape-editor
[ "$(differ 16-definitions 17-shape-editor "${document[@]}")" -gt 1000 ] ||
  abort "choosing the new shape showed no editor"
read -r al atop ar ab <<<"$(bounds 17-shape-editor $(at 29 100) $(at 42 340) 000000)" ||
  abort "no drop-down arrow beside the Tools toolbar's buttons in the shape editor"
click $(((al + ar) / 2)) $(((atop + ab) / 2))
sleep 1
keys Down Down Down Down Right
sleep 1
xdotool mousemove "${away[@]}"
picture 18-stars
read -r bl bt br bb <<<"$(bounds 18-stars $((main_x + shift_x + 45)) $((main_y + 60)) "${document[@]:2}" 0000FF)" ||
  abort "the Stars sub-menu showed no thumbnails in the shape editor"
click $((bl - 4 + 60)) $((bt - 4 + 20))
sleep 1
editor_box=($(at 300 150) $(at 500 350))
drag "${editor_box[0]}" "${editor_box[1]}" $(at 400 250) "${editor_box[2]}" "${editor_box[3]}"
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
[ "$(count 19-editor-star "${document[@]}" 00FF00)" -eq 0 ] || fail "the shape editor shows green before the handles are made green"
keys alt+f Up Up Return
if options=$(dialog "Options"); then
  keys s h
  sleep 0.5
  picture 20-handle-styles
  eval "$(xdotool getwindowgeometry --shell --prefix OPTIONS_ "$options")"
  # The second colour's well is the page's only light blue; the first
  # colour's well, black, is the lowest black above it.
  read -r c2l c2t c2r _ <<<"$(bounds 20-handle-styles "$OPTIONS_X" "$OPTIONS_Y" \
    $((OPTIONS_X + OPTIONS_WIDTH)) $((OPTIONS_Y + OPTIONS_HEIGHT)) A6CAF0)" ||
    abort "the Shape Handle Styles page shows no second colour"
  read -r _ _ _ c1b <<<"$(bounds 20-handle-styles $((c2l + 20)) $((c2t - 30)) $((c2r - 5)) $((c2t - 3)) 000000)" ||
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
    read -r ol ot _ ob <<<"$(bounds 22-handle-green $((OPTIONS_X + OPTIONS_WIDTH / 2)) $((OPTIONS_Y + OPTIONS_HEIGHT - 45)) \
      $((OPTIONS_X + OPTIONS_WIDTH - 2)) $((OPTIONS_Y + OPTIONS_HEIGHT - 3)) 000000)" ||
      abort "the Options dialog shows no buttons"
    click $((ol + 25)) $(((ot + ob) / 2))
    wait_gone "$options" || fail "OK did not close the Options dialog"
  else
    picture 21-no-colour
    fail "a click on the first colour showed no colour dialog"
    key Escape
  fi
  # The star chosen afresh: its point handles are made with the styles now.
  click $(at 200 400)
  sleep 0.3
  click $(at 400 250)
  sleep 0.5
  xdotool mousemove "${away[@]}"
  picture 23-handles
  green=$(count 23-handles "${document[@]}" 00FF00)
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
# A rectangle drawn on the stage gives the fill drop-down a fill to show.
click $(at 17 135)
drag "${draw_box[0]}" "${draw_box[1]}" $(at 630 310) "${draw_box[2]}" "${draw_box[3]}"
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
