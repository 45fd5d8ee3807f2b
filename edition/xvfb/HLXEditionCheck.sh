#!/usr/bin/env bash
# The shipped program, "Ondrel 2", as a user meets it on an X display (run
# under xvfb-run; ctest does): the program started as run.sh starts it, with
# every plug-in of the build beside it and a movie project (".hlx") on its
# command line, and driven only with real input through the X server
# (xdotool):
#   the main window is the edition's, titled "Ondrel 2", with the project open;
#   the Help menu opened with the mouse and About chosen: "About Ondrel 2"
#   shows and Return closes it;
#   the Main toolbar's Movie Properties button clicked: its dialog shows and
#   Escape closes it;
#   File > Exit ends the program with code 0, the project first in the recent
#   list.
# Pictures of each step are kept in the pictures folder; 02-main-window.png
# is the README's picture of the main window.
#
# Usage: HLXEditionCheck.sh <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>
set -uo pipefail

name=HLXEditionCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
take_movie_check_arguments "$@"
check_begin
settings="$XDG_CONFIG_HOME/Brannock Fields/Ondrel 2/settings.txt"
recent() { sed -n "s/^s Recent File$1=//p" "$settings" 2>/dev/null; }

# The places the mouse uses in a main window at its first place (0, 0,
# 800 by 600): the menu bar's Help and File, their About and Exit items, and
# the Main toolbar's Movie Properties button.
help_menu=(389 35)
item_about=(437 165)
file_menu=(22 35)
item_exit=(42 348)
tool_movie_properties=(324 61)

"$make_movie" "$scratch/work/Red.hlx" || abort "the check's project could not be written"
start_editor "$scratch/work" Red.hlx
wait_editor_started 01-started
picture 02-main-window
[ "$(windows "Ondrel 2")" -eq 1 ] || fail "the main window is not titled Ondrel 2"

note "the Help menu and the About box"
click "${help_menu[@]}"
changed 02-main-window 03-help-menu || fail "the Help menu did not open"
click "${item_about[@]}"
if wait_windows "About Ondrel 2" 1 10000; then
  box=$(newest_window "About Ondrel 2")
  picture 04-about-box
  key Return
  wait_gone "$box" || fail "Return did not close the About box"
else
  fail "About did not show the About box"
fi

note "the Main toolbar's Movie Properties"
click "${tool_movie_properties[@]}"
if wait_windows "Movie Properties" 1 10000; then
  box=$(newest_window "Movie Properties")
  picture 05-movie-properties
  key Escape
  wait_gone "$box" || fail "Escape did not close Movie Properties"
else
  picture 05-no-movie-properties
  fail "the toolbar's Movie Properties did not show its dialog"
fi

note "File > Exit"
click "${file_menu[@]}"
changed 02-main-window 06-file-menu || fail "the File menu did not open"
click "${item_exit[@]}"
started=$(now_ms)
while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt $((started + 5000)) ]; do
  sleep 0.02
done
if kill -0 "$pid" 2>/dev/null; then
  fail "File > Exit left the program running"
else
  wait "$pid"
  code=$?
  pid=
  [ "$code" -eq 0 ] || fail "File > Exit ended the program with code $code"
fi
[ "$(recent 0)" = "$scratch/work/Red.hlx" ] ||
  fail "the project named on the command line is not the first recent file: $(recent 0)"
finish
