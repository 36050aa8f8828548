# Shared helpers for the end-to-end tests: the real program on its own Xvfb display,
# driven with xdotool as a person would, with a temporary HOME.
#
# Use it from a bash script:
#
#   source "$(dirname "$0")/e2e-lib.sh"
#   e2e_init                                # checks the tools, makes $E2E_DIR, cleans up on exit
#   e2e_start_xvfb                          # a display of its own; exports DISPLAY
#   e2e_temp_home                           # exports HOME=$E2E_DIR/home
#   e2e_start_program /path/to/vyr-setup    # in the background; its output in $E2E_DIR/program.log
#   win=$(e2e_wait_window "VYR Setup") || exit 1   # a visible window with exactly this title
#   e2e_click_content "$win" 395 468        # a click at a point of the window's content
#   e2e_click_content_until_gone "$win" 395 468 "VYR Setup"   # ... repeated until the window has gone
#   e2e_close_window "$win" "VYR Setup"     # the title bar's close button, until the window has gone
#   e2e_agree [agreement.png]               # "I Agree" in the agreement window, until it has gone
#   e2e_key "$win" Return                   # key presses, xdotool names
#   e2e_screenshot "$win" page.png          # PNG of the window into $E2E_SCREENSHOTS (or $E2E_DIR)
#   e2e_wait_exit 10; status=$?             # waits for the program; its exit status
#
# Every helper fails the test (exit 1, with the reason on stderr) rather than skip; a helper
# called inside $(...) can only end that subshell, hence the "|| exit 1" there.

set -uo pipefail

# JUCE draws its own title bar: a 1-pixel border around it, the bar 26 pixels high.
E2E_CONTENT_X=1
E2E_CONTENT_Y=27
E2E_TIMEOUT=${E2E_TIMEOUT:-20}

# The agreement window and its buttons (content coordinates).
E2E_AGREEMENT_TITLE="VYR2 License and Legal Information"
E2E_AGREE_BUTTON=(395 468)
E2E_AGREEMENT_CANCEL_BUTTON=(555 468)

E2E_DIR=""
E2E_XVFB_PID=""
E2E_PROGRAM_PID=""
E2E_MADE_LIBRARY=""

# Ends the test with a failure message.
e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_DIR" ] && [ -s "$E2E_DIR/program.log" ]; then
    echo "--- program output ---" >&2
    cat "$E2E_DIR/program.log" >&2
  fi
  exit 1
}

# Checks the tools, makes the temporary folder $E2E_DIR and arranges the clean-up.
e2e_init() {
  local tool
  for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || e2e_fail "missing tool '$tool' (run scripts/install-deps)"
  done
  E2E_DIR=$(mktemp -d /tmp/vyr-e2e.XXXXXX)
  trap e2e_cleanup EXIT
}

# Stops what the test started, by process id, and removes the temporary folder.
e2e_cleanup() {
  if [ -n "$E2E_PROGRAM_PID" ] && kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
    kill "$E2E_PROGRAM_PID" 2>/dev/null
    wait "$E2E_PROGRAM_PID" 2>/dev/null
  fi
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
  fi
  # Only the empty mount point that this test made; other runs may use it at the same time.
  [ -n "$E2E_MADE_LIBRARY" ] && rmdir /Library 2>/dev/null
  [ -n "$E2E_DIR" ] && rm -rf "$E2E_DIR"
  return 0
}

# Starts Xvfb on a display of its own choosing and exports DISPLAY. Xvfb writes the
# number as a line to the file once it accepts connections. It may choose :0, where JUCE looks when
# DISPLAY is unset: every program the tests start is given its DISPLAY, so none goes there.
e2e_start_xvfb() {
  local numberFile="$E2E_DIR/xvfb-display" number="" i
  : >"$numberFile"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  E2E_XVFB_PID=$!
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    # A whole line, or the number may still be half written.
    if read -r number <"$numberFile" && [ -n "$number" ]; then
      export DISPLAY=":$number"
      return 0
    fi
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb ended before it chose a display"
    sleep 0.1
  done
  e2e_fail "Xvfb chose no display within ${E2E_TIMEOUT}s"
}

# Points HOME at an empty folder below $E2E_DIR.
e2e_temp_home() {
  export HOME="$E2E_DIR/home"
  mkdir -p "$HOME"
}

# Starts the program in the background with the given arguments.
e2e_start_program() {
  [ -x "$1" ] || e2e_fail "no program at '$1'"
  "$@" >"$E2E_DIR/program.log" 2>&1 &
  E2E_PROGRAM_PID=$!
}

# Starts the program as e2e_start_program does, but seeing $E2E_DIR/Library as "/Library"
# (a private mount namespace): the system-wide folders can be filled without touching the
# machine's own. Outside, an empty /Library is made if there is none, and removed again.
e2e_start_program_with_private_library() {
  [ -x "$1" ] || e2e_fail "no program at '$1'"
  command -v unshare >/dev/null || e2e_fail "missing tool 'unshare'"
  mkdir -p "$E2E_DIR/Library"
  if [ ! -e /Library ]; then
    mkdir /Library && E2E_MADE_LIBRARY=1
  fi
  unshare --mount sh -c 'mount --bind "$0" /Library && exec "$@"' "$E2E_DIR/Library" "$@" \
    >"$E2E_DIR/program.log" 2>&1 &
  E2E_PROGRAM_PID=$!
}

