#!/usr/bin/env bash
# A richer movie made in the whole program, "Ondrel 2", the way a user makes
# it, on an X display (run under xvfb-run; ctest does): the program started as
# run.sh starts it (the build's program with every plug-in beside it, in a
# scratch HOME and XDG folders) and driven only with real input through the X
# server (xdotool keys and mouse).
#   1. start:    the splash shows and goes; the Organiser lists the new movie.
#   2. objects:  a star from the preset-shape drop-down, its fill made a
#                gradient in the fill's Gradient... dialog; a metafile brought
#                in through Insert > Import Vector File...; a typed text;
#                rectangles for the effects below.
#   3. effects:  an instance for each kind of effect, each chosen by the
#                letters of its category and name in Effect > Add Effect...
#                (its preview played with the preview's own button and seen
#                moving):
#                a Curve tween on the star, a Fade transition on the
#                drawing, the text's Wave, a 3-D Twist, a Morph (its end
#                object the star, chosen in "Choose Object"), a Cube and a
#                swarm of Rain on the rectangles; each named again by the
#                title of its properties, opened from the timeline.
#   drags:       a definition dragged from the Organiser onto the stage and
#                a gallery's item into the movie, each one undo step.
#   4. script:   a Script action on the first frame that traces a line.
#   5. reopen:   saved, ended with File > Exit and started again with "Load
#                previous movies" on (as the program leaves it): the movie opens
#                again by itself and looks as before.
#   6. publish:  the movie and its page written; the independent parser reads
#                the effects' 40 frames, their shapes and moves, and the
#                script's trace; the independent player traces the script's
#                line, and shows the page in a browser.
#   7. help:     Help > Contents hands a page of the shipped help to the
#                desktop's opener (a stand-in on the PATH records it).
# A step fails with its name; a step the program cannot do yet is skipped
# with the reason printed. Pictures of every step are kept in the pictures
# folder, whose path is printed.
#
# Usage: HLXEndToEndIICheck.sh <ZANEditor> <ZANScreenShot> <node> <tools/swfcheck> <pictures folder>
set -uo pipefail

name=HLXEndToEndIICheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_publish_check_arguments "$@"
check_begin
work=$scratch/work
project=$work/Effects.hlx
finish_extra() { finish_steps; }

# Help > Contents hands its page to the desktop's opener: a stand-in
# records it in $opened.
stand_in_opener

away() { xdotool mousemove $(at 790 590); }

# The movie player's web engine keeps its files in the scratch folder. The
# build puts the player beside the program: then no box says it is missing
# at the start, and none is waited for long.
runtime_folders
if [ -f "$(dirname "$program")/ruffle/ruffle.js" ]; then export ONDREL_PLAYER_BOX_WAIT_MS=1000; fi

# ---- 1. The splash and the Organiser.
step start "the splash shows and goes; the Organiser lists the movie"
start_editor "$work"
if wait_windows Splash 1 60000; then
  "$shot" "$pictures/01-splash.png"
  note "the splash showed"
else
  step_fail "no splash showed at the start"
fi
wait_editor_started 01-started
[ "$(windows Splash)" -eq 0 ] || step_fail "the splash is still shown"
fit_layout 01-layout
away
picture 01-main-window
# The Tools toolbar's buttons, from that picture (tool n clicks the nth).
find_tools 01-main-window
# The new movie's scene in the Organiser's " Scenes " tab.
organiser_scene 1

# ---- 2. Objects.
# The movie 400 by 300 at 10 frames a second, in Movie Properties.
width=400
height=300
fps=10
step objects "the movie's size and frame rate set in Movie Properties"
type_movie_properties "$width" "$height" "$fps"
key Return
sleep 0.5
if [ "$(windows "$main_title")" -ge 2 ]; then key alt+n; fi
wait_gone "$box" || step_abort "the Movie Properties dialog stayed open"
away
picture 02-movie
read -r stage_x stage_y stage_right stage_bottom < <(colour_bounds 02-movie $(stage_box) FFFFFF) ||
  step_abort "no stage shows"
note "the stage lies at $stage_x, $stage_y to $stage_right, $stage_bottom"
stage() { echo "$stage_x" "$stage_y" $((stage_x + width)) $((stage_y + height)); }
# A click on the empty page right of the stage ends what is chosen.
page_click() { click_page; }
# A point of the stage, from its top left corner.
on_stage() { echo $((stage_x + $1)) $((stage_y + $2)); }

step objects "a metafile imported through Insert > Import Vector File..."
write_metafile "$work/green.emf"
menu i Up Return
box=$(dialog "Open Vector File") || step_abort "Insert > Import Vector File... showed no file dialog"
picture 02-import-dialog
xdotool type --delay 5 "$work/green.emf"
key Return
wait_gone "$box" 3 || key Return
wait_gone "$box" || step_abort "the file dialog stayed open"
sleep 0.5
away
picture 02-imported
read -r gl gt gr gb < <(colour_bounds 02-imported $(stage) 00FF00) ||
  step_abort "the imported drawing does not show on the stage"
note "the drawing shows at $gl, $gt to $gr, $gb"
page_click

