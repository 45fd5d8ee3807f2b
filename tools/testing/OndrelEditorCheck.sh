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
fit_layout() { fit_organiser "$1" || step_abort "the Organiser's edge was not found on the picture"; }
at() {
  if [ "$2" -ge 100 ]; then
    echo $((main_x + shift_x + $1)) $((main_y + $2))
  else
    echo $((main_x + $1)) $((main_y + $2))
  fi
}
click_at() { click $(at "$1" "$2"); }
double_at() { xdotool mousemove $(at "$1" "$2") click --repeat 2 --delay 80 1; }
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
# The timeline's ruler, 10 pixels a frame from frame 1, and its rows of
# instances, 20 pixels apart from the first.
frame_x() { echo $((205 + ($1 - 1) * 10)); }
frame_end_x() { echo $((201 + $1 * 10)); }
ruler_y=512
row_y() { echo $((533 + 20 * ($1 - 1))); }
# The stage and the timeline as the screen shows them (screen coordinates):
# the stage's page below the tabs, and the timeline's rows and grid below its
# toolbar (whose buttons follow the selection and the focus).
stage_box() { echo $(at 50 132) $(at 775 450); }
page_box() { echo $(at 44 127) $(at 780 470); }
timeline_box() { echo $(at 44 505) $(at 780 578); }
# How many pixels of the stage's page and the timeline differ between two
# pictures.
page_differ() {
  local one=$1 other=$2
  echo $(($(differ "$one" "$other" $(page_box)) + $(differ "$one" "$other" $(timeline_box))))
}
# How many pixels of the box differ between two pictures of the folder.
differ() { "$shot" --differ "$pictures/$1.png" "$pictures/$2.png" $3 $4 $5 $6 "${7:-24}"; }

# Two clicks on the empty page beside the stage: the first ends the text's
# editing, the second its selection.
end_editing() {
  click_at 700 440
  sleep 0.8
  click_at 660 400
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