# Prints the id of a visible window whose title is exactly the text; fails after the timeout (seconds).
e2e_wait_window() {
  local title=$1 timeout=${2:-$E2E_TIMEOUT} id="" previous="" i
  for ((i = 0; i < timeout * 5; i++)); do
    # JUCE may replace a new window's native peer once more while it opens: only an id
    # seen twice in a row is the window that stays.
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && [ "$id" = "$previous" ] && { echo "$id"; return 0; }
    previous=$id
    [ -n "$E2E_PROGRAM_PID" ] && ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null && e2e_fail "program ended before the window '$title' appeared"
    sleep 0.2
  done
  e2e_fail "no window '$title' within ${timeout}s"
}

# True when no visible window has exactly this title.
e2e_window_gone() {
  [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]
}

# Clicks at window-relative coordinates (x, y), the title bar included. The pointer comes to
# rest with a second small move before the press: JUCE drops a press that follows the
# pointer's first arrival in a window too closely (about one click in three under Xvfb).
e2e_click() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 mousemove_relative 1 1 sleep 0.2 click 1 \
    || e2e_fail "click at $2,$3 failed"
  sleep 0.3
}

# Clicks at coordinates of the window's content component.
e2e_click_content() {
  e2e_click "$1" $(($2 + E2E_CONTENT_X)) $(($3 + E2E_CONTENT_Y))
}

# Clicks at window-relative coordinates until the window with the title has gone (at most
# five clicks, two seconds apart): a window that has only just opened may miss a first click.
e2e_click_until_gone() {
  local window=$1 x=$2 y=$3 title=$4 attempt i
  for ((attempt = 0; attempt < 5; attempt++)); do
    e2e_click "$window" "$x" "$y"
    for ((i = 0; i < 20; i++)); do
      e2e_window_gone "$title" && return 0
      sleep 0.1
    done
  done
  e2e_fail "window '$title' still open after five clicks at $x,$y"
}

# The same at coordinates of the window's content component.
e2e_click_content_until_gone() {
  e2e_click_until_gone "$1" $(($2 + E2E_CONTENT_X)) $(($3 + E2E_CONTENT_Y)) "$4"
}

# Clicks the title bar's close button (JUCE draws it at the right end of the bar) until
# the window with the title has gone.
e2e_close_window() {
  local width
  width=$(xdotool getwindowgeometry "$1" | awk '/Geometry/ { split($2, size, "x"); print size[1] }')
  e2e_click_until_gone "$1" $((width - 14)) 13 "$2"
}

# Waits for the agreement window and clicks "I Agree" until it has gone; with a file name,
# saves a screenshot of the window first (see e2e_screenshot).
e2e_agree() {
  local eula
  eula=$(e2e_wait_window "$E2E_AGREEMENT_TITLE") || exit 1
  [ $# -eq 0 ] || e2e_screenshot "$eula" "$1" >/dev/null
  e2e_click_content_until_gone "$eula" "${E2E_AGREE_BUTTON[@]}" "$E2E_AGREEMENT_TITLE"
}

# Gives the window the keyboard focus and presses the keys (xdotool key names) as a keyboard
# would; a key that closes the window must not make the release of that key fail.
e2e_key() {
  local window=$1; shift
  xdotool windowfocus --sync "$window" || e2e_fail "cannot focus window $window"
  xdotool key "$@" || e2e_fail "keys $* failed"
  sleep 0.3
}

# Saves a PNG of the window as the named file in $E2E_SCREENSHOTS (default $E2E_DIR); prints its path.
e2e_screenshot() {
  local folder=${E2E_SCREENSHOTS:-$E2E_DIR}
  mkdir -p "$folder"
  import -window "$1" "$folder/$2" || e2e_fail "screenshot of window $1 failed"
  echo "$folder/$2"
}

# Prints the colour of one pixel of a screenshot as "r g b" (0-255).
e2e_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Prints the mean brightness (0-255) of a rectangle x y w h of a screenshot.
e2e_brightness() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format "%[fx:int(255*mean)]" info:
}

# Waits for the program to end (seconds) and returns its exit status; fails when it keeps running.
e2e_wait_exit() {
  local timeout=${1:-$E2E_TIMEOUT} i status
  for ((i = 0; i < timeout * 10; i++)); do
    if ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
      wait "$E2E_PROGRAM_PID"
      status=$?
      E2E_PROGRAM_PID=""
      return $status
    fi
    sleep 0.1
  done
  e2e_fail "program still running after ${timeout}s"
}

# Fails unless the program ends with status 0 within the timeout.
e2e_expect_clean_exit() {
  e2e_wait_exit "${1:-$E2E_TIMEOUT}"
  local status=$?
  [ "$status" -eq 0 ] || e2e_fail "exit status $status, expected 0"
}
