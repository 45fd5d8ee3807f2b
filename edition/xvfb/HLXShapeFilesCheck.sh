#!/usr/bin/env bash
# The preset shapes and metafiles of the program, as a user reaches them on an
# X display (run under xvfb-run; ctest does): the whole program started as
# run.sh starts it with a movie project on its command line, driven only with
# real input through the X server (xdotool):
#   the Tools toolbar's "Create Shape Tool" drop-down opened at its arrow, the
#   "Stars" sub-menu's thumbnails shown and a star picked: the button shows
#   the star, a drag on the stage draws it filled;
#   the fill drop-down's "Gradient..." on the star: its "Add Custom" fills a
#   custom well, and OK turns the star's fill into a gradient;
#   Ctrl+Z twice takes the gradient and the star away;
#   Insert > Import Vector File... with a metafile written here: the drawing
#   shows on the stage, Ctrl+Z takes it away; a damaged metafile is refused
#   with its message and the stage stays as it was.
# What it clicks it finds by the windows' names or from the pictures: the
# Organiser's width on the main window's picture (fit_organiser), the
# drop-down's arrow as the only black to the right of the Tools toolbar's
# buttons, the thumbnails as the only pure blue right of the Organiser, the
# fill drop-down as the only button showing the current (red) fill.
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
differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}"; }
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
# Little-endian words as bytes.
words() {
  local word
  for word in "$@"; do
    printf "\\x$(printf %02x $((word & 255)))\\x$(printf %02x $(((word >> 8) & 255)))"
    printf "\\x$(printf %02x $(((word >> 16) & 255)))\\x$(printf %02x $(((word >> 24) & 255)))"
  done
}
# An enhanced metafile of 200 x 100 pixels: a rectangle filled green.
write_metafile() {
  {
    words 1 88 0 0 0 0 0 0 5292 2646 0x464D4520 0x10000 0 0 8 0 0 0 960 960 254 254
    # CREATEBRUSHINDIRECT 1, solid, green; SELECTOBJECT 1; RECTANGLE.
    words 39 24 1 0 0x00FF00 0
    words 37 12 1
    words 43 24 0 0 200 100
    words 14 20 0 16 20
  } >"$1"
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
# The rightmost red of the toolbars is the fill drop-down's well; its arrow
# the black just right of it.
read -r _ _ fr _ <<<"$(bounds 06-star "${toolbars[@]}" FF0000)" ||
  abort "no fill drop-down shows the current fill"
read -r fl ft fr fb <<<"$(bounds 06-star $((fr - 20)) "${toolbars[1]}" "$fr" "${toolbars[3]}" FF0000)"
read -r dl dt dr db <<<"$(bounds 06-star "$fr" "$ft" $((fr + 25)) "$fb" 000000)" ||
  abort "the fill drop-down shows no arrow"
click $(((dl + dr) / 2)) $(((dt + db) / 2))
sleep 1
picture 07-fill-popup
# "Gradient..." is the popup's line 281 to 301 pixels below its top, which
# is the button's bottom, a few pixels under the well.
click $((fl + 40)) $((fb + 4 + 291))
if box=$(dialog "Colour Gradient Fill"); then
  picture 08-gradient-dialog
  # The focus starts on "Add Custom": Return adds the gradient to the first
  # free custom well; Tab goes on to OK.
  key Return
  sleep 0.5
  picture 08-custom-added
  [ "$(differ 08-gradient-dialog 08-custom-added 0 0 1024 768)" -gt 50 ] ||
    fail "Add Custom showed no new custom fill"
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
finish