step objects "a star from the preset-shape drop-down, drawn and given a gradient fill"
# The preset shapes' drop-down, its Stars sub-menu and the second of its
# pictures, the five-pointed star (preset_star).
preset_star 02-preset 2
sleep 0.5
drag_through $(on_stage 300 10) $(on_stage 330 40) $(on_stage 370 80)
away
picture 02-star
star=($(on_stage 300 10) $(on_stage 370 80))
red=$(colour_count 02-star "${star[@]}" FF0000)
[ "$red" -gt 1000 ] || step_abort "the star drawn shows no red fill ($red pixels)"
# The fill drop-down: the fill colour button's red (fill_button), its arrow
# and its popup's "Gradient..." (fill_gradient).
fill_button 02-star FF0000 || step_abort "no fill drop-down shows the fill"
fill_gradient 02-fill-popup
box=$(dialog "Colour Gradient Fill") || step_abort "the fill's Gradient... showed no dialog"
picture 02-gradient-dialog
# The focus starts on "Add Custom"; Tab goes on to OK.
keys Tab Return
wait_gone "$box" || step_abort "OK did not close the gradient dialog"
away
picture 02-star-gradient
left=$(colour_count 02-star-gradient "${star[@]}" FF0000)
[ "$left" -lt $((red / 4)) ] || step_fail "the star's fill is still plain red ($left pixels)"
page_click

step objects "a text typed with the text tool"
tool 7
xdotool mousemove $(on_stage 20 250) click 1
sleep 0.8
xdotool type --delay 30 "Wave"
tool 1
sleep 0.3
page_click
sleep 0.8
page_click
sleep 0.3
away
picture 02-text
read -r tl tt tr tb < <(colour_bounds 02-text $(on_stage 10 240) $(on_stage 150 300) 000000) ||
  step_abort "no text shows on the stage"

step objects "rectangles for the effects"
# Four in a row across the stage's middle, 50 pixels square.
rectangle_x=(120 190 260 330)
for x in "${rectangle_x[@]}"; do
  tool 2
  drag_through $(on_stage "$x" 150) $(on_stage $((x + 25)) 175) $(on_stage $((x + 50)) 200)
  sleep 0.3
done
tool 1
page_click
away
picture 02-objects
for x in "${rectangle_x[@]}"; do
  # Filled with the star's gradient, the current fill.
  [ "$(colour_count 02-objects $(on_stage $((x + 10)) 160) $(on_stage $((x + 40)) 190) FFFFFF)" -lt 50 ] ||
    step_fail "no filled rectangle at $x on the stage"
done

