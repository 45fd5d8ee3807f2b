#!/usr/bin/env bash
# The Script action in the whole program, "Ondrel 2", on an X display (run
# under xvfb-run; ctest does), driven only with real input through the X
# server (xdotool):
#   1. options: Options > Script given the folder of an include file.
#   2. editor:  a frame's Actions window opened, "Script" added from the
#               palette by a double click, a script with an error typed in;
#               the status pane lists the error after the pause, a double
#               click on the error line puts the caret there (the next key
#               lands in that line), Ctrl+Z takes that typing back as one
#               step; the error mended.
#   3. reopen:  saved, ended, started again, opened from Recent Files: the
#               script and the include folder are still there.
#   3b. event:  a rectangle drawn on the stage; Insert > Object Actions, its
#               Mouse Click trigger and a Script action tracing a line.
#   4. publish: File > Publish writes the movie, which the independent player
#               plays, tracing what the script and the included file trace;
#               a click on the shape in the player traces the event's line.
#   5. refused: the script broken again, a second publish is refused with a
#               message, and no second movie is written.
# Pictures of every step are kept in the pictures folder.
#
# Usage: ZANScriptCheck.sh <ZANEditor> <ZANScreenShot> <ZANActionsCheckProject> <node> <tools/swfcheck> <pictures folder>
set -uo pipefail

