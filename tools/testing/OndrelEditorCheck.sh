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

# The arguments of a check that starts the program on a movie of its own
# making: <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>.
take_movie_check_arguments() {
  if [ $# -ne 4 ]; then
    echo "usage: $0 <ZANEditor> <ZANScreenShot> <ZANPreviewCheckMovie> <pictures folder>" >&2
    exit 2
  fi
  program=$(realpath "$1")
  shot=$(realpath "$2")
  make_movie=$(realpath "$3")
  pictures=$(realpath -m "$4")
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

# Waits until the window is no longer shown.
wait_gone() {
  local id=$1 seconds=${2:-10}
  local deadline=$(($(now_ms) + seconds * 1000))
  while xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id"; do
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

# The Organiser's tabs stand one below the other at the main window's left:
# down a column just inside their left edge, each tab's face is a run of one
# colour between the borders. The middle of the nth tab on a picture of the
# folder, counted from 100 pixels below the main window's top (left and top
# its corner on the screen, 0 0 unless given); empty when there is none.
organiser_tab_y() {
  local left=${3:-0} top=${4:-0}
  "$shot" --samples "$pictures/$1.png" $((left + 8)) $((top + 100)) $((left + 9)) $((top + 500)) 1 |
    sed -n 's/.*"y": \([0-9]*\).*/\1/p' |
    awk -v n="$2" 'NR == 1 { s = $1; p = $1; next }
      $1 != p + 1 { if (p - s > 20 && ++k == n) print s + int((p - s) / 2); s = $1 }
      { p = $1 }
      END { if (p - s > 20 && ++k == n) print s + int((p - s) / 2) }'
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

# The whole program docks its Organiser at the left of the main window, which
# moves everything below the top toolbars across by the Organiser's width.
# fit_organiser keeps a picture of the main window, finds that width on it
# (where the face colour starts again right of the Organiser's tree, on a
# line through the tree's empty lower part), then makes the main window wider
# by as much, so that the document area keeps the size of a main window of
# 800 by 600 without the Organiser, whatever size the window opened at. It
# sets main_id, main_x, main_y (the window's top left corner on the screen)
# and shift_x (the width, from the window's left edge); 1 when the main
# window or the Organiser's edge is not found.
fit_organiser() {
  local bounds
  main_id=$(newest_window "${main_title:-ZAN Editor}")
  [ -n "$main_id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$main_id")"
  main_x=$X
  main_y=$Y
  picture "$1"
  bounds=$("$shot" --bounds "$pictures/$1.png" $((main_x + 30)) $((main_y + 400)) \
    $((main_x + 400)) $((main_y + 401)) C0C0C0) || return 1
  shift_x=$((${bounds%% *} - main_x))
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
  main_x=$X
  main_y=$Y
  "$shot" --steady "$pictures/$1-fitted.png" 3000
  note "the Organiser is $shift_x pixels wide; the main window is $WIDTH by $HEIGHT"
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

# ---- Places in the whole program's main window, from its top left corner
# (the layout of a main window of 800 by 600 with the Main, Format and Tools
# toolbars), for the checks that make a movie from end to end.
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
# The Organiser at the left moves everything below the top toolbars across
# by its width (shift_x); fit_organiser finds it on a picture and widens the
# main window by as much, so that the places below keep their meaning.
shift_x=0
fit_layout() {
  fit_organiser "$1" || step_abort "the Organiser's edge was not found on the picture"
  find_layout "$1-fitted"
}
at() {
  if [ "$2" -ge 100 ]; then
    echo $((main_x + shift_x + $1)) $((main_y + $2))
  else
    echo $((main_x + $1)) $((main_y + $2))
  fi
}
click_at() { click $(at "$1" "$2"); }
double_at() { xdotool mousemove $(at "$1" "$2") click --repeat 2 --delay 80 1; }
# The Tools toolbar's buttons, found on the named picture of the main window:
# right of the Organiser, the first run of columns wider than a grip with
# more than the face is the buttons' pictures; down it, the runs of rows
# (those a few rows apart joined: the dotted pictures) are the buttons from
# the top: the selection tool, the rectangle, the ellipse, the preset shapes,
# the free hand, the line, the text... Sets tool_left, tool_right and
# tools_y (screen).
find_tools() {
  local file=$pictures/$1.png
  read -r tool_left tool_right <<<"$("$shot" --columns "$file" $((main_x + shift_x)) \
    $((main_y + 105)) $((main_x + shift_x + 60)) $((main_y + 350)) C0C0C0 | awk '$2 - $1 > 12 { print; exit }')"
  [ -n "$tool_right" ] || layout_abort "no Tools toolbar right of the Organiser (see $1.png)"
  tools_y=($("$shot" --rows "$file" "$tool_left" $((main_y + 105)) "$tool_right" \
    $((main_y + 350)) C0C0C0 | awk 'NR == 1 { s = $1; e = $2; next }
      $1 - e > 3 { print int((s + e) / 2); s = $1 } { e = $2 } END { print int((s + e) / 2) }'))
  [ "${#tools_y[@]}" -ge 7 ] || layout_abort "the Tools toolbar shows ${#tools_y[@]} buttons (see $1.png)"
  note "the Tools toolbar's buttons stand at x $tool_left to $tool_right, y ${tools_y[*]}"
}
# A click on the nth tool, from 1.
tool() { click $(((tool_left + tool_right) / 2)) "${tools_y[$(($1 - 1))]}"; }
# The Actions window (its id given), on a picture of it: its palette's rows
# are white and light grey by turns, from the top; the first light row is
# the second row, and as high as every row. Echoes the middle of the nth
# row's label (x y, screen); 1 when the palette shows no second row.
actions_palette_row() {
  local file=$pictures/$1.png X Y WIDTH HEIGHT SCREEN WINDOW l t r b e
  eval "$(xdotool getwindowgeometry --shell "$2")"
  read -r l t r b <<<"$("$shot" --bounds "$file" $((X + WIDTH * 45 / 100)) $((Y + 30)) $((X + WIDTH - 8)) \
    $((Y + HEIGHT * 85 / 100)) F2F2F2)" || return 1
  read -r e _ <<<"$("$shot" --rows "$file" $((r - 20)) "$t" $((r - 19)) "$b" F2F2F2 | head -1)"
  [ -n "$e" ] && [ $((e - t)) -ge 10 ] || return 1
  # The light row reaches the palette's left edge.
  read -r l _ <<<"$("$shot" --spans "$file" "$X" $((t + 1)) "$r" $((t + 2)) F2F2F2 0 | tail -1)"
  echo $((l + 40)) $((t + ($3 - 2) * (e - t) + (e - t) / 2))
}
# Its Close button, on a picture of it: Close and Help stand in the window's
# last run of rows with more than its face, right of its middle; Close is the
# first of the two runs of columns there. Echoes its middle (x y, screen); 1
# when it is not found.
actions_close() {
  local file=$pictures/$1.png X Y WIDTH HEIGHT SCREEN WINDOW rows columns
  eval "$(xdotool getwindowgeometry --shell "$2")"
  rows=$("$shot" --rows "$file" $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) $((X + WIDTH - 8)) \
    $((Y + HEIGHT - 4)) C0C0C0 | tail -1)
  [ -n "$rows" ] || return 1
  columns=$("$shot" --columns "$file" $((X + WIDTH / 2)) ${rows% *} $((X + WIDTH - 8)) ${rows#* } C0C0C0 |
    tail -2 | head -1)
  [ -n "$columns" ] || return 1
  echo $(((${columns% *} + ${columns#* }) / 2)) $(((${rows% *} + ${rows#* }) / 2))
}
# The Format toolbar's fill colour button shows the colour it gives: the
# rightmost block of that colour (RRGGBB) on the toolbars above the document
# area of a picture. Sets fill_left, fill_top, fill_right and fill_bottom
# (screen, right and bottom outside); 1 when no such block shows.
fill_button() {
  local file=$pictures/$1.png top=$((main_y + 28)) bottom=$((main_y + 100)) r
  read -r _ _ r _ <<<"$("$shot" --bounds "$file" $((main_x + 100)) "$top" \
    $((main_x + shift_x + 800)) "$bottom" "$2")" || return 1
  read -r fill_left fill_top fill_right fill_bottom <<<"$("$shot" --bounds "$file" $((r - 20)) "$top" \
    "$r" "$bottom" "$2")"
}
# The scenes are chosen in the Organiser's " Scenes " tab: a scene's node
# shows its green picture (darker closed, lighter open) in the tree, found on
# a picture of the main window, and a click right of it, on its name, shows
# the scene. Nth scene node, top to bottom.
organiser_scene() {
  local n=$1 top=$((main_y + 100)) found t colour bounds
  picture "organiser-$n-$((++organiser_pictures))"
  for ((; n > 0; n--)); do
    found=
    for colour in 008000 60D060; do
      bounds=$("$shot" --bounds "$pictures/organiser-$1-$organiser_pictures.png" $((main_x + 30)) \
        "$top" $((main_x + shift_x - 4)) $((main_y + 560)) "$colour") || continue
      read -r _ t _ _ <<<"$bounds"
      [ -z "$found" ] || [ "$t" -lt "$found" ] && found=$t
    done
    [ -n "$found" ] || step_abort "the Organiser shows no scene $1"
    top=$((found + 14))
  done
  click $((main_x + shift_x / 2)) $((found + 5))
  sleep 0.5
}
organiser_pictures=0
# The Organiser's tabs stand one below the other at its left: down a column
# just inside their left edge, each tab's face is a run of one colour between
# the borders. The nth tab chosen from a picture of the main window.
organiser_tab() {
  local y
  picture "organiser-tab-$1-$((++organiser_pictures))"
  y=$(organiser_tab_y "organiser-tab-$1-$organiser_pictures" "$1" "$main_x" "$main_y")
  [ -n "$y" ] || step_abort "the Organiser shows no tab $1"
  click $((main_x + 15)) $((main_y + 100 + y))
  sleep 0.5
}
# A definition chosen in the Organiser's " Object Definitions " tab: its tree
# opened whole, the keys go down that many rows from the movie, and a click
# on the node the tree highlights shows the definition.
organiser_definition() {
  local l t r b n
  organiser_tab 2
  key Home
  key KP_Multiply
  for ((n = 0; n < $1; n++)); do key Down; done
  sleep 0.5
  xdotool mousemove $(at 790 590)
  picture "organiser-definition-$((++organiser_pictures))"
  read -r l t r b <<<"$("$shot" --bounds "$pictures/organiser-definition-$organiser_pictures.png" \
    $((main_x + 30)) $((main_y + 100)) $((main_x + shift_x - 4)) $((main_y + 560)) 000080)" ||
    step_abort "the Organiser shows no node for $1"
  click $(((l + r) / 2)) $(((t + b) / 2))
  sleep 1
  organiser_tab 1
}
# ---- The timeline and the stage's page, found on a picture of the main
# window (find_layout, which fit_layout calls). Their places are kept in the
# main window's coordinates and given to `at` as the places above are, so
# that they follow the window and the Organiser's width.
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
    read -r bl bt br bb <<<"$("$shot" --bounds "$file" "$l" "$3" "$r" "$5" 000080)" || continue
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
# Finds the timeline and the page on the named picture of the main window
# (main_x, main_y and shift_x known) and sets what frame_x, frame_end_x,
# ruler_y, row_y and the boxes below answer; aborts the step, naming the
# picture, when one is not found.
find_layout() {
  local WIDTH HEIGHT X Y SCREEN WINDOW id left top right bottom
  id=$(newest_window "${main_title:-ZAN Editor}")
  [ -n "$id" ] || layout_abort "the main window is gone"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  left=$((main_x + shift_x))
  top=$((main_y + 100))
  right=$((main_x + WIDTH))
  bottom=$((main_y + HEIGHT))
  ruler_at "$1" "$left" "$top" "$right" "$bottom" ||
    layout_abort "no timeline's ruler with a current frame on $1.png"
  timeline_edges "$1" "$left" "$bottom" || layout_abort "the timeline's edges were not found on $1.png"
  page_edges "$1" "$timeline_left" "$top" "$right" || layout_abort "the stage's page was not found on $1.png"
  note "the timeline's ruler is at y $ruler_top, $row_pitch pixels high, frame 1 at x $frame_left," \
    "$frame_width pixels a frame; the page is at $timeline_left $page_top $page_right $page_bottom"
  # From here on in the main window's coordinates, as `at` takes them.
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
# How many pixels of the box differ between two pictures of the folder.
differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}"; }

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

# The galleries pane's band below its gallery list: its one row of the face
# colour is the first of that colour down a column of the Organiser right of
# its tab strip (the list and the grid are white, the pane's edge has none);
# the grid starts two rows below it. Empty when the pane does not show.
grid_top() {
  local face
  face=$("$shot" --bounds "$pictures/$1.png" $((main_x + 60)) $((main_y + 108)) $((main_x + 61)) \
    $((main_y + 400)) C0C0C0 | cut -d' ' -f2)
  [ -n "$face" ] && echo $((face + 3))
}
# The thumbnails' cells in the grid, below the band: the light cyan they are
# filled with round each picture.
thumbnails() {
  "$shot" --bounds "$pictures/$1.png" $((main_x + 22)) "$2" $((main_x + shift_x - 2)) \
    $((main_y + 575)) 80FFFF
}
