# Shared by the checks that drive the editor program on an X display with
# real input through the X server (xdotool). Sourced, not run: the check sets
# `name`, `program`, `shot` (ZANScreenShot) and `pictures` first, then calls
# check_begin. A check may define finish_extra, called by finish before it
# decides, to add failures of its own.
#
# The checks of the basic editor and its plug-ins drive the basic editor's own
# main frame: check_begin starts the program from a folder of its own that
# holds every plug-in of the build but the edition's (Ondrel2.so), whose main
# frame would win. A check of the whole program sets whole_program=1 first.

# Ends the check with its usage unless it was given that many arguments:
# expect_arguments <count> <usage> <the count given>.
expect_arguments() {
  if [ "$3" -ne "$1" ]; then
    echo "usage: $0 $2" >&2
    exit 2
  fi
}
# The arguments of a check that starts the program on a movie of its own
# making: <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>.
take_movie_check_arguments() {
  expect_arguments 4 "<ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>" $#
  program=$(realpath "$1")
  shot=$(realpath "$2")
  make_movie=$(realpath "$3")
  pictures=$(realpath -m "$4")
}
# The arguments of a check that publishes its movie and reads it back with the
# independent parser and player (node running the scripts of tools/swfcheck):
# <ZANEditor> <ZANScreenShot> <node> <tools/swfcheck> <pictures folder>.
take_publish_check_arguments() {
  expect_arguments 5 "<ZANEditor> <ZANScreenShot> <node> <tools/swfcheck> <pictures folder>" $#
  program=$(realpath "$1")
  shot=$(realpath "$2")
  node=$3
  swfcheck=$(realpath "$4")
  pictures=$(realpath -m "$5")
}

# The scratch folder holds the program's settings, documents and desktop
# entries; the pictures folder keeps the pictures and the program's output.
check_begin() {
  mkdir -p "$pictures" || exit 2
  rm -f "$pictures"/*.png "$pictures/program.log"
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX") || exit 2
  trap 'chmod -R u+rwX "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
  export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
    XDG_STATE_HOME=$scratch/state
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$scratch/work"
  if [ -z "${whole_program:-}" ]; then
    without_edition
  fi
  [ -n "${first_start:-}" ] || used_before
  log=$pictures/program.log
  failures=()
  pid=
  begun=${EPOCHREALTIME/./}
  echo "$name: pictures in $pictures"
}
# The web engine the movie player starts keeps its files in TMPDIR and
# XDG_RUNTIME_DIR: folders of the scratch folder, gone with it (check_begin
# done).
runtime_folders() {
  export TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/runtime
  mkdir -p "$TMPDIR" && mkdir -m 700 "$XDG_RUNTIME_DIR"
}
# The desktop's opener, as the program finds it on the PATH: a stand-in that
# records each address it is given in $opened (in the pictures folder), and
# nothing opens (check_begin done).
stand_in_opener() {
  opened=$pictures/opened.txt
  rm -f "$opened"
  mkdir -p "$scratch/opener"
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$opened" >"$scratch/opener/xdg-open"
  chmod +x "$scratch/opener/xdg-open"
  export PATH="$scratch/opener:$PATH"
}

# The program's settings as a user who has used it before leaves them: the
# main window at (0, 0), 800 by 600, with a timeline 100 pixels high, the
# places the checks find their way from. A first start would size the window
# to the screen instead; a check of the first start sets first_start=1 before
# check_begin, or calls forget_settings.
settings_file() { echo "$XDG_CONFIG_HOME/Brannock Fields/Ondrel 2/settings.txt"; }
used_before() {
  local file
  file=$(settings_file)
  mkdir -p "$(dirname "$file")"
  cat >"$file" <<'SETTINGS'
# Ondrel settings 1
[Options\Basic Options]
s TimelineHeight=100
[Options\Basic Options\MainWindowPos]
s Placement=Normal
s Left=0
s Top=0
s Right=800
s Bottom=600
SETTINGS
}
forget_settings() { rm -f "$(settings_file)"; }

# The program in $scratch/app/bin: a copy of it (the program finds its
# plug-ins beside its own file) and links to everything else of its folder but
# the edition's module; lib/ beside it as in the build.
without_edition() {
  local bin
  bin=$(dirname "$(readlink -f "$program")")
  mkdir -p "$scratch/app/bin" || exit 2
  ln -s "$(readlink -f "$bin/../lib")" "$scratch/app/lib" || exit 2
  local entry
  for entry in "$bin"/*; do
    case ${entry##*/} in
    Ondrel2.so | "${program##*/}") ;;
    *) ln -s "$entry" "$scratch/app/bin/" || exit 2 ;;
    esac
  done
  cp "$(readlink -f "$program")" "$scratch/app/bin/" || exit 2
  program=$scratch/app/bin/${program##*/}
}

