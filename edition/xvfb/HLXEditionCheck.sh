#!/usr/bin/env bash
# The shipped program, "Ondrel 2", as a user meets it on an X display (run
# under xvfb-run; ctest does): the program started as run.sh starts it, with
# every plug-in of the build beside it and a movie project (".hlx") on its
# command line, and driven only with real input through the X server
# (xdotool):
#   the start-up splash shows the plain picture cut to its shape (a bare X
#   server has no compositing manager), before the main window;
#   the main window is the edition's, titled "Ondrel 2", with the project open;
#   the Help menu opened with the mouse and About chosen: "About Ondrel 2"
#   shows and Return closes it;
#   Help > Contents chosen with the keyboard hands the help's contents page to
#   the desktop's opener (a stand-in xdg-open on the PATH records what it is
#   given);
#   the Main toolbar's Movie Properties button clicked: its dialog shows, its
#   Help button (Alt+E) hands its help page to the opener, and Escape closes
#   it;
#   File > Exit ends the program with code 0, the project first in the recent
#   list;
#   where xcompmgr is installed, started again under that compositing
#   manager: the splash shows its picture with soft edges of its own alpha
#   (its inside as before, its edges blended with what lies beneath).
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

# The desktop's opener, as the program finds it on the PATH: it records the
# address it is given, and nothing opens.
opened=$pictures/opened.txt
rm -f "$opened"
mkdir -p "$scratch/opener"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$opened" >"$scratch/opener/xdg-open"
chmod +x "$scratch/opener/xdg-open"
export PATH="$scratch/opener:$PATH"
# Waits until the opener has been given an address ending in the text.
wait_opened() {
  local deadline=$(($(now_ms) + 10000))
  until grep -q -- "$1\$" "$opened" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

"$make_movie" "$scratch/work/Red.hlx" || abort "the check's project could not be written"
start_editor "$scratch/work" Red.hlx
# The splash shows from the start until the start-up box about the missing
# player takes its place: the plain picture (its film strip's light frames
# show) with none of the colour cut away around it.
if wait_windows Splash 1 60000; then
  splash=$(newest_window Splash)
  eval "$(xdotool getwindowgeometry --shell "$splash")"
  "$shot" "$pictures/00-splash.png"
  frames=$("$shot" --count "$pictures/00-splash.png" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) E6E6DC)
  cut=$("$shot" --count "$pictures/00-splash.png" "$X" "$Y" $((X + WIDTH)) $((Y + HEIGHT)) 250F25)
  note "the splash: $frames pixels of its frames, $cut of its cut-away colour"
  [ "${frames:-0}" -gt 100 ] || fail "the splash's picture did not show"
  [ "${cut:-1}" -eq 0 ] || fail "the splash showed the colour cut away from its shape"
else
  fail "no splash showed at start-up"
fi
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

note "Help > Contents"
click "${help_menu[@]}"
changed 02-main-window 04-help-menu-again || fail "the Help menu did not open again"
key Down Return
wait_opened "/ZANEditor.help/contents.htm" || fail "Help > Contents did not open the contents page"

note "the Main toolbar's Movie Properties"
click "${tool_movie_properties[@]}"
if wait_windows "Movie Properties" 1 10000; then
  box=$(newest_window "Movie Properties")
  picture 05-movie-properties
  # F1 shows nothing in this dialog; its Help button (Alt+E) does.
  key alt+e
  wait_opened "/ZANEditor.help/UserGuide/movie_properties.htm" ||
    fail "Help in Movie Properties did not open its help page"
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

if command -v xcompmgr >/dev/null && [ -s "$pictures/00-splash.png" ]; then
  note "the splash under a compositing manager"
  xcompmgr &
  compositor=$!
  # The manager owns the screen's selection once it runs.
  sleep 0.5
  start_editor "$scratch/work"
  if wait_windows Splash 1 60000; then
    splash=$(newest_window Splash)
    eval "$(xdotool getwindowgeometry --shell "$splash")"
    "$shot" "$pictures/07-splash-translucent.png"
    inside=$("$shot" --differ "$pictures/00-splash.png" "$pictures/07-splash-translucent.png" \
      $((X + 60)) $((Y + 60)) $((X + WIDTH - 60)) $((Y + 240)) 8)
    edge=$("$shot" --differ "$pictures/00-splash.png" "$pictures/07-splash-translucent.png" \
      $((X + 2)) $((Y + 60)) $((X + 10)) $((Y + 240)) 8)
    note "the translucent splash differs from the plain one in $inside pixels inside, $edge at its edge"
    [ "${inside:-1}" -eq 0 ] || fail "the translucent splash's inside is not the picture"
    [ "${edge:-0}" -gt 100 ] || fail "the translucent splash's edges are not soft"
  else
    fail "no splash showed under the compositing manager"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  kill "$compositor"
  wait "$compositor" 2>/dev/null
fi
finish