# ---- 3. Effects.
# Chooses an effect for the instance at a point of the stage: the instance
# selected there, Effect > Add Effect... opens "Choose Effect", where the
# category and then the effect are chosen by the first letters of their
# names (each list goes on from its last entry to the next one beginning
# with the letter typed); the preview, right of the lists, is played and
# seen moving; OK.
# Arguments: x y (on the stage), the category's letters, the effect's
# letters, the effect's full name ("Tweens/Curve"), and the pictures' name.
# The lists offer only what applies to the instance: a shape's categories are
# 3D, Morph, Swarm, Transition and Tweens, a text's Text besides.
add_effect() {
  local x=$1 y=$2 category=$3 effect=$4 full=$5 shown=$6 box parts
  # One letter each, or two for a category typed twice ("t t").
  click $(on_stage "$x" "$y")
  sleep 0.3
  menu c Down Down Return
  box=$(dialog "Choose Effect" 30000) || {
    step_fail "Effect > Add Effect... showed no Choose Effect dialog for $full"
    return 1
  }
  # End first: the letter then finds the first entry that begins with it.
  # Typed once the dialog is drawn whole and has the keys: a click on its
  # caption gives them to it whatever had them before (no window manager
  # hands the keyboard on here).
  picture "03-$shown-open"
  eval "$(xdotool getwindowgeometry --shell --prefix EFFECT_ "$box")"
  click_caption "$box" || {
    step_fail "Choose Effect shows no caption for $full (see 03-$shown-open.png)"
    key Escape
    wait_gone "$box"
    return 1
  }
  keys End $category Tab End $effect
  # Right of the lists, from the top: the preview's frame, its bar (play,
  # stop, a slider and the frame's labels) and the dialog's buttons, each a
  # run of rows that hold more than the dialog's face.
  away
  picture "03-$shown-choose"
  local left=$((EFFECT_X + EFFECT_WIDTH * 2 / 3)) right=$((EFFECT_X + EFFECT_WIDTH - 10)) top
  top=$(caption_place "03-$shown-choose" "$box" | cut -d' ' -f3)
  parts=($("$shot" --rows "$pictures/03-$shown-choose.png" "$left" "${top:-$EFFECT_Y}" "$right" \
    $((EFFECT_Y + EFFECT_HEIGHT - 4)) C0C0C0))
  if [ "${#parts[@]}" -lt 6 ]; then
    step_fail "Choose Effect shows no preview, bar and buttons right of its lists for $full (see 03-$shown-choose.png)"
    key Escape
    wait_gone "$box"
    return 1
  fi
  local preview=("$left" "${parts[0]}" "$right" "${parts[1]}") bar=("${parts[2]}" "${parts[3]}")
  # Played until it is seen moving: a busy machine builds the preview late,
  # and an effect may start from a still or blank frame.
  preview_played "$shown" "${preview[*]}" "${bar[*]}" 90000 ||
    step_fail "the preview of $full was not seen moving (see 03-$shown-preview.png)"
  # The bar keeps the keys once its button was clicked, and Return ends
  # nothing there: OK clicked. Along the buttons' run the buttons are the
  # runs of columns with more than the face (their borders): Edit Effect,
  # OK, Cancel and Help from the left.
  local ok
  local frame
  frame=($(caption_place "03-$shown-choose" "$box"))
  ok=$("$shot" --columns "$pictures/03-$shown-choose.png" "${frame[3]:-$EFFECT_X}" "${parts[4]}" \
    "${frame[4]:-$((EFFECT_X + EFFECT_WIDTH))}" "${parts[5]}" C0C0C0 | awk '$2 - $1 >= 20' | tail -3 | head -1)
  if [ -n "$ok" ]; then
    click $(((${ok% *} + ${ok#* }) / 2)) $(((parts[4] + parts[5]) / 2))
  else
    key Return
  fi
  wait_gone "$box" || {
    step_fail "OK did not close the Choose Effect dialog for $full (the keyboard's window: $(xdotool getwindowfocus getwindowname 2>&1))"
    return 1
  }
  page_click
  away
  picture "03-$shown"
}
# The preview's play button on a picture: the first run of black columns
# in the upper half of the bar (the button's dark edges with its picture),
# and its picture inside it: "x y shape", the shape "play" for the triangle
# (stopped), "pause" for two bars (playing); empty while the bar is disabled
# (its pictures grey) or the button is not found.
# Arguments: the picture's name, the bar's rows and the columns searched.
play_button() {
  local file=$pictures/$1.png top=$2 bottom=$3 left=$4 right=$5 span l r gl gt gr gb middle bars
  local upper=$(((top + bottom) / 2))
  span=$("$shot" --spans "$file" "$left" $((top + 4)) "$right" "$upper" 000000 0 | head -1)
  [ -n "$span" ] || return 0
  read -r l r <<<"$span"
  # The button's right and bottom edges are dark: its picture lies inside.
  read -r _ _ _ gb < <("$shot" --bounds "$file" "$l" $((top + 4)) "$r" "$upper" 000000) || return 0
  read -r gl gt gr gb < <("$shot" --bounds "$file" $((l + 1)) $((top + 4)) $((r - 1)) $((gb - 1)) 000000) ||
    return 0
  middle=$(((gt + gb) / 2))
  bars=$("$shot" --spans "$file" "$gl" "$middle" "$gr" $((middle + 1)) 000000 0 | wc -l)
  case $bars in
  1) echo $(((gl + gr) / 2)) "$middle" play ;;
  2) echo $(((gl + gr) / 2)) "$middle" pause ;;
  esac
}
# Plays the preview of the choose picture's dialog until its pane differs
# from the first picture taken while it plays, for at most the milliseconds
# given; the pictures "03-<name>-playing" and "03-<name>-preview" are kept.
# Arguments: the pictures' name, the preview's pane "left top right bottom",
# the bar's rows "top bottom" and the limit.
preview_played() {
  local shown=$1 pane=($2) bar=($3) limit=$4 button clicks=0 playing=
  local deadline=$(($(now_ms) + limit))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    "$shot" "$pictures/03-$shown-preview.png"
    button=($(play_button "03-$shown-preview" "${bar[0]}" "${bar[1]}" "${pane[0]}" "${pane[2]}"))
    if [ "${button[2]:-}" = play ]; then
      # Stopped (or ended): played again.
      click "${button[0]}" "${button[1]}"
      clicks=$((clicks + 1))
      away
      playing=
      sleep 0.3
      continue
    fi
    if [ "${button[2]:-}" = pause ]; then
      if [ -z "$playing" ]; then
        cp "$pictures/03-$shown-preview.png" "$pictures/03-$shown-playing.png"
        playing=1
      elif [ "$(differ "03-$shown-playing" "03-$shown-preview" "${pane[@]}")" -gt 20 ]; then
        note "the preview plays and moves (its play button clicked: $clicks)"
        return 0
      fi
    fi
    sleep 0.3
  done
  return 1
}
# The effect on the instance of the timeline's nth row (from 0, the rows
# listing the instances from the last made): a double click on the effect in
# the placement grid opens it in "<category>/<name> Effect Properties". The
# timeline shows two rows; the wheel turned down over the rows' names brings
# a row up, five at most.
effect_named() {
  local k=$1 full=$2 shown=$3 scrolled=$(($1 > 5 ? 5 : $1)) i box
  rows_wheel 5 "$scrolled"
  # The first double click may only select the effect on a busy machine,
  # whose grid is still drawing the scrolled rows: a second one then.
  xdotool mousemove $(at "$(frame_x 10)" "$(row_y $((k - scrolled + 1)))")
  sleep 0.5
  for i in 1 2; do
    xdotool click --repeat 2 --delay 80 1
    box=$(dialog "$full Effect Properties" 20000) && break
  done
  if [ -n "$box" ]; then
    picture "03-$shown-named"
    # What else is done there ends with OK; otherwise Escape.
    if [ $# -ge 4 ]; then "$4" "$box"; else key Escape; fi
    wait_gone "$box" || step_fail "Escape did not close \"$full Effect Properties\""
  else
    picture "03-$shown-not-named"
    step_fail "the effect of row $k is not named $full (see 03-$shown-not-named.png)"
    key Escape
  fi
  rows_wheel 4 "$scrolled"
}
# The wheel's button (4 up, 5 down) turned over the first row's name, one
# row a notch. The wheel goes to the window with the keys: a click on the
# name gives them to the rows' names first (and selects that row).
rows_wheel() {
  local i
  [ "$2" -gt 0 ] || return 0
  xdotool mousemove $(at $(((timeline_left + frame_left) / 2)) "$(row_y 1)") click 1
  sleep 0.3
  for ((i = 0; i < $2; i++)); do
    xdotool click "$1"
    sleep 0.2
  done
}
step effects "a Curve tween on the star"
add_effect 335 45 "t t" c Tweens/Curve curve
step effects "a Fade transition on the imported drawing"
# Its corner left of and above the rectangles.
add_effect $((gl - stage_x + 10)) $((gt - stage_y + 10)) t f Transition/Fade fade
step effects "a Wave on the text"
add_effect $(((tl + tr) / 2 - stage_x)) $(((tt + tb) / 2 - stage_y)) t w Text/Wave wave
step effects "a 3-D Twist on the first rectangle"
add_effect $((rectangle_x[0] + 25)) 175 3 t 3D/Twist twist
step effects "a Cube on the third rectangle"
add_effect $((rectangle_x[2] + 25)) 175 3 c 3D/Cube cube
step effects "a swarm of Rain on the fourth rectangle"
add_effect $((rectangle_x[3] + 25)) 175 s r Swarm/Rain rain
step effects "a Morph on the second rectangle, its end object chosen in Choose Object"
add_effect $((rectangle_x[1] + 25)) 175 m m Morph/Morph morph
# In the Morph's properties the two meshes show the rectangle, the end
# object's at the right; "Set Object..." lies under that mesh. "Choose
# Object" lists the movie's definitions below its radio buttons: "Use the
# following object" chosen, the tree given the keys and opened whole, the
# star ("Shape 2") chosen in it; Return.
# The end mesh then shows the star, and OK keeps it.
morph_end() {
  local box=$1 chooser span el button bt bb row X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$box")"
  # Across the meshes, the runs of (smoothed) red: the first in the right
  # half of them is the end mesh's left edge.
  row=$((Y + HEIGHT / 5))
  span=$("$shot" --spans "$pictures/03-morph-named.png" "$X" "$row" $((X + WIDTH * 3 / 5)) \
    $((Y + HEIGHT / 2)) FF0000 4 40 | awk '{ l[NR] = $1; r[NR] = $2 }
      END { for (i = 1; i <= NR; i++) if (l[i] > (l[1] + r[NR]) / 2) { print l[i], r[i]; exit } }')
  [ -n "$span" ] || { step_fail "the Morph shows no end mesh (see 03-morph-named.png)"; key Escape; return; }
  el=${span% *}
  # Down a strip just right of that edge, from the meshes' middle, the runs
  # of rows that hold more than the dialog's face: the end mesh's pane, then
  # the button's raised border and label.
  button=$("$shot" --rows "$pictures/03-morph-named.png" $((el + 10)) $((Y + HEIGHT / 2)) $((el + 40)) \
    $((Y + HEIGHT * 3 / 4)) C0C0C0 | sed -n 2p)
  [ -n "$button" ] || { step_fail "no \"Set Object...\" under the Morph's end mesh (see 03-morph-named.png)"; key Escape; return; }
  read -r bt bb <<<"$button"
  click $((el + 25)) $(((bt + bb) / 2))
  if chooser=$(dialog "Choose Object"); then
    local box_X box_Y box_WIDTH box_HEIGHT box_SCREEN box_WINDOW tl tt tr tb radio rt rb
    away
    picture 03-choose-object
    eval "$(xdotool getwindowgeometry --shell "$chooser" | sed 's/^/box_/')"
    # The tree is the chooser's first white field (dialog_field); the radio
    # buttons stand above it, below the caption, "Use the following object"
    # the last of them.
    local frame
    read -r tl tt tr tb <<<"$(dialog_field 03-choose-object "$chooser")"
    frame=($(caption_place 03-choose-object "$chooser"))
    [ -n "$tb" ] && [ -n "${frame[4]:-}" ] ||
      { step_fail "Choose Object shows no tree"; key Escape; key Escape; return; }
    radio=$("$shot" --rows "$pictures/03-choose-object.png" "${frame[3]}" "${frame[2]}" $((tl - 4)) $((tt - 4)) \
      C0C0C0 | tail -1)
    [ -n "$radio" ] || { step_fail "Choose Object shows no radio buttons above its tree"; key Escape; key Escape; return; }
    read -r rt rb <<<"$radio"
    click $((tl + 10)) $(((rt + rb) / 2))
    # A click on the tree's empty lower part gives it the keys.
    click $((tl + 10)) $((tb - 6))
    # The tree lists the groups by name, each definition under its group:
    # the Text group last, the star the last of the shapes above it.
    keys Home KP_Multiply End Up Up
    away
    changed 03-choose-object 03-object-chosen 10000 || step_fail "the star typed in Choose Object's tree changed nothing"
    key Return
    wait_gone "$chooser" || step_fail "Return did not close Choose Object"
    away
    changed 03-morph-named 03-morph-end-set 10000 || step_fail "the star chosen in Choose Object changed nothing"
    [ "$(differ 03-morph-named 03-morph-end-set "$el" "$row" $((X + WIDTH * 3 / 5)) "$bt")" -gt 200 ] ||
      step_fail "the Morph's end mesh does not show the star (see 03-morph-end-set.png)"
    # "Set Object..." keeps the keys, and Return would open the chooser
    # again: OK clicked. Along the dialog's bottom the buttons
    # (window_buttons) are "Change Effect", OK, Cancel and Help from the left.
    local ok
    ok=$(window_buttons 03-morph-end-set "$box" | tail -3 | head -1)
    if [ -n "$ok" ]; then
      click $ok
    else
      step_fail "the Morph's properties show no OK button (see 03-morph-end-set.png)"
      key Escape
    fi
  else
    picture 03-no-choose-object
    step_fail "\"Set Object...\" showed no Choose Object (see 03-no-choose-object.png)"
    key Escape
  fi
}
step effects "each effect named in the title of its properties"
# The rows from the top: the rectangles from the last, the text, the star
# and the drawing.
effect_named 0 Swarm/Rain rain
effect_named 1 3D/Cube cube
effect_named 2 Morph/Morph morph morph_end
effect_named 3 3D/Twist twist
effect_named 4 Text/Wave wave
effect_named 5 Tweens/Curve curve
effect_named 6 Transition/Fade fade
# Back to the first frame, before the effects draw their crowds: the stage
# draws quickly again, and the page beside it is empty to click.
away
picture 03-named
click $(at "$(frame_x 1)" "$ruler_y")
away
changed 03-named 03-first-frame 20000 || step_fail "a click on the ruler's first frame changed nothing"

# ---- Drags.
step drags "a definition dragged from the Organiser onto the stage: one undo step"
picture 03-before-definitions
organiser_tab 2
keys Home KP_Multiply
away
picture 03-definitions
# The shapes' yellow picture: first their group's node, then, further in,
# each shape's definition; the label right of the first one is dragged. The
# tab shows the definition in the movie's window: the drag rests on " Scenes ",
# which brings the stage back, and goes on to the stage.
main_box && find_organiser 03-definitions || step_abort "no Organiser on 03-definitions.png"
scenes_tab=$(organiser_tab_y 03-definitions 1)
[ -n "$scenes_tab" ] || step_abort "the Organiser shows no \" Scenes \" tab"
read -r dl _ dr _ < <(colour_bounds 03-definitions "$tree_left" "$tree_top" "$tree_right" "$tree_bottom" FFDC00) ||
  step_abort "the Organiser's \" Object Definitions \" shows no shape definition"
read -r dl dt _ _ < <(colour_bounds 03-definitions $((dl + 14)) "$tree_top" "$tree_right" "$tree_bottom" FFDC00) ||
  step_abort "the Organiser's \" Object Definitions \" shows no shape under the shapes' group"
drop=($(on_stage 45 50))
drop_box=($((drop[0] - 40)) $((drop[1] - 35)) $((drop[0] + 40)) $((drop[1] + 35)))
drag_resting_on_tab $((dl + 30)) $((dt + 8)) "$scenes_tab" "${drop[@]}"
sleep 1
away
picture 03-definition-dropped
[ "$(differ 03-before-definitions 03-definition-dropped "${drop_box[@]}")" -gt 200 ] ||
  step_fail "the definition dropped on the stage did not show there"
key ctrl+z
sleep 0.8
away
picture 03-definition-undone
[ "$(differ 03-before-definitions 03-definition-undone "${drop_box[@]}")" -le 10 ] ||
  step_fail "one Ctrl+Z did not take the dropped definition's instance back"
key ctrl+y
sleep 0.8
organiser_tab 1

step drags "an item dragged from a gallery into the movie: one undo step"
# The star copied, a new gallery, the copy pasted into its grid, and its
# thumbnail dragged onto the stage.
click $(on_stage 335 45)
sleep 0.3
key ctrl+c
page_click
menu g n
away
galleries_shown() { [ -n "$(grid_top "$1")" ]; }
wait_shown 03-gallery-shown 20000 galleries_shown || step_abort "no galleries pane in the Organiser"
picture 03-gallery
find_grid 03-gallery || step_abort "the galleries pane went from the Organiser"
top=$grid_y
xdotool mousemove "$grid_x" $((top + 60)) click 1
sleep 0.3
key ctrl+v
away
changed 03-gallery 03-gallery-pasted 5000 || step_abort "Ctrl+V in the gallery's grid changed nothing"
read -r tl2 tt2 tr2 tb2 <<<"$(thumbnails 03-gallery-pasted $((top + 1)))"
[ -n "$tb2" ] || step_abort "no thumbnail in the gallery's grid"
# The instance stands centred where it is let go.
drop=($(on_stage 45 150))
drop_box=($(stage))
button_drag 1 $(((tl2 + tr2) / 2)) $(((tt2 + tb2) / 2)) "${drop[@]}"
sleep 1
away
picture 03-gallery-dropped
[ "$(differ 03-gallery-pasted 03-gallery-dropped "${drop_box[@]}")" -gt 200 ] ||
  step_fail "the gallery's item dropped on the stage did not show there"
key ctrl+z
sleep 0.8
away
picture 03-gallery-undone
[ "$(differ 03-gallery-pasted 03-gallery-undone "${drop_box[@]}")" -le 10 ] ||
  step_fail "one Ctrl+Z did not take the gallery's item back"
key ctrl+y
sleep 0.8
organiser_tab 1
away
picture 03-effects

# ---- 4. A Script action on the first frame.
line="Ondrel traces"
step script "a Script action on the first frame that traces a line"
# A double click on the ruler's first frame opens its Actions window; Script
# is chosen in the palette by its first letter, added by a double click on
# the row that shows it chosen, and its page takes the typing; Close.
# A busy machine may take the two clicks apart: a second double click then.
away
picture 04-before-actions
for try in 1 2; do
  xdotool mousemove $(at "$(frame_x 1)" $ruler_y) click --repeat 2 --delay 80 1
  actions=$(dialog "Actions" 8000) && break
  picture "04-no-actions-$try"
done
[ -n "$actions" ] || step_abort "a double click on the ruler opened no Actions window (see 04-no-actions-2.png)"
picture 04-actions
eval "$(xdotool getwindowgeometry --shell "$actions")"
# The palette is the white field of the window's right part; a click on its
# empty lower part gives it the keys, and "s" chooses the first action
# whose name begins with it: Script (Stop comes after it).
read -r pl pt pr pb < <("$shot" --bounds "$pictures/04-actions.png" $((X + WIDTH * 45 / 100)) \
  $((Y + HEIGHT / 4)) $((X + WIDTH - 8)) $((Y + HEIGHT * 85 / 100)) FFFFFF) ||
  step_abort "the Actions window shows no palette (see 04-actions.png)"
click $((pr - 20)) $((pb - 5))
key s
away
# The chosen row is the highlight's colour across the row, right of the
# actions' pictures (which hold some of it too).
script_chosen() { "$shot" --bounds "$pictures/$1.png" $((pl + 100)) "$pt" "$pr" "$pb" 000080 >/dev/null; }
wait_shown 04-script-chosen 5000 script_chosen || step_abort "\"s\" in the palette chose no row (see 04-script-chosen.png)"
read -r _ st _ sb <<<"$("$shot" --bounds "$pictures/04-script-chosen.png" $((pl + 100)) "$pt" "$pr" "$pb" 000080)"
xdotool mousemove $((pl + 100)) $(((st + sb) / 2)) click --repeat 2 --delay 80 1
changed 04-script-chosen 04-script-added 5000 || step_abort "a double click on Script in the palette changed nothing"
xdotool type --delay 10 "trace(\"$line\");"
sleep 0.5
picture 04-script-typed
close=$(actions_close 04-script-typed "$actions") ||
  step_abort "the Actions window shows no Close button (see 04-script-typed.png)"
click $close
wait_gone "$actions" || step_fail "Close left the Actions window open"

# ---- 5. Saved, ended and started again.
step reopen "saved, File > Exit, started again: the movie opens again by itself"
key ctrl+s
box=$(dialog "Save Document") || step_abort "Ctrl+S showed no save dialog"
xdotool type --delay 5 "$project"
key Return
wait_gone "$box" || step_abort "the save dialog stayed open"
wait_file "$project" || step_abort "$project was not written"
page_click
away
picture 05-saved
menu f x
# The new gallery was never saved: the question whether to save it, No.
if wait_windows "$main_title" 2 3000; then
  picture 05-exit-question
  key alt+n
fi
wait_exit 10000 || step_abort "File > Exit left the program running"
[ "$exit_code" -eq 0 ] || step_fail "File > Exit ended the program with code $exit_code"
grep -qi "LoadPreviousMovies=0" "$(settings_file)" && step_fail "\"Load previous movies\" is off in the settings"
start_editor "$work"
wait_editor_started 05-started-again
fit_layout 05-layout
page_click
away
picture 05-reopened
n=$(page_differ 05-saved 05-reopened)
[ "$n" -eq 0 ] || step_fail "the movie did not open again by itself: $n pixels of the stage and timeline differ"

# ---- 6. Publish.
step publish "the movie written and read by the independent parser and player"
movie=$work/Effects.swf
page=$work/Effects.html
publish_movie "$work/Effects" 06-publish
wait_file "$movie" || step_abort "no movie at $movie"
cp "$movie" "$pictures/Effects.swf"
"$node" "$swfcheck/swfcheck.mjs" "$movie" >"$scratch/movie.json" 2>"$pictures/06-parser.log" ||
  step_fail "the independent parser refused the movie: $(tail -5 "$pictures/06-parser.log")"
"$node" - "$scratch/movie.json" "$line" >"$pictures/06-content.log" 2>&1 <<'JS' || step_fail "$(cat "$pictures/06-content.log")"
const { tags } = JSON.parse(require("node:fs").readFileSync(process.argv[2], "utf8"));
const line = process.argv[3];
const all = tags.flatMap((t) => (t.type === "DefineSprite" ? [t, ...t.tags] : [t]));
const problems = [];
const traces = all.filter((t) => t.type === "DoAction" || t.type === "DoInitAction")
  .flatMap((t) => t.actions ?? []).filter((a, i, list) => a.action === "Trace" && i > 0 &&
    list[i - 1].action === "Push" && list[i - 1].values.some((v) => v.value === line));
if (traces.length === 0) problems.push(`no action traces "${line}"`);
const kinds = [...new Set(all.map((t) => t.type))];
// The effects run 40 frames; the tween moves its instance from frame to
// frame, and the 3-D and swarm effects draw shapes of their own for their
// frames, many more than the seven objects drawn.
const { frameCount } = JSON.parse(require("node:fs").readFileSync(process.argv[2], "utf8")).header;
const shapes = all.filter((t) => /^DefineShape/.test(t.type)).length;
const moves = all.filter((t) => /^PlaceObject/.test(t.type) && t.isUpdate).length;
if (frameCount < 40) problems.push(`the movie has ${frameCount} frames, not the effects' 40`);
if (shapes < 40) problems.push(`only ${shapes} shapes: the effects drew none of their own`);
if (moves === 0) problems.push("no instance moves from frame to frame");
for (const p of problems) console.error(p);
if (problems.length === 0)
  console.log(`${frameCount} frames, ${shapes} shapes, ${moves} moves; tags: ${kinds.join(" ")}; the script traces its line`);
process.exit(problems.length === 0 ? 0 : 1);
JS
"$node" "$swfcheck/swftrace.mjs" "$movie" 1 >"$pictures/06-trace.log" 2>&1
case $? in
  0) grep -qx "$line" "$pictures/06-trace.log" || step_fail "the player traced no \"$line\": $(head -3 "$pictures/06-trace.log")" ;;
  77) skip "the independent player is not installed: $(cat "$pictures/06-trace.log")" ;;
  *) step_fail "the player could not play the movie: $(tail -3 "$pictures/06-trace.log")" ;;
esac

step publish "the independent player shows the effects' frames as the stage does"
# Each effected instance where it was made, in pixels of the stage (left top
# right bottom): a failing comparison names those its differing samples fall
# in. The tween's star and the swarm's drops move away from theirs; samples
# outside every place are counted apart.
places=(
  "the Curve tween's star" 300 10 370 80
  "the Fade's drawing" $((gl - stage_x)) $((gt - stage_y)) $((gr - stage_x)) $((gb - stage_y))
  "the Wave's text" $((tl - stage_x)) $((tt - stage_y)) $((tr - stage_x)) $((tb - stage_y))
  "the Twist's rectangle" "${rectangle_x[0]}" 150 $((rectangle_x[0] + 50)) 200
  "the Morph's rectangle" "${rectangle_x[1]}" 150 $((rectangle_x[1] + 50)) 200
  "the Cube's rectangle" "${rectangle_x[2]}" 150 $((rectangle_x[2] + 50)) 200
  "the Rain's rectangle" "${rectangle_x[3]}" 150 $((rectangle_x[3] + 50)) 200
)
# The Morph's mesh is published as triangles of the object's outline, each
# grown by a pixel so that no seam shows between them, and placed by the map
# from its place in the object to its place now; where the mesh is folded, a
# triangle squeezed thin in the object is stretched out again, and so is its
# extra pixel: the player then shows slivers of the start object a few pixels
# beyond the edges the stage draws. Near the Morph a sample counts only where
# the stage's colour holds that far around it.
morph_margin=6
morph_near=($((rectangle_x[1] - 10)) 140 $((rectangle_x[1] + 60)) 210)
# Frame 1 before anything has moved, 3 with the tween's star on its way
# (soon after it leaves the stage or goes behind the swarm), 10 to 30 with
# every effect under way, 40 the effects' last. The stage's frame is chosen on
# the ruler; the stage, at the first frame since the movie opened, draws each
# next one after a while on a busy machine: its picture is taken once its
# stage differs from the frame before (each does: the effects move), and is
# drawn whole.
effect_frames=(1 3 10 20 30 40)
renders=()
shown=
for frame in "${effect_frames[@]}"; do
  click $(at "$(frame_x "$frame")" "$ruler_y")
  away
  if [ -n "$shown" ]; then
    deadline=$(($(now_ms) + 30000))
    until "$shot" "$pictures/06-stage-frame-$frame.png" &&
      [ "$(differ "$shown" "06-stage-frame-$frame" $(stage))" -gt 100 ]; do
      [ "$(now_ms)" -lt "$deadline" ] || {
        step_fail "the stage did not change from $shown.png when frame $frame was chosen on the ruler"
        break
      }
      sleep 0.2
    done
  fi
  picture "06-stage-frame-$frame"
  shown=06-stage-frame-$frame
  "$shot" --samples "$pictures/06-stage-frame-$frame.png" $(stage) 8 >"$scratch/stage-$frame.json"
  "$shot" --samples "$pictures/06-stage-frame-$frame.png" $(on_stage "${morph_near[0]}" "${morph_near[1]}") \
    $(on_stage "${morph_near[2]}" "${morph_near[3]}") 1 >"$scratch/morph-$frame.json"
  "$node" - "$scratch/stage-$frame.json" "$scratch/morph-$frame.json" "${morph_near[@]}" "$morph_margin" \
    "$width" "$height" "$fps" "$frame" "$pictures/06-player-frame-$frame.png" >"$scratch/frame-$frame.json" <<'JS'
const fs = require("node:fs");
const [stagePath, densePath, l, t, r, b, margin, width, height, fps, frame] = process.argv.slice(2, 13).map(
  (v, i) => (i < 2 ? v : Number(v)));
const picture = process.argv[13];
const stage = JSON.parse(fs.readFileSync(stagePath, "utf8"));
// Every plain pixel near the Morph, by its place on the stage.
const plain = new Map(JSON.parse(fs.readFileSync(densePath, "utf8")).map((s) => [`${s.x + l},${s.y + t}`, s.rgb]));
const near = (s) => s.x >= l && s.x < r && s.y >= t && s.y < b;
const apart = (one, other) => Math.max(...one.map((v, i) => Math.abs(v - other[i])));
const clear = (s) => {
  for (let dy = -margin; dy <= margin; dy++)
    for (let dx = -margin; dx <= margin; dx++) {
      const rgb = plain.get(`${s.x + dx},${s.y + dy}`);
      if (!rgb || apart(rgb, s.rgb) > 4) return false;
    }
  return true;
};
const samples = stage.filter((s) => !near(s) || clear(s));
console.log(JSON.stringify({ width, height, fps, frame, picture, samples }));
JS
  renders+=("$movie" "$scratch/frame-$frame.json")
done
"$node" "$swfcheck/swfrender.mjs" "${renders[@]}" >"$pictures/06-player.log" 2>&1
case $? in
  0) note "the player shows frames ${effect_frames[*]} as the stage does" ;;
  77) skip "the independent player is not installed: $(cat "$pictures/06-player.log")" ;;
  1)
    # Each frame's differing samples, counted by the places they fall in.
    where=$("$node" - "$pictures/06-player.log" "${places[@]}" <<'JS'
const [log, ...list] = process.argv.slice(2);
const places = [];
for (let i = 0; i + 4 < list.length; i += 5) places.push({ name: list[i], box: list.slice(i + 1, i + 5).map(Number) });
const frames = new Map();
for (const line of require("node:fs").readFileSync(log, "utf8").split("\n")) {
  const m = /, frame (\d+): \((\d+), (\d+)\): expected/.exec(line);
  if (!m) continue;
  const [x, y] = [Number(m[2]), Number(m[3])];
  const counts = frames.get(m[1]) ?? new Map();
  const inside = places.filter(({ box: [l, t, r, b] }) => x >= l && x < r && y >= t && y < b);
  for (const name of inside.length > 0 ? inside.map((p) => p.name) : ["no instance's first place"])
    counts.set(name, (counts.get(name) ?? 0) + 1);
  frames.set(m[1], counts);
}
console.log([...frames].map(([frame, counts]) => `frame ${frame}: ` +
  [...counts].map(([name, n]) => `${n} in ${name}`).join(", ")).join("; "));
JS
    )
    step_fail "the player's frames differ from the stage's: ${where:-see 06-player.log} (see 06-stage-frame-*.png, 06-player-frame-*.png and 06-player.log)"
    ;;
  *) step_fail "the player could not show the movie's frames: $(tail -3 "$pictures/06-player.log")" ;;
