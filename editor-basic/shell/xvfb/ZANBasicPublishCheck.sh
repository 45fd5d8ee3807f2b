#!/usr/bin/env bash
# Publishing as a user meets it, on an X display (run under xvfb-run; ctest
# does), the program started as a program of its own and driven only with
# real input through the X server (xdotool):
#   the Movie Properties and Options dialogs opened from the Basic toolbar
#   and closed with Escape; File > Publish..., a path typed, "Embed with HTML
#   file" ticked with Alt+E and Return pressed. The movie is read back by the
#   independent parser (tools/swfcheck/swfcheck.mjs), its first frame shown
#   by the independent player (swfrender.mjs, when chromium is there), and
#   the page beside it names it. Pictures of the three dialogs are kept in
#   the pictures folder.
#
# Usage: ZANBasicPublishCheck.sh <ZANEditor> <ZANScreenShot> <node> <tools/swfcheck> <pictures folder>
set -uo pipefail

name=ZANBasicPublishCheck

source "$(dirname "$(realpath "$0")")/../../../tools/testing/OndrelEditorCheck.sh"
take_publish_check_arguments "$@"
check_begin

# Opens a dialog with a click, keeps its picture and closes it with Escape.
dialog_picture() {
  local title=$1 file=$2
  shift 2
  click "$@"
  wait_windows "$title" 1 10000 || { fail "a click at $* showed no \"$title\" dialog"; return; }
  picture "$file"
  key Escape
  wait_windows "$title" 0 10000 at-most || fail "Escape did not close \"$title\""
}

start_editor "$scratch/work"
wait_editor_started 01-started
xdotool mousemove 700 700
picture 00-main-window

# The Basic toolbar's Movie Properties button, by its picture: a film frame
# of cyan with red arrows.
movie_properties_button=($(bar_button 00-main-window 00FFFF FF0000)) ||
  abort "no Movie Properties button on the bars (see 00-main-window.png)"
# Its Options button, by its picture: navy boxes ticked in red (Movie
# Properties' film is cyan, the figures of Duplicate and the previews' play
# marks green).
options_button=($(bar_button 00-main-window FF0000 000080 '!00FFFF' '!008000')) ||
  abort "no Options button on the bars (see 00-main-window.png)"

dialog_picture "Movie Properties" 01-movie-properties "${movie_properties_button[@]}"
dialog_picture "Options" 02-options "${options_button[@]}"

# File > Publish..., the path typed over the one proposed, the page ticked:
# File, the menu bar's first title, clicked; Publish... by its key, p.
movie=$scratch/work/First\ Movie.swf
picture 02-before-file-menu
file_menu=($(menu_bar_title 02-before-file-menu 1)) || abort "no File on the menu bar (see 02-before-file-menu.png)"
click "${file_menu[@]}"
menu_pane >/dev/null || abort "a click on File opened no menu"
sleep 0.3
key p
wait_windows "Publish" 1 10000 || abort "File > Publish... showed no Publish dialog"
key ctrl+a
xdotool type --delay 5 "$scratch/work/First Movie"
key alt+e
picture 03-publish
key Return
wait_windows "Publish" 0 10000 at-most || abort "Return did not close the Publish dialog"
deadline=$(($(now_ms) + 20000))
while [ ! -s "$scratch/work/First Movie.html" ] && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.05; done
[ -s "$movie" ] || abort "no movie at $movie: the dialog's path (\".swf\" added) was not published"
page=$scratch/work/First\ Movie.html
if [ ! -s "$page" ]; then
  fail "no page beside the movie though Embed with HTML file was ticked"
elif ! grep -q 'src="First Movie.swf"' "$page"; then
  fail "the page does not name the movie beside it"
fi
cp "$movie" "$pictures/published.swf"

# The movie read back by the independent parser: one frame of 400 by 300
# (8000 by 6000 twips) at 20 frames a second.
cat >"$scratch/expect.json" <<'JSON'
{"header.frameCount": 1, "header.frameSize.xMax": 8000, "header.frameSize.yMax": 6000}
JSON
"$node" "$swfcheck/swfcheck.mjs" "$movie" "$scratch/expect.json" >"$scratch/parser.log" 2>&1
status=$?
[ $status -eq 0 ] || fail "the independent parser refused the movie ($status): $(cat "$scratch/parser.log")"

# Its first frame in the independent player: the white stage.
cat >"$scratch/samples.json" <<'JSON'
{"width": 400, "height": 300, "fps": 20, "frame": 1,
 "samples": [{"x": 10, "y": 10, "rgb": [255, 255, 255], "tolerance": 8},
             {"x": 390, "y": 290, "rgb": [255, 255, 255], "tolerance": 8}]}
JSON
"$node" "$swfcheck/swfrender.mjs" "$movie" "$scratch/samples.json" >"$scratch/render.log" 2>&1
status=$?
case $status in
  0) echo "$name: the first frame shows in the independent player" ;;
  77) echo "$name: the render check was skipped: $(cat "$scratch/render.log")" ;;
  *) fail "the independent player did not show the first frame ($status): $(cat "$scratch/render.log")" ;;
esac

finish
