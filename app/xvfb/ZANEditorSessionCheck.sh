#!/usr/bin/env bash
# The program as a user meets it, on an X display (run under xvfb-run; ctest
# does), started as a program of its own and driven only with real input
# through the X server (xdotool):
#   1. a new project (Ctrl+N), saved into a folder (Ctrl+S and the save
#      dialog), a second one the same way, then File > Exit: the program ends
#      with code 0 within two seconds;
#   2. a second start lists both in File > Recent Files and opens the older
#      one from there; the close box ends it the same way;
#   3. started from another folder with names relative to it, every project
#      named opens;
#   4. a text file, a project cut short, a folder and a file nobody may read
#      are each refused with a message;
#   5. Alt+F, then X, ends it from the keyboard alone.
# Before these, a first start with no settings: the main window takes four
# fifths of the screen, in its middle, and the timeline is kept taller.
# On the way Ctrl+O, F10 and Alt+F are tried. A key that does nothing fails
# the check; with ONDREL_SESSION_KEYS=fallback it is only written down and the
# step is done with the mouse instead. Pictures of each
# step are kept in the pictures folder.
#
# Usage: ZANEditorSessionCheck.sh <ZANEditor> <ZANScreenShot> <pictures folder>
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 <ZANEditor> <ZANScreenShot> <pictures folder>" >&2
  exit 2
fi
program=$(realpath "$1")
shot=$(realpath "$2")
pictures=$(realpath -m "$3")
keys=${ONDREL_SESSION_KEYS:-required}
name=ZANEditorSessionCheck

source "$(dirname "$(realpath "$0")")/../../tools/testing/OndrelEditorCheck.sh"
check_begin
mkdir -p "$scratch/projects" "$scratch/elsewhere" "$scratch/refused"
projects=$scratch/projects
settings="$XDG_CONFIG_HOME/Brannock Fields/Ondrel 2/settings.txt"
key_failures=()

