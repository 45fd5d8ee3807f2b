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
# The main window stands at 0, 0: the Basic toolbar's Preview Movie button.
preview_button=(203 87)
# The preview window at 100, 100 around a movie of 200 by 150: the movie's
# area, the bar's play and stop buttons, and its slider's two ends.
movie_area=(110 130 300 270)
play_button=(128 299)
stop_button=(161 299)
slider_start=(191 299)
slider_end=(293 299)
slider_row=(183 288 300 310)

"$make_movie" "$scratch/work/Red.zan" || abort "the check's project could not be written"
start_editor "$scratch/work" "$scratch/work/Red.zan"

wait_windows "ZAN Editor" 1 30000 || abort "the main window did not appear"
# The player is installed: no start-up box joins the main window.
sleep 2
[ "$(windows "ZAN Editor")" -eq 1 ] || abort "the start-up box says there is no movie player"
xdotool mousemove 700 700

click "${preview_button[@]}"
wait_windows "$preview_title" 1 20000 || abort "Preview Movie showed no preview window"
geometry=$(xdotool search --onlyvisible --name "^$preview_title\$" getwindowgeometry 2>/dev/null)
echo "$geometry" | grep -q "Position: 10[0-9],1[0-9][0-9]" || fail "the preview window is not at 100, 100: $geometry"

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

# Stop: back to the first frame, held there (two looks agree).
click "${stop_button[@]}"
"$shot" --steady "$pictures/02-stopped.png" 3000 || fail "the stopped movie's bar kept changing"
cp "$pictures/02-stopped.png" "$scratch/stopped.png"

# The thumb dragged from the start to the end of the slider: it stays there.
xdotool mousemove "${slider_start[@]}" mousedown 1 mousemove 240 299 mousemove "${slider_end[@]}" mouseup 1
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
