#!/usr/bin/env bash
# Preview Movie as a user meets it, on an X display (run under xvfb-run;
# ctest does), the program started as a program of its own with a project of
# three frames on a red stage and driven only with real input through the X
# server (xdotool): the Basic toolbar's Preview Movie button opens the
# preview window at 100, 100, which shows the red movie playing; Stop holds
# it, the slider's thumb dragged to the end moves it, and Play plays again.
# Pictures of each step are kept in the pictures folder.
#
# Usage: ZANBasicPreviewCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=ZANBasicPreviewCheck

source "$(dirname "$(realpath "$0")")/../../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin
export TMPDIR=$scratch/tmp
mkdir -p "$TMPDIR"

# How many pixels of the screen's rectangle have that colour.
count() { "$shot" --count "$1" "$2" "$3" "$4" "$5" "$6"; }

preview_title="Ondrel - Macromedia Flash Player Preview"
"$make_movie" "$scratch/work/Red.zan" || abort "the check's project could not be written"
start_editor "$scratch/work" "$scratch/work/Red.zan"

wait_windows "ZAN Editor" 1 30000 || abort "the main window did not appear"
# The player is installed: no start-up box joins the main window.
sleep 2
[ "$(windows "ZAN Editor")" -eq 1 ] || abort "the start-up box says there is no movie player"
xdotool mousemove 700 700
picture 00-main-window

# The Basic toolbar's Preview Movie button, by its picture: a navy screen
# with a green play mark (Run Last Published's has cyan).
preview_button=($(bar_button 00-main-window 000080 008000 !00FFFF)) ||
  abort "no Preview Movie button on the bars (see 00-main-window.png)"
click "${preview_button[@]}"
wait_windows "$preview_title" 1 20000 || abort "Preview Movie showed no preview window"
box=$(newest_window "$preview_title")
geometry=$(xdotool search --onlyvisible --name "^$preview_title\$" getwindowgeometry 2>/dev/null)
echo "$geometry" | grep -q "Position: 10[0-9],1[0-9][0-9]" || fail "the preview window is not at 100, 100: $geometry"
# The movie shows in the window; its area, the bar's play and stop buttons
# and its slider are found on a picture once it shows (preview_parts).
eval "$(xdotool getwindowgeometry --shell "$box")"
movie_area=("$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)))

# Whether the movie's red stage shows within the time given.
shows_red() {
  local deadline=$(($(now_ms) + $1))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    "$shot" "$scratch/now.png"
    [ "$(count "$scratch/now.png" "${movie_area[@]}" FF0000)" -ge 25000 ] && return 0
    sleep 0.2
  done
  return 1
}

# The movie's red stage, once the player shows its first frame.
shows_red 60000 || abort "the preview window does not show the red movie"
"$shot" "$pictures/01-preview.png"
preview_parts 01-preview "$box" || abort "the preview shows no bar below the movie (see 01-preview.png)"
movie_area=("${preview_movie[@]}")
play_button=("${play_place[@]}")
stop_button=("${stop_place[@]}")
# The thumb at the track's left end, and where it is dragged: the right end.
slider_start=($((slider[0] + 5)) "${slider[2]}")
slider_end=($((slider[1] - 5)) "${slider[2]}")
slider_row=("${slider[0]}" $((slider[2] - 11)) "${slider[1]}" $((slider[2] + 11)))

# Stop: back to the first frame, held there (two looks agree).
click "${stop_button[@]}"
"$shot" --steady "$pictures/02-stopped.png" 3000 || fail "the stopped movie's bar kept changing"
cp "$pictures/02-stopped.png" "$scratch/stopped.png"

# The thumb dragged from the start to the end of the slider: it stays there.
xdotool mousemove "${slider_start[@]}" mousedown 1 mousemove $(((slider[0] + slider[1]) / 2)) "${slider[2]}" \
  mousemove "${slider_end[@]}" mouseup 1
"$shot" --steady "$pictures/03-dragged.png" 3000 || fail "the bar kept changing after the drag"
thumb_before=$(count "$scratch/stopped.png" "${slider_row[@]}" 000000)
thumb_after=$(count "$pictures/03-dragged.png" "${slider_row[@]}" 000000)
cmp -s "$scratch/stopped.png" "$pictures/03-dragged.png" && fail "dragging the thumb changed nothing"
shows_red 20000 || fail "the movie went after the drag"

# Play: the movie runs again, so the bar changes by itself.
click "${play_button[@]}"
"$shot" --steady "$scratch/playing.png" 500
"$shot" --changed "$scratch/playing.png" "$pictures/04-playing.png" 5000 ||
  fail "the movie did not play after Play was pressed"
echo "$name: thumb pixels $thumb_before before the drag, $thumb_after after"

finish