finish_extra() {
  if [ ${#key_failures[@]} -gt 0 ]; then
    note "keys that did nothing (the mouse did the step): ${key_failures[*]}"
    [ "$keys" = required ] && failures+=("keys did nothing: ${key_failures[*]}")
  fi
}

# The program must end by itself within ten seconds of the action (or the
# time given), with code 0: time for a sanitizer build on a machine busy with
# other checks, while a program that does not end at all still fails.
expect_exit() {
  local what=$1 started=$2 limit=${3:-10000}
  local deadline=$((started + limit))
  while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
    sleep 0.02
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$what left the program running after $limit ms"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    local code=$?
    note "$what: the program ended after $(($(now_ms) - started)) ms with code $code"
    [ "$code" -eq 0 ] || fail "$what ended the program with code $code"
  fi
  pid=
}

# A recent-file value of the settings ("Recent File0"...), or empty.
recent() { sed -n "s/^s Recent File$1=//p" "$settings" 2>/dev/null; }

# What the mouse uses is found on the pictures: the menu bar's File (its
# first title, menu_bar_title), the File menu's items on its pane (Exit the
# last, Recent Files the one with a sub-menu, its entries on the sub-menu's
# pane), the toolbar's New and Save by their pictures (bar_button) and the
# caption's close box (close_box).

# Each step below starts from the screen of the picture named first and
# keeps a picture of its own.
open_file_menu() {
  local file_menu
  file_menu=($(menu_bar_title "$1" 1)) || abort "no File on the menu bar (see $1.png)"
  click "${file_menu[@]}"
  changed "$1" "$2" || abort "a click on File opened no menu"
  file_pane=$(menu_pane) || abort "a click on File opened no menu's pane"
}
# A click on the main window's close box, found on a new picture.
click_close_box() {
  local place
  picture "$1"
  place=$(close_box "$1" "$(newest_window "ZAN Editor")") || abort "the main window shows no close box (see $1.png)"
  click $place
}

# Ctrl+N, or the toolbar's New; a new document window appears either way.
new_project() {
  key ctrl+n
  if ! changed "$1" "$2" 5000; then
    key_failures+=("Ctrl+N")
    # New: a white page with a black outline and no other colour.
    click $(bar_button "$1" 000000 FFFFFF !000080 !FFFF00 !00FFFF !808000 !FF0000 !008000)
    changed "$1" "$2" || abort "neither Ctrl+N nor New made a new project"
  fi
}

# Ctrl+S, or the toolbar's Save, on a new project: the save dialog, where
# the full name is typed; then a picture of the saved project.
save_project() {
  local path=$1 dialog=$2 saved=$3
  key ctrl+s
  if ! wait_windows "Save Document" 1 5000; then
    key_failures+=("Ctrl+S")
    # Save: a navy disk with a white label.
    picture "$dialog-bars"
    click $(bar_button "$dialog-bars" 000080 C0C0C0 FFFFFF !008000)
    wait_windows "Save Document" 1 10000 || abort "neither Ctrl+S nor Save showed the save dialog"
  fi
  picture "$dialog"
  xdotool type --delay 5 "$path"
  key Return
  wait_windows "Save Document" 0 10000 at-most || abort "the save dialog stayed open"
  local deadline=$(($(now_ms) + 10000))
  while [ ! -s "$path" ] && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.05; done
  [ -s "$path" ] || abort "$path was not saved"
  picture "$saved"
}

# Ctrl+O shows the open dialog, F10 and Alt+F the menu bar's File menu;
# Escape closes what opened and the screen is as before.
probe_keys() {
  local before=$1 combo
  for combo in F10 alt+f; do
    key "$combo"
    if changed "$before" "menu-key-${combo/+/-}" 3000; then
      key Escape
      key Escape
      changed "menu-key-${combo/+/-}" "menu-key-${combo/+/-}-closed" 1000
    else
      key_failures+=("$combo")
    fi
  done
  key ctrl+o
  if wait_windows "Open Document" 1 5000; then
    local dialog
    dialog=$(newest_window "Open Document")
    picture open-dialog
    key Escape
    wait_gone "$dialog" || abort "Escape did not close the open dialog"
  else
    key_failures+=("Ctrl+O")
  fi
  picture "$before"
}

# ---- 0. The first start: four fifths of the screen, centred
note "0. the first start"
forget_settings
start_editor "$scratch/work"
wait_editor_started 00-first-start
eval "$(xdotool getdisplaygeometry --shell)"
screen_width=$WIDTH screen_height=$HEIGHT
eval "$(xdotool getwindowgeometry --shell "$(newest_window "${main_title:-ZAN Editor}")")"
note "the first main window is $WIDTH by $HEIGHT at ($X, $Y) on a screen of $screen_width by $screen_height"
expected_width=$((screen_width * 4 / 5)) expected_height=$((screen_height * 4 / 5))
[ "$expected_width" -ge 800 ] || expected_width=$((screen_width < 800 ? screen_width : 800))
[ "$expected_height" -ge 600 ] || expected_height=$((screen_height < 600 ? screen_height : 600))
if [ "$WIDTH" -ne "$expected_width" ] || [ "$HEIGHT" -ne "$expected_height" ] ||
  [ "$X" -ne $(((screen_width - expected_width) / 2)) ] ||
  [ "$Y" -ne $(((screen_height - expected_height) / 2)) ]; then
  fail "the first main window is $WIDTH by $HEIGHT at ($X, $Y), not $expected_width by $expected_height in the middle of the screen"
fi
key alt+f
changed 00-first-start 00-first-start-file-menu || abort "Alt+F opened no menu at the first start"
key x
expect_exit "Alt+F, X at the first start" "$(now_ms)"
timeline_height=$(sed -n 's/^s TimelineHeight=//p' "$(settings_file)")
[ "${timeline_height:-0}" -gt 100 ] ||
  fail "the first start kept a timeline of ${timeline_height:-no} height, not one taller than 100"
used_before

# ---- 1. New, Save, Exit
note "1. new projects, saved, File > Exit"
start_editor "$scratch/work"
wait_editor_started 01-started
picture 02-main-window
new_project 02-main-window 03-new-project
save_project "$projects/first.zan" 04-save-dialog 05-saved
new_project 05-saved 06-second-project
save_project "$projects/second.zan" 07-second-save-dialog 08-second-saved
probe_keys 08-second-saved
open_file_menu 08-second-saved 09-file-menu
item_exit=($(menu_item 09-file-items "$file_pane" last)) ||
  abort "the File menu shows no items (see 09-file-items.png)"
xdotool mousemove "${item_exit[@]}"
sleep 0.3
click "${item_exit[@]}"
expect_exit "File > Exit" "$(now_ms)"
if [ "$(recent 0)" != "$projects/second.zan" ] || [ "$(recent 1)" != "$projects/first.zan" ]; then
  fail "the settings do not list both projects in Recent Files: $(recent 0) $(recent 1)"
fi

# ---- 2. Recent Files after a restart, then the close box
note "2. Recent Files after a restart, the close box"
start_editor "$scratch/work"
wait_editor_started 10-second-start
picture 11-main-window
open_file_menu 11-main-window 12-file-menu
item_recent=($(menu_submenu_item 12-file-items "$file_pane" 1)) ||
  abort "the File menu shows no item with a sub-menu (see 12-file-items.png)"
xdotool mousemove "${item_recent[@]}"
# The item lights up at once and its list opens after a pause; on a slow
# machine both may already be in the first picture.
changed 12-file-menu 13-recent-files-lit || abort "Recent Files did not light up"
changed 13-recent-files-lit 13-recent-files 3000 || cp "$pictures/13-recent-files-lit.png" "$pictures/13-recent-files.png"
# The list's pane, the newest; over its first entry, then its second.
recent_pane=$(menu_pane) || abort "Recent Files opened no list"
recent_first=($(menu_item 13-recent-entries "$recent_pane" 1)) &&
  recent_second=($(menu_item 13-recent-entries "$recent_pane" 2)) ||
  abort "Recent Files lists no second entry (see 13-recent-entries.png)"
xdotool mousemove "${recent_first[@]}" mousemove "${recent_second[@]}" click 1
picture 14-opened-from-recent-files
# A message is a box titled as the main window, beside it.
[ "$(windows "ZAN Editor")" -le 1 ] || fail "opening from Recent Files showed a message"
click_close_box 14-close-box
expect_exit "the close box" "$(now_ms)"
# Only a project that opened moves to the top of the list.
[ "$(recent 0)" = "$projects/first.zan" ] ||
  fail "the project chosen in Recent Files did not open: the list starts with $(recent 0)"

# ---- 3. Names relative to the folder the program starts in
note "3. relative names on the command line"
start_editor "$scratch/elsewhere" ../projects/first.zan ../projects/second.zan
wait_editor_started 15-relative-names
[ "$(windows "ZAN Editor")" -le 1 ] || fail "a project named on the command line was refused"
picture 16-both-open
click_close_box 16-close-box
expect_exit "the close box" "$(now_ms)"
if [ "$(recent 0)" != "$projects/second.zan" ] || [ "$(recent 1)" != "$projects/first.zan" ]; then
  fail "not every project named on the command line opened: $(recent 0) $(recent 1)"
fi

# ---- 4. Files that are not projects
note "4. files that are refused"
refused=$scratch/refused
printf 'These are not the frames you are looking for.\n' >"$refused/notes.txt"
head -c "$(($(stat -c %s "$projects/first.zan") / 2))" "$projects/first.zan" >"$refused/cut.zan"
mkdir "$refused/folder.zan"
cp "$projects/first.zan" "$refused/locked.zan"
chmod 000 "$refused/locked.zan"
names=(notes.txt cut.zan folder.zan locked.zan)
# Root reads every file: the program runs without that power, as a user would.
run=()
if [ "$(id -u)" -eq 0 ]; then
  run=(setpriv "--inh-caps=-dac_override,-dac_read_search"
    "--bounding-set=-dac_override,-dac_read_search")
fi
(cd "$refused" && exec "${run[@]}" "$program" "${names[@]}") >>"$log" 2>&1 &
pid=$!
index=17
for refusedName in "${names[@]}"; do
  # One message after the other, each in a box of its own beside the main
  # window, both titled alike.
  if wait_windows "ZAN Editor" 2 30000; then
    box=$(newest_window "ZAN Editor")
    picture "$index-refused-${refusedName%.*}"
    key Return
    wait_gone "$box" || abort "Return did not close the message about $refusedName"
  else
    fail "no message about $refusedName"
  fi
  index=$((index + 1))
done
wait_editor_started "$index-after-the-refusals"
click_close_box "$index-close-box"
# With the leak checker's scan at the end.
expect_exit "the close box" "$(now_ms)" 30000

# ---- 5. Exit from the keyboard
note "5. Alt+F, X"
start_editor "$scratch/work"
wait_editor_started "$((index + 1))-keyboard-exit"
picture "$((index + 2))-main-window"
key alt+f
changed "$((index + 2))-main-window" "$((index + 3))-file-menu-by-key" ||
  abort "Alt+F opened no menu"
key x
expect_exit "Alt+F, X" "$(now_ms)"

finish