note() { echo "$name: [$(((${EPOCHREALTIME/./} - begun) / 1000)) ms] $*"; }
fail() {
  echo "$name: FAILED: $*" >&2
  failures+=("$*")
}
finish() {
  if declare -F finish_extra >/dev/null; then finish_extra; fi
  if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null; fi
  if [ ${#failures[@]} -gt 0 ]; then
    echo "$name: ${#failures[@]} failure(s); the program's output is in $log" >&2
    # The end of it here too: a run elsewhere keeps no build folder to look in.
    if [ -s "$log" ]; then
      echo "$name: the last lines the program wrote:" >&2
      tail -n 40 "$log" | sed "s/^/  | /" >&2
    fi
    exit 1
  fi
  note "passed"
  exit 0
}
# Ends the check at once: what follows would only fail for the same reason.
abort() {
  fail "$*"
  finish
}

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# The pattern of a title: exactly the text; the main window's title may name
# the active movie before it ("banner.hlx - Ondrel 2").
title_pattern() {
  if [ "$1" = "${main_title:-ZAN Editor}" ]; then
    echo "^(.+ - )?$1\$"
  else
    echo "^$1\$"
  fi
}

# Visible windows whose title is exactly the text.
windows() { xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | wc -l; }

# Waits until at least (or, with "at-most", at most) count windows bear the
# title, for at most the milliseconds given.
wait_windows() {
  local title=$1 count=$2 limit=${3:-20000} mode=${4:-at-least}
  local deadline=$(($(now_ms) + limit))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    local n
    n=$(windows "$title")
    if [ "$mode" = at-least ] && [ "$n" -ge "$count" ]; then return 0; fi
    if [ "$mode" = at-most ] && [ "$n" -le "$count" ]; then return 0; fi
    sleep 0.05
  done
  return 1
}

# The newest visible window with exactly that title (X numbers a program's
# windows in the order they are made); empty when there is none.
# xdotool says it failed when a window it looked at went meanwhile (a menu
# closing): what it found counts all the same.
newest_window() {
  { xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null || true; } | sort -n | tail -1
}

# Waits until the window is no longer shown: missing from two searches in
# a row, since a search that meets a window going meanwhile (a tooltip, a
# menu) may end before it lists the others.
wait_gone() {
  local id=$1 seconds=${2:-10} missing=0
  local deadline=$(($(now_ms) + seconds * 1000))
  while :; do
    if xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id"; then
      missing=0
    elif ((++missing >= 2)); then
      return 0
    fi
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Waits (3 seconds unless told) until the window has the keyboard: a click
# makes the program move the X focus to the window it activates, which a
# busy program does a while after the click, and keys sent before go to the
# window that had it. 1 when it never came.
wait_focus() {
  local id=$1 deadline=$(($(now_ms) + ${2:-3000}))
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# A picture of the screen once it has settled.
picture() { "$shot" --steady "$pictures/$1.png" 3000; }
# Waits for the screen to differ from an earlier picture and keeps it.
changed() { "$shot" --changed "$pictures/$1.png" "$pictures/$2.png" "${3:-3000}"; }

click() { xdotool mousemove "$1" "$2" click 1; }
# A drag with a button (1 or 3) from one point to another: past the drag
# distance, over in steps, a rest, and the button let go there.
button_drag() {
  local button=$1 from_x=$2 from_y=$3 to_x=$4 to_y=$5 step
  xdotool mousemove "$from_x" "$from_y" mousedown "$button"
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((from_x + step * (to_x - from_x) / 6)) $((from_y + 4 + step * (to_y - from_y - 4) / 6))
    sleep 0.1
  done
  xdotool mousemove $((to_x + 2)) "$to_y"
  sleep 0.3
  xdotool mouseup "$button"
}
# A drag with the left button through the points given (x y ...), a short
# pause at each.
drag_through() {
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

# The main window's place on the screen (found by its title): main_x,
# main_y, main_w and main_h; 1 when it does not show.
main_box() {
  local X Y WIDTH HEIGHT SCREEN WINDOW id
  id=$(newest_window "${main_title:-ZAN Editor}")
  [ -n "$id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  main_x=$X main_y=$Y main_w=$WIDTH main_h=$HEIGHT
}

# The whole program docks its Organiser at the main window's left, from
# below the bars along the window's top down to the status bar: its tabs
# stand one below the other in a strip along the window's edge, its pane
# (a tree, or the galleries' white lists) beside them, a dark line down the
# pane's left edge. On a picture of the main window (main_box known), along
# a row through the lower part of the window: the first run of the face
# colour wider than a tab's or a scroll bar's is the face of what stands
# beside the Organiser, and the face just left of it the Organiser's divider
# (its edge); the pane's dark edge is the first column left of it that is
# black on a few rows about that row, and the line's rows are the pane's.
# The tree's white is the pane's from its dark edge to the last white run
# left of the divider. Sets tree_left, tree_right, tree_top, tree_bottom
# (screen, right and bottom outside), organiser_edge, beside_right (the
# right end of that face beside it), and tab_x (a column inside the tabs'
# left edges) and tabs_middle (the strip's middle); 1 when no Organiser
# shows.
find_organiser() {
  local file=$pictures/$1.png y=$((main_y + main_h * 3 / 4)) beside line runs
  read -r beside beside_right <<<"$("$shot" --spans "$file" "$main_x" "$y" $((main_x + main_w)) $((y + 1)) \
    C0C0C0 0 | awk '$2 - $1 >= 20 { print; exit }')"
  [ -n "$beside" ] || return 1
  organiser_edge=$("$shot" --spans "$file" "$main_x" "$y" "$beside" $((y + 1)) C0C0C0 0 |
    awk -v b="$beside" '$2 >= b - 6 { print $1; exit }')
  [ -n "$organiser_edge" ] || organiser_edge=$beside
  # Columns black on every row about the row are the gaps between the runs
  # of columns that hold another colour there.
  line=$("$shot" --columns "$file" "$main_x" $((y - 3)) "$organiser_edge" $((y + 4)) 000000 |
    awk -v l="$main_x" '$1 > l { print l; exit } { l = $2 }')
  [ -n "$line" ] || return 1
  tree_left=$((line + 1))
  tree_right=$("$shot" --spans "$file" "$tree_left" "$y" "$organiser_edge" $((y + 1)) FFFFFF 0 |
    awk '$2 - $1 >= 4 { r = $2 } END { print r }')
  [ -n "$tree_right" ] && [ $((tree_right - tree_left)) -ge 40 ] || return 1
  runs=$("$shot" --rows "$file" "$line" "$main_y" "$tree_left" $((main_y + main_h)) 000000)
  tree_top=$(awk -v y="$y" '$2 <= y { t = $2 } END { if (t != "") print t + 1 }' <<<"$runs")
  tree_bottom=$(awk -v y="$y" '$1 > y { print $1; exit }' <<<"$runs")
  [ -n "$tree_top" ] && [ -n "$tree_bottom" ] || return 1
  tab_x=$((main_x + (line - main_x) / 3))
  tabs_middle=$(((main_x + line) / 2))
}

# The Organiser's tabs stand one below the other in its strip: down a column
# just inside their left edges, each tab's face is a run of one colour
# between the borders. The middle of the nth tab (screen) on a picture of the
# folder; empty when there is none (or no Organiser). Sets what
# find_organiser sets.
organiser_tab_y() {
  main_box && find_organiser "$1" || return 0
  "$shot" --samples "$pictures/$1.png" "$tab_x" "$tree_top" $((tab_x + 1)) "$tree_bottom" 1 |
    sed -n 's/.*"y": \([0-9]*\).*/\1/p' |
    awk -v n="$2" -v top="$tree_top" 'NR == 1 { s = $1; p = $1; next }
      $1 != p + 1 { if (p - s > 20 && ++k == n) print top + s + int((p - s) / 2); s = $1 }
      { p = $1 }
      END { if (p - s > 20 && ++k == n) print top + s + int((p - s) / 2) }'
}

# A drag with the left button from a point (an Organiser node, say) that
# rests on the nth of the Organiser's tabs until the tab is chosen, then goes
# on to a point and lets go there: from_x from_y tab_y to_x to_y (screen;
# find_organiser has set tabs_middle).
drag_resting_on_tab() {
  local from_x=$1 from_y=$2 tab=$3 to_x=$4 to_y=$5 step
  xdotool mousemove "$from_x" "$from_y" mousedown 1
  for step in 1 2 3; do
    xdotool mousemove $((from_x - step * 3)) $((from_y + step * 3))
    sleep 0.1
  done
  xdotool mousemove "$tabs_middle" "$tab"
  sleep 0.2
  xdotool mousemove $((tabs_middle - 1)) "$tab"
  sleep 1.5
  for step in 1 2 3 4; do
    xdotool mousemove $((tabs_middle + step * (to_x - tabs_middle) / 4)) $((tab + step * (to_y - tab) / 4))
    sleep 0.1
  done
  xdotool mousemove $((to_x + 2)) "$to_y"
  sleep 0.3
  xdotool mouseup 1
}

# ---- Menus. An open menu's pane is a window of its own, named
# MJUIElementMenuPane (the newest the last opened).
menu_pane() { dialog MJUIElementMenuPane "${1:-5000}"; }
# The items of a pane on a picture: inside its frame, the runs of rows with
# more than its face (separators are lines of a row or two), "top bottom"
# (screen, bottom outside) from the top.
menu_items() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$2")"
  "$shot" --rows "$pictures/$1.png" $((X + 4)) $((Y + 3)) $((X + WIDTH - 4)) $((Y + HEIGHT - 3)) C0C0C0 |
    awk '$2 - $1 >= 8'
}
# The middle (x y) of a pane's nth item (from 1; "last" the last) on a new
# picture of it; 1 when it has no such item.
menu_item() {
  local X Y WIDTH HEIGHT SCREEN WINDOW item
  picture "$1"
  eval "$(xdotool getwindowgeometry --shell "$2")"
  if [ "$3" = last ]; then
    item=$(menu_items "$1" "$2" | tail -1)
  else
    item=$(menu_items "$1" "$2" | sed -n "${3}p")
  fi
  [ -n "$item" ] || return 1
  echo $((X + WIDTH / 2)) $(((${item% *} + ${item#* }) / 2))
}
# A title of the menu bar, found by its key: Alt and the key open its menu,
# whose pane stands right below the title, from its left end; the title's
# label is the last run of rows with more than the face above the pane (the
# pressed title's edges are single rows), and the first dark run right of
# the pane's left edge along it (the letters are smoothed). Escape closes
# the menu again. Echoes the label's middle (x y); 1 when the key opened no
# menu.
menu_title() {
  local X Y WIDTH HEIGHT SCREEN WINDOW pane rows span
  main_box || return 1
  key "alt+$1"
  pane=$(menu_pane) || return 1
  eval "$(xdotool getwindowgeometry --shell "$pane")"
  picture "menu-title-$1"
  rows=$("$shot" --rows "$pictures/menu-title-$1.png" $((X + 2)) "$main_y" $((X + 20)) "$Y" C0C0C0 |
    awk '$2 - $1 >= 6' | tail -1)
  [ -n "$rows" ] && span=$("$shot" --spans "$pictures/menu-title-$1.png" "$X" "${rows% *}" $((X + WIDTH)) \
    "${rows#* }" 000000 4 100 | head -1)
  key Escape
  key Escape
  wait_gone "$pane" 5 || return 1
  [ -n "$span" ] || return 1
  echo $(((${span% *} + ${span#* }) / 2)) $(((${rows% *} + ${rows#* }) / 2))
}

key() { xdotool key --clearmodifiers "$@"; }

# Starts the program in a folder with arguments, as run.sh starts it. The
# leak checker of a sanitizer build is off: its scan at the end takes seconds
# of its own, which the time a check allows to end is not for.
start_editor() {
  local folder=$1
  shift
  (cd "$folder" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    exec "$program" "$@") >>"$log" 2>&1 &
  pid=$!
}

# The main window, and the box of the same title that says the movie player
# is missing when the program finds none: answered with Return when it comes.
# The picture is of the box, or of the main window when there is no box.
# The title is the basic editor's unless the check sets main_title.
# The start-up splash ("Splash") stays above the main window for eight
# seconds and takes the first key or click: a click on it ends it.
dismiss_splash() {
  # The splash's geometry stays here: the check's X and Y are the main
  # window's.
  local splash X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN=0 WINDOW=0
  splash=$(newest_window Splash)
  [ -n "$splash" ] || return 0
  # The splash may end by itself between finding it and asking where it is.
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$splash" 2>/dev/null) || return 0
  eval "$geometry"
  [ "$WIDTH" -gt 0 ] || return 0
  click $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  wait_gone "$splash" || abort "a click did not end the splash"
  note "the splash was ended with a click"
}

wait_editor_started() {
  local title=${main_title:-ZAN Editor}
  # A program that has ended will show nothing: said at once, with its code.
  # One that still runs is given time, a first start on a busy machine being
  # slow; what was on the screen when it gave up is named.
  local deadline=$(($(now_ms) + ${ONDREL_START_WAIT_MS:-90000}))
  while [ "$(windows "$title")" -lt 1 ]; do
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      local code=$?
      pid=
      local display="the display $DISPLAY answers"
      xdotool getdisplaygeometry >/dev/null 2>&1 || display="the display $DISPLAY does not answer"
      abort "the program ended with code $code before its main window appeared ($display)"
    fi
    if [ "$(now_ms)" -ge "$deadline" ]; then
      local shown
      shown=$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sort -u | paste -sd '|')
      abort "the main window did not appear (windows shown: ${shown:-none})"
    fi
    sleep 0.05
  done
  note "the main window appeared"
  dismiss_splash
  if wait_windows "$title" 2 "${ONDREL_PLAYER_BOX_WAIT_MS:-8000}"; then
    local box
    box=$(newest_window "$title")
    picture "$1"
    key Return
    wait_gone "$box" || abort "Return did not close the start-up box"
  else
    picture "$1"
  fi
}
# Starts the program on a movie of the check's own making (make_movie, from
# take_movie_check_arguments), Red.hlx in the scratch work folder, and waits
# for its main window; the picture of the start is named.
start_on_movie() {
  "$make_movie" "$scratch/work/Red.hlx" || abort "the check's project could not be written"
  start_editor "$scratch/work" Red.hlx
  wait_editor_started "$1"
}

# The whole program docks its Organiser at the left of the main window, which
# moves everything below the top toolbars across by the Organiser's width.
# fit_organiser keeps a picture of the main window, finds that width on it
# (find_organiser), then makes the main window wider by as much, so that the
# document area keeps the size of a main window of 800 by 600 without the
# Organiser, whatever size the window opened at. It sets main_id, main_x,
# main_y, main_w, main_h (the window's place on the screen), shift_x (the
# width, from the window's left edge) and what find_organiser sets, on the
# picture of the fitted window; 1 when the main window or the Organiser is
# not found.
fit_organiser() {
  main_id=$(newest_window "${main_title:-ZAN Editor}")
  [ -n "$main_id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$main_id")"
  main_x=$X main_y=$Y main_w=$WIDTH main_h=$HEIGHT
  picture "$1"
  find_organiser "$1" || return 1
  shift_x=$((organiser_edge - main_x))
  xdotool windowsize "$main_id" $((800 + shift_x)) 600
  # The window takes its new size, and the frame lays out its bars, before
  # anything is looked for in it again.
  local deadline=$(($(now_ms) + 5000))
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$main_id")"
    [ "$WIDTH" -eq $((800 + shift_x)) ] && [ "$HEIGHT" -eq 600 ] && break
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  main_x=$X main_y=$Y main_w=$WIDTH main_h=$HEIGHT
  "$shot" --steady "$pictures/$1-fitted.png" 3000
  find_organiser "$1-fitted" || return 1
  note "the Organiser is $shift_x pixels wide, its tree from $tree_left,$tree_top to $tree_right,$tree_bottom;" \
    "the main window is $WIDTH by $HEIGHT"
}

# ---- Steps: a check made of named steps says in each failure the step it
# happened in; a step the program cannot do yet is skipped with its reason,
# and the reasons are said again at the end (finish_steps, from
# finish_extra).
current=
skipped=()
step() {
  current=$1
  shift
  note "step $current: $*"
}
step_fail() { fail "$current: $*"; }
step_abort() { abort "$current: $*"; }
skip() {
  note "SKIPPED $current: $*"
  skipped+=("$current: $*")
}
finish_steps() {
  local reason
  for reason in "${skipped[@]}"; do note "skipped: $reason"; done
}

# Keys pressed one by one, each given the time to open what it opens.
keys() {
  local item
  for item in "$@"; do
    key "$item"
    sleep 0.3
  done
}
# A menu opened with Alt and its key, then the keys of its items in turn.
menu() {
  key "alt+$1"
  shift
  sleep 0.3
  keys "$@"
}

# Takes pictures of the screen until the test passes on one of them, for at
# most the milliseconds given: what a busy program shows once it has done
# what it was asked, however long that takes. The test is a command, given
# the picture's name last; 1 when it never passed (the last picture kept).
# Usage: wait_shown <picture> <milliseconds> <command> [<argument>...]
wait_shown() {
  local shown=$1 limit=$2
  shift 2
  local deadline=$(($(now_ms) + limit))
  while :; do
    "$shot" "$pictures/$shown.png"
    "$@" "$shown" && return 0
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Waits for a window of that title and answers its id (empty when none came).
dialog() {
  local id deadline=$(($(now_ms) + ${2:-10000}))
  while :; do
    id=$(newest_window "$1")
    [ -n "$id" ] && echo "$id" && return 0
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
# File > Movie Properties with the movie's width, height and frame rate typed
# over its fields' texts; the dialog is left open for the check to close,
# its id in box. The step ends when no dialog shows.
type_movie_properties() {
  menu f m
  box=$(dialog "Movie Properties") || step_abort "File > Movie Properties showed no dialog"
  key ctrl+a
  xdotool type --delay 10 "$1"
  key alt+h ctrl+a
  xdotool type --delay 10 "$2"
  key alt+f ctrl+a
  xdotool type --delay 10 "$3"
}
# The movie published with Ctrl+Return to the path given without its ending,
# its page as well (Alt+E), the dialog pictured (the name given) before
# Return; the step ends when the dialog does not show or stays open.
publish_movie() {
  key ctrl+Return
  box=$(dialog "Publish") || step_abort "Ctrl+Return showed no Publish dialog"
  key ctrl+a
  xdotool type --delay 5 "$1"
  key alt+e
  picture "$2"
  key Return
  wait_gone "$box" 20 || step_abort "the Publish dialog stayed open"
}

# Waits for a file to be written (not empty), 20 seconds unless told.
wait_file() {
  local deadline=$(($(now_ms) + ${2:-20000}))
  while [ ! -s "$1" ] && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.05; done
  [ -s "$1" ]
}

# The program ends by itself within the milliseconds given; its code is
# left in exit_code.
wait_exit() {
  local deadline=$(($(now_ms) + $1))
  while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.02; done
  if kill -0 "$pid" 2>/dev/null; then
    return 1
  fi
  wait "$pid"
  exit_code=$?
  pid=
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

# ---- Places in the main window, found on its pictures. The whole program
# docks its Organiser at the window's left, which moves everything right of
# it across by its width (shift_x); fit_organiser finds it on a picture and
# widens the main window by as much, so that the document view keeps the
# size it has in a main window of 800 by 600 without the Organiser.
main_x=0
main_y=0
main_geometry() {
  local id
  id=$(newest_window "$main_title")
  [ -n "$id" ] || step_abort "the main window is gone"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  main_x=$X
  main_y=$Y
}
shift_x=0
fit_layout() {
  fit_organiser "$1" || step_abort "the Organiser's edge was not found on the picture"
  find_layout "$1-fitted"
}
# A place of the document view on the screen, given as find_layout keeps
# its places: across from the Organiser's edge (the window's left edge when
# there is none), down from the window's top. "at 790 590" is the checks'
# resting place for the pointer, over the view's lower right corner.
at() { echo $((main_x + shift_x + $1)) $((main_y + $2)); }
# The Tools toolbar's buttons, found on the named picture of the main window:
# it stands beside the Organiser (find_organiser); in its face the first
# run of columns wider than a grip with more than the face is the buttons'
# pictures; down it, the runs of rows (those a few rows apart joined: the
# dotted pictures; the separators' lines left out) are the buttons from the
# top: the selection tool, the rectangle, the ellipse, the preset shapes,
# the free hand, the line, the text... Sets tool_left, tool_right and
# tools_y (screen).
find_tools() {
  local file=$pictures/$1.png
  main_box && find_organiser "$1" || layout_abort "no Organiser on $1.png"
  read -r tool_left tool_right <<<"$("$shot" --columns "$file" "$organiser_edge" "$tree_top" "$beside_right" \
    "$tree_bottom" C0C0C0 | awk '$2 - $1 > 12 { print; exit }')"
  [ -n "$tool_right" ] || layout_abort "no Tools toolbar right of the Organiser (see $1.png)"
  tools_y=($("$shot" --rows "$file" "$tool_left" "$tree_top" "$tool_right" "$tree_bottom" C0C0C0 |
    awk 'function out() { if (e - s >= 6) print int((s + e) / 2) }
      NR == 1 { s = $1; e = $2; next } $1 - e > 3 { out(); s = $1 } { e = $2 } END { out() }'))
  [ "${#tools_y[@]}" -ge 7 ] || layout_abort "the Tools toolbar shows ${#tools_y[@]} buttons (see $1.png)"
  note "the Tools toolbar's buttons stand at x $tool_left to $tool_right, y ${tools_y[*]}"
}
# A click on the nth tool, from 1.
tool() { click $(((tool_left + tool_right) / 2)) "${tools_y[$(($1 - 1))]}"; }
# The places the mouse uses on a picture of the main window as it opened (not
# fitted to the Organiser): the Organiser (find_organiser) and its width
# (shift_x), the Tools toolbar beside it (find_tools) and the stage's page
# (find_layout), whose box on the screen is page_l, page_t, page_r and
# page_b. The check ends when one is not found.
find_stage_places() {
  main_box && find_organiser "$1" || abort "the Organiser was not found on $1.png"
  shift_x=$((organiser_edge - main_x))
  find_layout "$1"
  find_tools "$1"
  read -r page_l page_t page_r page_b <<<"$(stage_box)"
}
# A place on the page (find_stage_places), given as it lies on the page of a
# main window of 800 by 600 without the Organiser, whose page reaches from
# 44, 121 across to 780: an x keeps its share of the page's width, a y its
# distance from the page's top.
sx() { echo $((page_l + ($1 - 44) * (page_r - page_l) / (780 - 44))); }
sy() { echo $((page_t + $1 - 121)); }
# The start of a check on the whole program's stage: the program started on
# the check's movie (start_on_movie, picture 01-started), the main window's
# size kept in width and height, the pointer at rest (away, which the check
# defines) and the places the mouse uses found on the picture 02-main-window
# (find_stage_places).
start_on_stage() {
  start_on_movie 01-started
  main_box || abort "the main window does not show"
  width=$main_w
  height=$main_h
  away
  picture 02-main-window
  find_stage_places 02-main-window
}
# A rectangle drawn on the page and chosen (start_on_stage done): the Tools
# toolbar's rectangle tool clicked (its button shows checked), the page
# dragged from 70, 150 through 110, 175 to 150, 200 (sx, sy), then the
# selection tool clicked and the rectangle's middle clicked. The pictures are
# named from the argument: <name>-rectangle-tool, <name>-rectangle and
# <name>-rectangle-chosen; the check ends when no rectangle was drawn.
draw_chosen_rectangle() {
  tool 2
  away
  picture "$1-rectangle-tool"
  [ "$(differ 02-main-window "$1-rectangle-tool" "$organiser_edge" $((tools_y[1] - 11)) "$beside_right" \
    $((tools_y[1] + 11)))" -gt 20 ] || fail "the rectangle tool's button does not show checked"
  drag_through "$(sx 70)" "$(sy 150)" "$(sx 110)" "$(sy 175)" "$(sx 150)" "$(sy 200)"
  away
  picture "$1-rectangle"
  [ "$(differ 02-main-window "$1-rectangle" "$(sx 70)" "$(sy 150)" "$(sx 151)" "$(sy 201)")" -gt 1500 ] ||
    abort "the rectangle tool drew nothing where it was dragged (see $1-rectangle.png)"
  tool 1
  click "$(sx 110)" "$(sy 175)"
  away
  picture "$1-rectangle-chosen"
}
# A star from the Tools toolbar's preset shapes (find_tools done): the
# drop-down's arrow is the last narrow run of columns with more than the
# face along the fourth tool, right of its picture; its menu's Stars
# sub-menu (its key, s) shows the shapes' pictures in a popup of its own
# (MJUIElementDropDownPopup), on the face in rows of cells: the nth picture
# of the first row chosen (the second is the five-pointed star). Pictures
# named from the first argument; the check ends when a step shows nothing.
preset_star() {
  local name=$1 X Y WIDTH HEIGHT SCREEN WINDOW popup al ar row cells
  picture "$name-tools"
  read -r al ar <<<"$("$shot" --columns "$pictures/$name-tools.png" "$tool_left" $((tools_y[3] - 8)) \
    "$beside_right" $((tools_y[3] + 8)) C0C0C0 | awk 'NR > 1 && $2 - $1 < 12 { s = $0 } END { print s }')"
  [ -n "$ar" ] || layout_abort "no drop-down arrow beside the Tools toolbar's buttons (see $name-tools.png)"
  click $(((al + ar) / 2)) "${tools_y[3]}"
  menu_pane >/dev/null || layout_abort "the preset shapes' arrow opened no menu"
  sleep 0.3
  key s
  popup=$(dialog MJUIElementDropDownPopup) || layout_abort "the preset shapes' menu showed no Stars"
  sleep 0.5
  xdotool mousemove $(at 790 590)
  picture "$name-stars"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  # The rows of the first pictures, and the pictures along them.
  row=$("$shot" --rows "$pictures/$name-stars.png" $((X + 3)) $((Y + 3)) $((X + WIDTH - 3)) \
    $((Y + HEIGHT - 3)) C0C0C0 | head -1)
  [ -n "$row" ] || layout_abort "the Stars sub-menu shows no pictures (see $name-stars.png)"
  cells=$("$shot" --columns "$pictures/$name-stars.png" $((X + 3)) "${row% *}" $((X + WIDTH - 3)) "${row#* }" \
    C0C0C0 | sed -n "${2}p")
  [ -n "$cells" ] || layout_abort "the Stars sub-menu shows no picture $2 (see $name-stars.png)"
  click $(((${cells% *} + ${cells#* }) / 2)) $(((${row% *} + ${row#* }) / 2))
}
# "Gradient..." of the fill drop-down (fill_button done): its arrow is the
# black just right of the fill colour's button; its popup, a window of its
# own (MJUIElementDropDownPopup), lists down its left part the runs of rows
# with more than its face: the palette's rows of small wells, the texts,
# the row of gradient wells (the one run taller than the rest) and
# "Gradient..." right below it, which is clicked. The picture of the popup
# is named by the argument; the check ends when a step shows nothing.
fill_gradient() {
  local X Y WIDTH HEIGHT SCREEN WINDOW dl dt dr db popup gradient
  picture "$1-before"
  read -r dl dt dr db <<<"$("$shot" --bounds "$pictures/$1-before.png" "$fill_right" "$fill_top" \
    $((fill_right + 25)) "$fill_bottom" 000000)"
  [ -n "$db" ] || layout_abort "no arrow beside the fill colour's button (see $1-before.png)"
  click $(((dl + dr) / 2)) $(((dt + db) / 2))
  popup=$(dialog MJUIElementDropDownPopup) || layout_abort "the fill's arrow opened no popup"
  sleep 0.5
  picture "$1"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  gradient=$("$shot" --rows "$pictures/$1.png" $((fill_left + 3)) $((Y + 3)) $((fill_left + 50)) \
    $((Y + HEIGHT - 3)) C0C0C0 | awk 'found { print; exit } $2 - $1 > 18 { found = 1 }')
  [ -n "$gradient" ] || layout_abort "the fill's popup shows no row of gradients (see $1.png)"
  click $((fill_left + 40)) $(((${gradient% *} + ${gradient#* }) / 2))
}
# The Actions window (its id given), on a picture of it: its palette's rows
# are white and light grey by turns, from the top; the first light row is
# the second row, and as high as every row. Echoes the middle of the nth
# row's label (x y, screen); 1 when the palette shows no second row.
actions_palette_row() {
  local file=$pictures/$1.png X Y WIDTH HEIGHT SCREEN WINDOW l t r b e
  eval "$(xdotool getwindowgeometry --shell "$2")"
  read -r l t r b < <("$shot" --bounds "$file" $((X + WIDTH * 45 / 100)) $((Y + 30)) $((X + WIDTH - 8)) \
    $((Y + HEIGHT * 85 / 100)) F2F2F2) || return 1
  read -r e _ <<<"$("$shot" --rows "$file" $((r - 20)) "$t" $((r - 19)) "$b" F2F2F2 | head -1)"
  [ -n "$e" ] && [ $((e - t)) -ge 10 ] || return 1
  # The light row reaches the palette's left edge.
  read -r l _ <<<"$("$shot" --spans "$file" "$X" $((t + 1)) "$r" $((t + 2)) F2F2F2 0 | tail -1)"
  echo $((l + 40)) $((t + ($3 - 2) * (e - t) + (e - t) / 2))
}
# A window's caption on a picture, the id given: at the window's top, the
# run of rows of the caption's colour (navy while it is active, grey while
# not) down a column that the title (from the left) and the buttons (at the
# right) leave alone, tried from seven eighths across; along its middle row,
# its colour starts at the window's frame on the left, and the frame is as
# thick on the right. Echoes its middle (x y), its bottom row (outside), and
# the left and right ends of its colour (the inside of the frame; right
# outside); 1 when it is not found.
caption_place() {
  local X Y WIDTH HEIGHT SCREEN WINDOW k x y colour gap ends
  eval "$(xdotool getwindowgeometry --shell "$2")"
  for k in 7 4 6 5 3; do
    x=$((X + WIDTH * k / 8))
    for colour in 000080 808080; do
      gap=$("$shot" --rows "$pictures/$1.png" "$x" "$Y" $((x + 1)) $((Y + HEIGHT)) "$colour" |
        awk -v top="$Y" 'BEGIN { e = top } $1 - e >= 8 { if (e - top <= 8) print e, $1; exit } { e = $2 }')
      [ -n "$gap" ] || continue
      y=$(((${gap% *} + ${gap#* }) / 2))
      # The frame is as thick on the right as on the left, where the
      # caption's colour starts (an inactive caption's grey runs on into the
      # frame's dark edge on the right).
      ends=$("$shot" --spans "$pictures/$1.png" "$X" "$y" $((X + WIDTH)) $((y + 1)) "$colour" 0 |
        awk -v x="$X" -v w="$WIDTH" 'NR == 1 { print $1, x + w - ($1 - x); exit }')
      echo "$x" "$y" "${gap#* }" "$ends"
      return 0
    done
  done
  return 1
}
# A click on a window's caption (found on a new picture), which makes it the
# active one.
click_caption() {
  local place
  picture "caption-$((++caption_pictures))"
  place=($(caption_place "caption-$caption_pictures" "$1")) || return 1
  click "${place[0]}" "${place[1]}"
}
caption_pictures=0
# A window's buttons along its bottom on a picture, the id given: inside its
# frame (as wide as its caption) and below its caption, the last run of rows
# at least 10 high with more than the face (the frame's bottom lines are
# thinner), and along it the runs of columns at least 20 wide. Echoes each
# one's middle (x y, screen), one a line from the left; nothing when none
# shows.
window_buttons() {
  local file=$pictures/$1.png X Y WIDTH HEIGHT SCREEN WINDOW caption rows
  eval "$(xdotool getwindowgeometry --shell "$2")"
  caption=($(caption_place "$1" "$2")) || return 0
  rows=$("$shot" --rows "$file" "${caption[3]}" "${caption[2]}" "${caption[4]}" $((Y + HEIGHT)) C0C0C0 |
    awk '$2 - $1 >= 10' | tail -1)
  [ -n "$rows" ] || return 0
  "$shot" --columns "$file" "${caption[3]}" "${rows% *}" "${caption[4]}" "${rows#* }" C0C0C0 |
    awk -v y=$(((${rows% *} + ${rows#* }) / 2)) '$2 - $1 >= 20 { print int(($1 + $2) / 2), y }'
}
# The nth title of the main window's menu bar (from 1) on a picture, found
# without its keys: the first black below the caption is the top of the
# menu bar's labels (the bars' edges and grips are white and grey); along
# their rows the titles are the dark (smoothed black) runs, a label's
# letters joined across their gaps. Echoes the title's middle (x y); 1 when
# it is not found.
menu_bar_title() {
  local id caption top span
  id=$(newest_window "${main_title:-ZAN Editor}")
  caption=($(caption_place "$1" "$id")) || return 1
  main_box || return 1
  top=$("$shot" --bounds "$pictures/$1.png" "${caption[3]}" "${caption[2]}" "${caption[4]}" \
    $((main_y + main_h)) 000000 | cut -d' ' -f2)
  [ -n "$top" ] || return 1
  span=$("$shot" --spans "$pictures/$1.png" "${caption[3]}" "$top" "${caption[4]}" $((top + 6)) 000000 4 100 |
    sed -n "${2}p")
  [ -n "$span" ] || return 1
  echo $(((${span% *} + ${span#* }) / 2)) $((top + 5))
}
# The nth item of a menu's pane (from 1) that opens a sub-menu, on a new
# picture: its arrow stands in the pane's last columns inside the frame, where
# no label or key reaches. Echoes its middle (x y); 1 when there is none.
menu_submenu_item() {
  local X Y WIDTH HEIGHT SCREEN WINDOW item
  picture "$1"
  eval "$(xdotool getwindowgeometry --shell "$2")"
  item=$(menu_items "$1" "$2" | while read -r t b; do
    [ "$("$shot" --count "$pictures/$1.png" $((X + WIDTH - 14)) "$t" $((X + WIDTH - 4)) "$b" 000000)" -gt 3 ] &&
      echo "$t $b"
  done | sed -n "${3}p")
  [ -n "$item" ] || return 1
  echo $((X + WIDTH / 2)) $(((${item% *} + ${item#* }) / 2))
}
# A window's close box on a picture, its id given: the last of the buttons
# along the caption's middle row, whose faces are runs of the face colour.
# Echoes its middle (x y); 1 when it is not found.
close_box() {
  local caption span
  caption=($(caption_place "$1" "$2")) || return 1
  span=$("$shot" --spans "$pictures/$1.png" "${caption[3]}" "${caption[1]}" "${caption[4]}" \
    $((caption[1] + 1)) C0C0C0 0 | awk '$2 - $1 >= 4' | tail -1)
  [ -n "$span" ] || return 1
  echo $(((${span% *} + ${span#* }) / 2)) "${caption[1]}"
}
# Frame By Index chosen on the Go to Frame page of an Actions window (its id
# given): the page's jump list is its one white field down a column two
# thirds across the window (right of the labels and of the list's text,
# left of its arrow), below the caption; its list opens with the first entry
# chosen, whose highlight is as high as each entry; Frame By Index is the
# fifth. The pictures are named from the first argument ("<name>-page",
# "<name>-list-open", "<name>-by-index"); the check ends when a step shows
# nothing. The list keeps the keys.
goto_frame_by_index() {
  local name=$1 X Y WIDTH HEIGHT SCREEN WINDOW top jump_x jump_y ht hb
  picture "$name-page"
  eval "$(xdotool getwindowgeometry --shell "$2")"
  top=$(caption_place "$name-page" "$2" | cut -d' ' -f3)
  jump_x=$((X + WIDTH * 2 / 3))
  jump_y=$("$shot" --rows "$pictures/$name-page.png" "$jump_x" "${top:-$Y}" $((jump_x + 1)) $((Y + HEIGHT)) \
    FFFFFF | awk 'NR > 1 && $1 - e >= 8 { print int((e + $1) / 2), $1; exit } { e = $2 }')
  [ -n "$jump_y" ] || layout_abort "the Go to Frame page shows no jump list (see $name-page.png)"
  click "$jump_x" "${jump_y% *}"
  changed "$name-page" "$name-list" 5000 || layout_abort "a click on the page's jump list opened nothing"
  picture "$name-list-open"
  read -r _ ht _ hb <<<"$("$shot" --bounds "$pictures/$name-list-open.png" "$jump_x" "${jump_y#* }" \
    $((jump_x + 1)) $((Y + HEIGHT)) 000080)"
  [ -n "$hb" ] || layout_abort "the jump list shows no entry chosen (see $name-list-open.png)"
  click "$jump_x" $((ht + 4 * (hb - ht) + (hb - ht) / 2))
  changed "$name-list-open" "$name-by-index" 5000 || layout_abort "choosing Frame By Index changed nothing"
}
# A dialog's first white field (a list or a tree) on a picture, the id
# given: along a row three quarters of the way from its caption to its
# buttons (where a list's or tree's lines seldom reach), the first run of
# white at least 40 wide, and down the column just inside its right end
# (where its lines seldom reach) the white through that row. Echoes its
# left, top, right and bottom (screen, right and bottom outside); 1 when
# there is none.
dialog_field() {
  local file=$pictures/$1.png caption buttons y l r t b
  caption=($(caption_place "$1" "$2")) || return 1
  buttons=$(window_buttons "$1" "$2" | head -1 | cut -d' ' -f2)
  [ -n "$buttons" ] || return 1
  y=$(((caption[2] + 3 * buttons) / 4))
  read -r l r <<<"$("$shot" --spans "$file" "${caption[3]}" "$y" "${caption[4]}" $((y + 1)) FFFFFF 0 |
    awk '$2 - $1 >= 40 { print; exit }')"
  [ -n "$r" ] || return 1
  read -r t b <<<"$("$shot" --rows "$file" $((r - 2)) "${caption[2]}" $((r - 1)) "$buttons" FFFFFF |
    awk -v y="$y" -v top="${caption[2]}" 'BEGIN { e = top } $1 > y { print e, $1; exit } { e = $2 }')"
  [ -n "$b" ] || return 1
  echo "$l" "$t" "$r" "$b"
}
# The Actions window's Close button, on a picture of it: Close and Help end
# the buttons along its bottom. Echoes its middle (x y, screen); 1 when it
# is not found.
actions_close() {
  local place
  place=$(window_buttons "$1" "$2" | tail -2 | head -1)
  [ -n "$place" ] && echo "$place"
}
# Its Help button, the last along its bottom.
actions_help() {
  local place
  place=$(window_buttons "$1" "$2" | tail -1)
  [ -n "$place" ] && echo "$place"
}
# The movie preview's parts on a picture, its window's id given: inside its
# frame (as wide as its caption) and below its caption, the runs of rows
# with more than the face are the movie's area, then the bar of its buttons
# and slider, then its labels (the frame's bottom lines are thinner); along
# the bar, the runs of columns with more than the face are the play button,
# the stop button and the slider (its thumb and its track). Sets
# preview_movie (left top right bottom of the movie's area, right and
# bottom outside), play_place and stop_place (x y) and slider (left right y
# of its track, ends outside); 1 when they are not found.
preview_parts() {
  local file=$pictures/$1.png X Y WIDTH HEIGHT SCREEN WINDOW caption rows bar parts
  eval "$(xdotool getwindowgeometry --shell "$2")"
  caption=($(caption_place "$1" "$2")) || return 1
  mapfile -t rows < <("$shot" --rows "$file" "${caption[3]}" "${caption[2]}" "${caption[4]}" $((Y + HEIGHT)) \
    C0C0C0 | awk '$2 - $1 >= 8')
  [ "${#rows[@]}" -ge 2 ] || return 1
  preview_movie=("${caption[3]}" "${rows[0]% *}" "${caption[4]}" "${rows[0]#* }")
  bar=(${rows[1]})
  mapfile -t parts < <("$shot" --columns "$file" "${caption[3]}" "${bar[0]}" "${caption[4]}" "${bar[1]}" C0C0C0 |
    awk '$2 - $1 >= 8')
  [ "${#parts[@]}" -ge 3 ] || return 1
  local y=$(((bar[0] + bar[1]) / 2))
  play_place=($(((${parts[0]% *} + ${parts[0]#* }) / 2)) "$y")
  stop_place=($(((${parts[1]% *} + ${parts[1]#* }) / 2)) "$y")
  slider=("${parts[2]% *}" "${parts[2]#* }" "$y")
}
# The bottom of the bars along the main window's top on a picture (main_box
# known): the Organiser's top where it shows, else the stage's page's.
bars_bottom() {
  if find_organiser "$1"; then
    echo $((tree_top - 1))
  else
    page_grey_top "$1" "$main_x" $((main_x + main_w)) $((main_y + main_h))
  fi
}
# A button of the bars along the main window's top (below its caption),
# found on a picture by the colours its picture holds: the first block of
# the first colour given, from the left, that holds with the pixels round it
# each other colour given, and none of those given as !RRGGBB. A button's
# picture is 16 pixels high: a taller block is the pictures of two bars, one
# above the other. Echoes its middle (x y, screen); 1 when none does.
bar_button() {
  local file=$pictures/$1.png first=$2 top bottom l r t bl bt br bb colour ok n
  main_box && bottom=$(bars_bottom "$1")
  top=$(caption_place "$1" "$(newest_window "${main_title:-ZAN Editor}")" | cut -d' ' -f3)
  [ -n "$top" ] && [ -n "$bottom" ] || return 1
  shift 2
  while read -r l r; do
    t=$top
    while [ "$t" -lt "$bottom" ] && bl=$("$shot" --bounds "$file" "$l" "$t" "$r" "$bottom" "$first"); do
      read -r bl bt br bb <<<"$bl"
      [ $((bb - bt)) -le 16 ] ||
        read -r bl bt br bb <<<"$("$shot" --bounds "$file" "$l" "$bt" "$r" $((bt + 16)) "$first")"
      t=$bb
      ok=1
      for colour in "$@"; do
        n=$("$shot" --count "$file" $((bl - 2)) $((bt - 2)) $((br + 2)) $((bb + 2)) "${colour#!}")
        if [ "${colour:0:1}" = '!' ]; then [ "$n" -eq 0 ] || ok=; else [ "$n" -gt 0 ] || ok=; fi
      done
      [ -n "$ok" ] && echo $(((bl + br) / 2)) $(((bt + bb) / 2)) && return 0
    done
  done < <("$shot" --spans "$file" "$main_x" "$top" $((main_x + main_w)) "$bottom" "$first" 2)
  return 1
}
# The Format toolbar's fill colour button shows the colour it gives: the
# rightmost block of that colour (RRGGBB) on the bars along the top of the
# main window, above the Organiser, on a picture. Sets fill_left, fill_top,
# fill_right and fill_bottom (screen, right and bottom outside); 1 when no
# such block shows.
fill_button() {
  local file=$pictures/$1.png bottom r
  main_box && find_organiser "$1" || return 1
  bottom=$((tree_top - 1))
  read -r _ _ r _ < <("$shot" --bounds "$file" "$main_x" "$main_y" $((main_x + main_w)) "$bottom" "$2") ||
    return 1
  read -r fill_left fill_top fill_right fill_bottom <<<"$("$shot" --bounds "$file" $((r - 20)) "$main_y" \
    "$r" "$bottom" "$2")"
}
# The scenes are chosen in the Organiser's " Scenes " tab (chosen first,
# which puts the document view in scene mode): a scene's node shows its green
# picture (darker closed, lighter open) in the tree, found on a picture of the
# main window, and a click right of it, on its name, shows the scene. Nth
# scene node, top to bottom.
organiser_scene() {
  local n=$1 file found t colour bounds
  organiser_tab 1
  file=organiser-$n-$((++organiser_pictures))
  picture "$file"
  main_box && find_organiser "$file" || step_abort "no Organiser shows (see $file.png)"
  local top=$tree_top
  for ((; n > 0; n--)); do
    found=
    for colour in 008000 60D060; do
      bounds=$("$shot" --bounds "$pictures/$file.png" "$tree_left" "$top" "$tree_right" "$tree_bottom" \
        "$colour") || continue
      read -r _ t _ _ <<<"$bounds"
      [ -z "$found" ] || [ "$t" -lt "$found" ] && found=$t
    done
    [ -n "$found" ] || step_abort "the Organiser shows no scene $1"
    top=$((found + 14))
  done
  click $(((tree_left + tree_right) / 2)) $((found + 5))
  sleep 0.5
}
organiser_pictures=0
# The nth of the Organiser's tabs (find_organiser) chosen from a picture of
# the main window: a click in the middle of the strip.
organiser_tab() {
  local y file=organiser-tab-$1-$((++organiser_pictures))
  picture "$file"
  y=$(organiser_tab_y "$file" "$1")
  [ -n "$y" ] || step_abort "the Organiser shows no tab $1 (see $file.png)"
  main_box && find_organiser "$file"
  click "$tabs_middle" "$y"
  sleep 0.5
}
# A definition chosen in the Organiser's " Object Definitions " tab (which
# puts the document view in definition mode): its tree opened whole, the keys
# go down that many rows from the movie, and a click on the node the tree
# highlights shows the definition. The tab stays chosen.
organiser_definition() {
  local l t r b n
  organiser_tab 2
  key Home
  key KP_Multiply
  for ((n = 0; n < $1; n++)); do key Down; done
  sleep 0.5
  xdotool mousemove $(at 790 590)
  picture "organiser-definition-$((++organiser_pictures))"
  read -r l t r b < <("$shot" --bounds "$pictures/organiser-definition-$organiser_pictures.png" \
    "$tree_left" "$tree_top" "$tree_right" "$tree_bottom" 000080) ||
    step_abort "the Organiser shows no node for $1"
  click $(((l + r) / 2)) $(((t + b) / 2))
  sleep 1
}
# ---- The timeline and the stage's page, found on a picture of the main
# window (find_layout, which fit_layout calls). Their places are kept as
# `at` takes them, across from the Organiser's edge and down from the
# window's top, so that they follow the window and the Organiser's width.
#
# The timeline is found by its ruler: the current frame's mark is a navy
# block one frame wide from the ruler's top down towards the black line along
# the ruler's bottom, which runs from the first frame's left edge to the ruler's
# right end; the rows of instances below the ruler are as high as the
# ruler, and each ends in a black line across the names' column, as the
# names' column does above the frames' scroll bar. The Tools toolbar's
# pictures hold the same navy, and so may what the stage shows: a navy block
# counts only with the ruler's line under it.
# ruler_at <picture> <left> <top> <right> <bottom> (screen, right and bottom
# outside): the ruler found in the box sets frame_width, frame_left,
# ruler_top and row_pitch (screen); 1 when it is not found.
ruler_at() {
  local file=$pictures/$1.png l r bl bt br bb top x0 xr y line
  while read -r l r; do
    read -r bl bt br bb < <("$shot" --bounds "$file" "$l" "$3" "$r" "$5" 000080) || continue
    [ $((br - bl)) -ge 3 ] && [ $((br - bl)) -le 60 ] || continue
    # The mark's top: up its left column, which no caption reaches, where
    # the navy that ends at its bottom starts.
    top=$("$shot" --rows "$file" "$bl" "$bt" $((bl + 1)) "$bb" 000080 | awk 'END { print $2 }')
    [ -n "$top" ] || top=$bt
    [ $((bb - top)) -ge 8 ] || continue
    # The ruler's line: the first row from the mark's bottom down where
    # black runs from the mark's left on well past it (a frame's actions
    # mark the mark's lower part in colours of their own).
    line=
    for ((y = bb; y <= bb + (bb - top) / 2; y++)); do
      read -r x0 xr <<<"$("$shot" --spans "$file" "$2" "$y" "$4" $((y + 1)) 000000 0 |
        awk -v l="$bl" '$1 < l && $2 > l { print; exit }')"
      [ -n "$xr" ] && [ $((xr - br)) -ge $((8 * (br - bl + 1))) ] && line=$y && break
    done
    [ -n "$line" ] || continue
    # It starts at the first frame the ruler shows, a whole number of frames
    # left of the mark.
    [ $(((bl - 1 - x0) % (br - bl + 1))) -eq 0 ] || continue
    frame_width=$((br - bl + 1))
    frame_left=$x0
    ruler_top=$top
    row_pitch=$((line + 1 - top))
    return 0
  done < <("$shot" --spans "$file" "$2" "$3" "$4" "$5" 000080 0)
  return 1
}
# The timeline's left edge, where the line under the corner above the names
# starts on the row of the ruler's line, and its grid's bottom, the last
# black line across the names' column below the ruler and above the bottom
# given (screen), each the last row of a run of rows that are not all of the
# face; sets timeline_left and timeline_bottom, 1 when not found.
timeline_edges() {
  local file=$pictures/$1.png left=$2 bottom=$3 line=$((ruler_top + row_pitch - 1)) l r e
  read -r timeline_left _ <<<"$("$shot" --spans "$file" "$left" "$line" "$frame_left" $((line + 1)) \
    000000 0 | tail -1)"
  [ -n "$timeline_left" ] || return 1
  l=$((timeline_left + 1))
  r=$((frame_left - 8))
  [ "$r" -gt "$l" ] || return 1
  timeline_bottom=
  while read -r _ e; do
    [ "$e" -lt "$bottom" ] || continue
    [ "$("$shot" --count "$file" "$l" $((e - 1)) "$r" "$e" 000000)" -eq $((r - l)) ] &&
      timeline_bottom=$((e - 1))
  done < <("$shot" --rows "$file" "$l" $((line + 1)) "$r" "$bottom" C0C0C0)
  [ -n "$timeline_bottom" ]
}
# The stage's page is the grey above the timeline: down a column just inside
# its left edge (the timeline's), the longest run of the grey; across its
# middle, the grey right of what the page shows up to its scroll bar (whose
# arrows' shadows are grey too, but no wider than a line). Sets page_top,
# page_bottom and page_right (screen); 1 when not found.
page_edges() {
  local file=$pictures/$1.png left=$2 top=$3 right=$4 middle
  read -r page_top page_bottom <<<"$("$shot" --rows "$file" $((left + 1)) "$top" $((left + 3)) \
    "$ruler_top" 808080 | awk -v last="$top" '
      { if ($1 - last > best) { best = $1 - last; from = last; to = $1 } last = $2 }
      END { if (best > 0) print from, to }')"
  [ -n "$page_bottom" ] && [ $((page_bottom - page_top)) -ge 100 ] || return 1
  middle=$(((page_top + page_bottom) / 2))
  page_right=$("$shot" --spans "$file" "$left" "$middle" "$right" $((middle + 1)) 808080 0 |
    awk '$2 - $1 >= 3 { r = $2 } END { print r }')
  [ -n "$page_right" ] && [ $((page_right - left)) -ge 200 ]
}
layout_abort() { abort "${current:+$current: }$*"; }
# The stage's page, the largest grey of the main window: the longest run of
# its grey down a few columns spread across the part of the window given
# (left right, and the bottom; screen), below the bars along its top, whose
# pictures hold that grey in short runs only. Echoes its top and bottom
# (bottom outside).
page_grey_run() {
  local k x
  for k in 1 2 3 4 5 6 7; do
    x=$(($2 + k * ($3 - $2) / 8))
    "$shot" --rows "$pictures/$1.png" "$x" "$main_y" $((x + 1)) "$4" 808080 |
      awk -v top="$main_y" 'BEGIN { last = top } { if ($1 - last > 0) print $1 - last, last, $1; last = $2 }'
  done | sort -n | tail -1 | cut -d' ' -f2-
}
page_grey_top() { page_grey_run "$@" | cut -d' ' -f1; }
# Finds the timeline and the page on the named picture of the main window
# (shift_x known), below the page's top (the longest grey, page_grey_run),
# and sets main_x, main_y, main_w, main_h and what frame_x, frame_end_x,
# ruler_y, row_y and the boxes below answer; aborts the step, naming the
# picture, when one is not found.
find_layout() {
  local WIDTH HEIGHT X Y SCREEN WINDOW id left top right bottom
  id=$(newest_window "${main_title:-ZAN Editor}")
  [ -n "$id" ] || layout_abort "the main window is gone"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  main_x=$X main_y=$Y main_w=$WIDTH main_h=$HEIGHT
  left=$((main_x + shift_x))
  right=$((main_x + WIDTH))
  bottom=$((main_y + HEIGHT))
  top=$(page_grey_top "$1" "$left" "$right" "$bottom")
  [ -n "$top" ] || layout_abort "no page's grey on $1.png"
  ruler_at "$1" "$left" "$top" "$right" "$bottom" ||
    layout_abort "no timeline's ruler with a current frame on $1.png"
  timeline_edges "$1" "$left" "$bottom" || layout_abort "the timeline's edges were not found on $1.png"
  page_edges "$1" "$timeline_left" "$top" "$right" || layout_abort "the stage's page was not found on $1.png"
  note "the timeline's ruler is at y $ruler_top, $row_pitch pixels high, frame 1 at x $frame_left," \
    "$frame_width pixels a frame; the page is at $timeline_left $page_top $page_right $page_bottom"
  # From here on as `at` takes them.
  local dx=$((main_x + shift_x))
  frame_left=$((frame_left - dx))
  timeline_left=$((timeline_left - dx))
  page_right=$((page_right - dx))
  ruler_top=$((ruler_top - main_y))
  timeline_bottom=$((timeline_bottom - main_y))
  page_top=$((page_top - main_y))
  page_bottom=$((page_bottom - main_y))
  ruler_y=$((ruler_top + (row_pitch - 1) / 2))
}
# The timeline's ruler and rows found by find_layout: the middle of frame n's
# cell and the edge after it, the ruler's middle, the middle of the n-th row
# below the ruler (the sound track's, when the movie has one, comes first).
frame_x() {
  echo $((frame_left + ($1 - 1) * frame_width + frame_width / 2))
}
frame_end_x() {
  echo $((frame_left + $1 * frame_width))
}
row_y() {
  echo $((ruler_top + $1 * row_pitch + row_pitch / 2))
}
# The stage's page (the grey round the stage, where the stage is looked for),
# and the timeline's rows and grid below its toolbar (whose buttons follow the
# selection and the focus), as the screen shows them.
stage_box() {
  echo $(at "$timeline_left" "$page_top") $(at "$page_right" "$page_bottom")
}
page_box() { stage_box; }
timeline_box() {
  echo $(at "$timeline_left" "$ruler_top") $(at "$page_right" "$timeline_bottom")
}
# A click on an arrow of the scroll bar right of the timeline's rows (up or
# down), which stands under the page's own: the up arrow at the first row's
# top, the down arrow just above the grid's bottom.
rows_arrow() {
  if [ "$1" = up ]; then
    click $(at $((page_right + 8)) $((ruler_top + row_pitch + 8)))
  else
    click $(at $((page_right + 8)) $((timeline_bottom - 10)))
  fi
}
# How many pixels of the stage's page and the timeline differ between two
# pictures.
page_differ() {
  local one=$1 other=$2
  echo $(($(differ "$one" "$other" $(page_box)) + $(differ "$one" "$other" $(timeline_box))))
}
# How many pixels of the box differ between two pictures of the folder by
# more than the tolerance (24 unless told) in a colour channel; with an
# offset (dx dy) after it, the second picture's box is the first's moved by
# it.
differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}" "${@:8}"; }
# How many pixels of the box are of the colour (RRGGBB) on a picture of the
# folder, and the bounds of those pixels (left top right bottom, right and
# bottom outside; 1 when there are none).
colour_count() { "$shot" --count "$pictures/$1.png" $2 $3 $4 $5 "$6"; }
colour_bounds() { "$shot" --bounds "$pictures/$1.png" $2 $3 $4 $5 "$6"; }

# A click on the empty page beside the stage, on the row that many pixels
# above the page's bottom (14 unless told): in the middle of the page's grey
# right of all the page shows, on a picture taken now.
click_page() {
  local y=$((main_y + page_bottom - ${1:-14})) left=$((main_x + shift_x + timeline_left)) l r
  "$shot" "$pictures/page-point.png"
  read -r l r <<<"$("$shot" --spans "$pictures/page-point.png" "$left" "$y" \
    $((left - timeline_left + page_right)) $((y + 1)) 808080 0 | awk '$2 - $1 >= 3 { s = $0 } END { print s }')"
  [ -n "$r" ] || layout_abort "no empty page beside the stage on page-point.png"
  click $(((l + r) / 2)) "$y"
}
# Two clicks on the empty page beside the stage, apart in place and time so
# that they are no double click: the first ends the text's editing, the
# second its selection.
end_editing() {
  click_page 14
  sleep 0.8
  click_page 54
  sleep 0.3
}

# The galleries pane, where it shows in the Organiser (find_organiser), has
# its gallery list at the top, a band of the face colour across it below the
# list, and the thumbnails' grid below that: the band's rows are the first
# that are all of the face across the pane (the lists are white). Sets
# grid_y (the band's last row) and grid_x (a column of the grid, in its
# thumbnails' first column) on a picture; 1 when the pane does not show.
find_grid() {
  local file=$pictures/$1.png
  main_box && find_organiser "$1" || return 1
  grid_y=$("$shot" --rows "$file" $((tree_left + 2)) "$tree_top" $((tree_right - 2)) "$tree_bottom" C0C0C0 |
    awk 'NR > 1 && $1 - e >= 2 { print $1 - 1; exit } { e = $2 }')
  [ -n "$grid_y" ] || return 1
  grid_x=$((tree_left + 30))
}
# The row above the grid on a picture; empty when the pane does not show.
grid_top() { find_grid "$1" && echo "$grid_y"; }
# The thumbnails' cells in the grid (find_grid done), below the row given:
# the light cyan they are filled with round each picture.
thumbnails() {
  "$shot" --bounds "$pictures/$1.png" $((tree_left - 4)) "$2" "$tree_right" "$tree_bottom" 80FFFF
}