if [ $# -ne 6 ]; then
  echo "usage: $0 <ZANEditor> <ZANScreenShot> <ZANActionsCheckProject> <node> <tools/swfcheck> <pictures folder>" >&2
  exit 2
fi
program=$(realpath "$1")
shot=$(realpath "$2")
reader=$(realpath "$3")
node=$4
swfcheck=$(realpath "$5")
pictures=$(realpath -m "$6")
name=ZANScriptCheck
whole_program=1
main_title="Ondrel 2"

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
check_begin
export TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"
work=$scratch/work
project=$work/Script.hlx
settings="$XDG_CONFIG_HOME/Brannock Fields/Ondrel 2/settings.txt"
include=$scratch/include
mkdir -p "$include"
printf 'function greet() {\n  trace("included");\n}\n' >"$include/greet.as"

# The action types in the order the palette lists them: a type's row is
# found by its name.
types=("Go to Frame" "Go to URL" "Play" "Play Sound" "Script" "Stop")
palette_row() {
  local i
  for i in "${!types[@]}"; do [ "${types[$i]}" = "$1" ] && echo "$i" && return; done
  echo 0
}
# The triggers of an instance's events in the order the Triggers tab lists
# them.
triggers=("Enter" "Leave" "Mouse Down" "Mouse Click" "Drag Enter" "Drag Leave" "Release Outside")
trigger_row() {
  local i
  for i in "${!triggers[@]}"; do [ "${triggers[$i]}" = "$1" ] && echo "$i" && return; done
  echo 0
}

# The main window's places are found on a picture of it: the Organiser, the
# stage's page and the timeline (fit_layout), the Tools toolbar
# (find_tools); the Actions window's on pictures of it.
main_geometry() { fit_layout "$1"; }
# What the saved project's first frame holds.
saved_script() { "$reader" "$project" 2>&1; }

# Opens the Actions window of the first frame with a double click on the
# ruler.
open_actions() {
  xdotool mousemove $(at "$(frame_x 1)" "$ruler_y") click --repeat 2 --delay 80 1
  actions=$(dialog "Actions") || abort "a double click on the ruler opened no Actions window"
}
double() { xdotool mousemove $1 $2 click --repeat 2 --delay 80 1; }
# A row of the Actions window's palette, by its name (from 0 in the list),
# on a new picture.
palette() {
  picture "$1"
  actions_palette_row "$1" "$actions" $(($2 + 1)) || abort "the Actions window shows no palette (see $1.png)"
}
# The Script page's white fields right of the Actions window's tree (its
# first white field, dialog_field), down a column through their middle: the
# white runs at least 20 rows high there are the script editor's, the first
# (its lines of text may cut it in pieces), and the status pane's, the last
# (its lines are shorter). Sets editor_place (the editor's middle), pane (left top right
# bottom of the status pane) and pane_lines (its lines of text, "top
# bottom" from the top) from a picture.
script_fields() {
  local tree frame buttons x fields
  tree=($(dialog_field "$1" "$actions")) && frame=($(caption_place "$1" "$actions")) ||
    abort "the Actions window shows no tree (see $1.png)"
  buttons=$(window_buttons "$1" "$actions" | head -1 | cut -d' ' -f2)
  [ -n "$buttons" ] || abort "the Actions window shows no buttons (see $1.png)"
  x=$(((tree[2] + frame[4]) / 2))
  mapfile -t fields < <("$shot" --rows "$pictures/$1.png" "$x" "${frame[2]}" $((x + 1)) "$buttons" FFFFFF |
    awk 'NR > 1 && $1 - e >= 20 { print e, $1 } { e = $2 }')
  [ "${#fields[@]}" -ge 2 ] || abort "the Script page shows no editor and status pane (see $1.png)"
  editor_place=("$x" $(((${fields[0]% *} + ${fields[0]#* }) / 2)))
  fields[1]=${fields[-1]}
  # Across the pane's first row, above its first line of text.
  local top=$((${fields[1]% *} + 1)) span
  span=$("$shot" --spans "$pictures/$1.png" "${tree[2]}" "$top" "${frame[4]}" $((top + 1)) FFFFFF 0 |
    awk '$2 - $1 >= 40 { print; exit }')
  [ -n "$span" ] || abort "the Script page's status pane was not found (see $1.png)"
  pane=("${span% *}" "${fields[1]% *}" "${span#* }" "${fields[1]#* }")
  mapfile -t pane_lines < <("$shot" --rows "$pictures/$1.png" $((pane[0] + 2)) "${pane[1]}" \
    $(((pane[0] + pane[2]) / 2)) "${pane[3]}" FFFFFF)
}
# The Actions window's Close button on a new picture.
close_actions() {
  local close
  picture "$1"
  close=$(actions_close "$1" "$actions") || abort "the Actions window shows no Close button (see $1.png)"
  click $close
}

start_editor "$work"
wait_editor_started 01-started
main_geometry 01-layout

# ---- 1. Options > Script: the include folder. Options is the item above
# Exit, the File menu's last.
note "1. the include folder on the Script page of Options"
menu f Up Up Return
options=$(dialog "Options") || abort "File > Options showed no Options dialog"
# The pages in the tree by their order: "Script" comes last.
key End
sleep 0.3
picture 02-options-script
# The include folder's box: right of the page tree (the dialog's first
# white field), the first row down from the caption along which a white run
# at least 40 wide shows starts it.
page_tree=($(dialog_field 02-options-script "$options")) && frame=($(caption_place 02-options-script "$options")) ||
  abort "the Options dialog shows no page tree (see 02-options-script.png)"
folder=
for ((y = frame[2]; y < page_tree[3]; y += 2)); do
  folder=$("$shot" --spans "$pictures/02-options-script.png" $((page_tree[2] + 4)) "$y" "${frame[4]}" $((y + 1)) \
    FFFFFF 0 | awk '$2 - $1 >= 40 { print; exit }')
  [ -z "$folder" ] || break
done
[ -n "$folder" ] || abort "the Script page shows no box for the include folder (see 02-options-script.png)"
xdotool mousemove $(((${folder% *} + ${folder#* }) / 2)) $((y + 5)) click 1
key ctrl+a
xdotool type --delay 5 "$include"
picture 03-include-folder
# OK, below the page: Return belongs to the page, not to the dialog. OK,
# Cancel and Help end the buttons along the dialog's bottom.
ok=$(window_buttons 03-include-folder "$options" | tail -3 | head -1)
[ -n "$ok" ] || abort "the Options dialog shows no OK button (see 03-include-folder.png)"
click $ok
wait_gone "$options" || abort "OK left the Options dialog open"
grep -q "^s Path 1=$include\$" "$settings" 2>/dev/null ||
  fail "the settings do not hold the include folder: $(grep 'Path' "$settings" 2>/dev/null)"

# ---- 2. The script typed into the editor.
note "2. a Script action added and typed"
open_actions
double $(palette 04-actions "$(palette_row Script)")
changed 04-actions 05-script-added 5000 || abort "a double click on Script in the palette changed nothing"
script_fields 05-script-added
click "${editor_place[@]}"
xdotool type --delay 20 '#include "greet.as"'
key Return
xdotool type --delay 20 'trace("one");'
key Return
xdotool type --delay 20 'trace(1 +);'
picture 06-typed
# The check runs half a second after the last key; a busy machine shows its
# result before the picture above or some seconds after it: wait (about 20 s
# at most) until the pane shows a third line of text, which it did not when
# the script was added.
third_line_shown() {
  script_fields "$1"
  [ "${#pane_lines[@]}" -ge 3 ]
}
status_shown=0
for _ in $(seq 40); do
  picture 07-status
  if third_line_shown 07-status; then
    status_shown=1
    break
  fi
  sleep 0.5
done
[ "$status_shown" = 1 ] || fail "the status pane showed no error line after the pause"
# The third line of the pane is the error of the script's third line: a
# double click on its text.
third=(${pane_lines[2]:-0 0})
third_text=$("$shot" --spans "$pictures/07-status.png" "${pane[0]}" "${third[0]}" "${pane[2]}" "${third[1]}" \
  000000 8 100 | head -1)
[ -n "$third_text" ] || abort "the status pane's third line shows no text (see 07-status.png)"
xdotool mousemove $(((${third_text% *} + ${third_text#* }) / 2)) $(((third[0] + third[1]) / 2)) \
  click --repeat 2 --delay 80 1
changed 07-status 08-error-line 3000 || fail "a double click on the error line changed nothing"
xdotool type --delay 20 'x'
sleep 0.5
key ctrl+s
save=$(dialog "Save Document") || abort "Ctrl+S showed no save dialog"
xdotool type --delay 5 "$project"
key Return
wait_gone "$save" || abort "the save dialog stayed open"
wait_file "$project" || abort "$project was not written"
expected=$'Script: #include "greet.as"\\r\\ntrace("one");\\r\\nxtrace(1 +);'
[ "$(saved_script)" = "$expected" ] ||
  fail "the x did not land at the start of the error line: $(saved_script)"
# Ctrl+Z in the editor: the x alone goes; the script's end is the third
# line's.
click "${editor_place[@]}"
key ctrl+z
sleep 0.5
key ctrl+End BackSpace BackSpace
xdotool type --delay 20 ' 2);'
key Return
xdotool type --delay 20 'greet();'
key Return
xdotool type --delay 20 'stop();'
sleep 1.2
picture 09-mended
key ctrl+s
sleep 1
expected=$'Script: #include "greet.as"\\r\\ntrace("one");\\r\\ntrace(1 + 2);\\r\\ngreet();\\r\\nstop();'
[ "$(saved_script)" = "$expected" ] ||
  fail "after Ctrl+Z and the mend the saved script is: $(saved_script)"

# ---- 3. Ended, started again, opened from Recent Files.
note "3. reopened from Recent Files"
close_actions 09-close
wait_gone "$actions" || fail "Close left the Actions window open"
menu f x
wait_exit 10000 || abort "File > Exit left the program running"
start_editor "$work"
wait_editor_started 10-started-again
main_geometry 10-layout
menu f f
picture 11-recent-files
key 1
sleep 1
open_actions
picture 12-reopened-actions
[ "$(saved_script)" = "$expected" ] || fail "the reopened project's script is $(saved_script)"
grep -q "^s Path 1=$include\$" "$settings" 2>/dev/null ||
  fail "the include folder was not kept across the restart"

# ---- 3b. An instance's event given a script.
note "3b. a shape's Mouse Click event given a script"
close_actions 12a-close
wait_gone "$actions" || fail "Close left the Actions window open"
xdotool mousemove $(at 790 590)
picture 12b-stage
# The new movie's white stage on the page (find_layout); a rectangle drawn
# about its middle with the Tools toolbar's rectangle tool (find_tools: the
# second), then chosen with the selection tool (the first).
find_tools 12b-stage
read -r sl st sr sb < <("$shot" --bounds "$pictures/12b-stage.png" $(stage_box) FFFFFF) ||
  abort "the movie's stage was not found on the picture"
cx=$(((sl + sr) / 2))
cy=$(((sb + st) / 2))
tool 2
xdotool mousemove $((cx - 80)) $((cy - 60)) mousedown 1
sleep 0.1
xdotool mousemove "$cx" "$cy"
sleep 0.1
xdotool mousemove $((cx + 80)) $((cy + 60))
sleep 0.1
xdotool mouseup 1
tool 1
click "$cx" "$cy"
sleep 0.5
xdotool mousemove $(at 790 590)
picture 12c-shape
[ "$("$shot" --differ "$pictures/12b-stage.png" "$pictures/12c-shape.png" "$sl" "$st" "$sr" "$sb" 24)" -gt 500 ] ||
  fail "the rectangle tool drew nothing on the stage"
# Insert > Object Actions: the shape's Actions window opens on its Triggers
# tab; Mouse Click added there, then Script from the Actions palette, and its
# line typed.
menu i o
actions=$(dialog "Actions") || abort "Insert > Object Actions opened no Actions window"
double $(palette 12d-object-actions "$(trigger_row "Mouse Click")")
changed 12d-object-actions 12e-mouse-click 5000 || abort "a double click on Mouse Click changed nothing"
double $(palette 12e-mouse-click-palette "$(palette_row Script)")
changed 12e-mouse-click 12f-event-script 5000 || abort "a double click on Script in the palette changed nothing"
script_fields 12f-event-script
click "${editor_place[@]}"
xdotool type --delay 20 'trace("clicked");'
sleep 1.2
picture 12g-event-typed
close_actions 12h-close
wait_gone "$actions" || fail "Close left the shape's Actions window open"
# The frame's Actions window again, for the steps below.
open_actions

# ---- 4. Published and played.
note "4. published and played"
movie=$work/Movie.swf
key ctrl+Return
box=$(dialog "Publish") || abort "Ctrl+Return showed no Publish dialog"
key ctrl+a
xdotool type --delay 5 "$work/Movie"
picture 13-publish
key Return
wait_gone "$box" 20 || abort "the Publish dialog stayed open"
wait_file "$movie" || abort "no movie at $movie"
cp "$movie" "$pictures/Movie.swf"
# The player shows the movie scaled to its 100 by 100 pixels, the stage's
# middle in its middle: once the frame's three lines are traced, a click
# there is a click on the shape, whose event traces its line.
played=$("$node" "$swfcheck/swftrace.mjs" "$movie" 4 50 50 3 2>"$pictures/14-trace.log")
status=$?
if [ $status -eq 77 ]; then
  note "SKIPPED: the trace check needs chromium"
elif [ "$played" != $'one\n3\nincluded\nclicked' ]; then
  fail "the movie traced '${played//$'\n'/ | }', not 'one | 3 | included | clicked' ($(tail -3 "$pictures/14-trace.log"))"
fi

# ---- 5. A broken script refused at publish.
note "5. a broken script refused"
# The frame's Actions window shows its Script page.
picture 15-actions
script_fields 15-actions
click "${editor_place[@]}"
key ctrl+End
xdotool type --delay 20 'stop(;'
sleep 1.2
picture 15-broken
# Return belongs to the editor while it has the focus: the window goes first.
close_actions 15-close
wait_gone "$actions" || fail "Close left the Actions window open"
key ctrl+Return
box=$(dialog "Publish") || abort "Ctrl+Return showed no Publish dialog"
key ctrl+a
xdotool type --delay 5 "$work/Broken"
key Return
wait_windows "$main_title" 2 10000 || fail "the refused publish showed no message"
picture 16-refused
key Return
[ ! -e "$work/Broken.swf" ] || fail "the refused publish wrote $work/Broken.swf"

finish