esac

step publish "the published page shows the movie in a browser"
# The page in headless chromium, the independent player standing in for the
# plug-in it asks for: the black outlines and text of the movie show there.
wait_file "$page" || step_fail "no page at $page"
"$node" "$swfcheck/swfpage.mjs" "$page" "$pictures/06-page.png" 2000 >"$pictures/06-page.log" 2>&1
case $? in
  0) [ "$("$shot" --count "$pictures/06-page.png" 0 0 10000 10000 000000)" -gt 300 ] ||
    step_fail "the page shows none of the movie's black outlines and text (see 06-page.png)" ;;
  77) skip "the independent player is not installed: $(cat "$pictures/06-page.log")" ;;
  *) step_fail "the page could not be shown: $(tail -3 "$pictures/06-page.log")" ;;
esac

# ---- 7. Help.
step help "Help > Contents opens a page of the shipped help"
menu h Down Return
deadline=$(($(now_ms) + 10000))
until [ -s "$opened" ] || [ "$(now_ms)" -ge "$deadline" ]; do sleep 0.05; done
page=$(head -1 "$opened" 2>/dev/null)
page=${page#file://}
if [ -z "$page" ]; then
  step_fail "Help > Contents opened nothing"
elif [ ! -s "$page" ] || [ "$(dirname "$(dirname "$(realpath "$page")")")" != "$(dirname "$(realpath "$program")")" ]; then
  step_fail "Help > Contents opened $page, not a page of the help shipped beside the program"
else
  note "Help > Contents opened $page"
fi

finish
