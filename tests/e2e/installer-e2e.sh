#!/usr/bin/env bash
# The whole installation as a person does it, with the real program and a temporary HOME.
# Each scenario is a test of its own, so that they run side by side:
#   first            a first installation into the default rows
#   second           a second one over factory files that hold user presets
#   third-start      a start that shows the rows the settings file records
#   settings-folder  a folder in the settings file's place ends the installation
# The later ones start from the files a first installation leaves, laid down without the
# window by the tool, as the installation itself writes them.
# Usage: installer-e2e.sh <path of vyr-setup> <path of installer_e2e_tool> <scenario>
source "$(dirname "$0")/e2e-lib.sh"

program=$1
tool=$2
scenario=$3

# Places on the page (component coordinates).
installButton=(564 588)     # "Close" takes the same place once the installation starts
pageCancelButton=(55 588)
removeButtonX=$((24 + 552 + 10))
firstRowY=$((120 + 10))

bundleEntries=11
installTime=60              # seconds; a real installation takes a few, its pumps included

vyrFolder()      { echo "$HOME/Music/Audio Music Apps/VYR Audio Tools"; }
impulseFolder()  { echo "$(vyrFolder)/VYR Impulses"; }
auFolder()       { echo "$HOME/Library/Audio/Plug-Ins/Components"; }
vstFolder()      { echo "$HOME/Library/Audio/Plug-Ins/VST"; }

# The question box, when one is shown.
findQuestionBox() {
  xdotool search --onlyvisible --name '^[?]$' 2>/dev/null | head -n 1
  return 0
}

# The success box, when it is shown: the program's visible window without a title. Fails on
# the error box "!".
findSuccessBox() {
  local id
  e2e_window_gone '!' || e2e_fail "the installation showed an error box"
  for id in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && { echo "$id"; return 0; }
  done
  return 0
}

# The error box "!", when one is shown.
findErrorBox() {
  xdotool search --onlyvisible --name '^!$' 2>/dev/null | head -n 1
  return 0
}

# Prints the window that the finder names once it has stayed the same for a second: JUCE
# may replace a box's window while the box settles.
waitForSettledWindow() {
  local finder=$1 id previous="" same=0 i
  for ((i = 0; i < installTime * 5; i++)); do
    id=$($finder) || exit 1
    if [ -n "$id" ] && [ "$id" = "$previous" ]; then
      ((++same >= 2)) && { echo "$id"; return 0; }
    else
      same=0
    fi
    previous=$id
    sleep 0.5
  done
  e2e_screenshot root "no-window-$finder.png" >&2
  kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || { wait "$E2E_PROGRAM_PID"; echo "the program ended with status $?" >&2; }
  e2e_fail "$finder: none within ${installTime}s"
}

# Presses Return (the default button) on the box that the finder names until that box is
# gone: a key sent while JUCE still replaces the box's window is lost.
dismissWithReturn() {
  local finder=$1 box attempt i
  box=$(waitForSettledWindow "$finder") || exit 1
  for ((attempt = 0; attempt < 5; attempt++)); do
    echo "$(date +%T.%N) $finder: Return to window $box (attempt $attempt)" >&2
    timeout 5 xdotool windowfocus --sync "$box" >/dev/null 2>&1
    xdotool key Return >/dev/null 2>&1
    for ((i = 0; i < 30; i++)); do
      [ "$($finder)" = "$box" ] || return 0
      sleep 0.1
    done
  done
  e2e_fail "$finder: the box stays after Return"
}

# The manual's identity on disk (inode and change time), or "none".
manualStamp() {
  stat -c '%i %z' "$(vyrFolder)/VYR2_Manual.pdf" 2>/dev/null || echo none
}

# True when something in the chosen folders has been written since the marker was touched.
writtenSince() {
  find "$(auFolder)" "$(vstFolder)" "$(vyrFolder)" -newer "$1" -print -quit 2>/dev/null | grep -q .
}

# True once the installation has started: a question box is up, the manual has been
# written anew, the installation has written into its folders (on a loaded disk the window
# may not repaint for a while), or "Install" (blue, 0xff6969ff) has given its place to "Close".
installationStarted() {
  local page=$1 before=$2 marker=$3 shot x y blue
  [ -n "$(findQuestionBox)" ] || [ "$(manualStamp)" != "$before" ] || writtenSince "$marker" && return 0
  read -r x y < <(xdotool getwindowgeometry "$page" 2>/dev/null | awk -F'[ ,]+' '/Position/ { print $3, $4 }')
  [ -n "$x" ] || return 1
  shot=$(e2e_screenshot root install-click.png) || exit 1
  read -r _ _ blue < <(e2e_pixel "$shot" $((x + E2E_CONTENT_X + installButton[0])) $((y + E2E_CONTENT_Y + installButton[1])))
  [ "$blue" -lt 200 ]
}

# Clicks "Install" until the installation starts: a click that lands while the window is
# still settling on a loaded machine is lost, as it would be for a person. A repeated
# click must not come too soon, since it would hit "Close" in the same place.
clickInstall() {
  local page=$1 before marker="$E2E_DIR/install-clicked" attempt deadline
  before=$(manualStamp)
  touch "$marker"
  for ((attempt = 0; attempt < 3; attempt++)); do
    echo "$(date +%T.%N) click \"Install\" in window $page (attempt $attempt)" >&2
    e2e_click_content "$page" "${installButton[@]}"
    # A busy machine may hold the installation's first sign back for many seconds, and a
    # click repeated before it shows would end the program through "Close".
    deadline=$((SECONDS + 45))
    while ((SECONDS < deadline)); do
      installationStarted "$page" "$before" "$marker" && return 0
      sleep 0.5
    done
  done
  e2e_fail "\"Install\" did not respond"
}

# Clicks the button at (x, y) until the program ends, with status 0.
clickUntilExit() {
  local page=$1 x=$2 y=$3 attempt i
  for ((attempt = 0; attempt < 5; attempt++)); do
    e2e_click_content "$page" "$x" "$y"
    for ((i = 0; i < 50; i++)); do
      kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || { e2e_expect_clean_exit; return 0; }
      sleep 0.1
    done
  done
  e2e_fail "the button at $x,$y did not end the program"
}

# Waits until the window stays in one place: the page is shown while the agreement runs
# and is centred only once it has been agreed to; a click aimed at the old place is lost.
waitForSettledPlace() {
  local place previous="" i
  for ((i = 0; i < E2E_TIMEOUT * 5; i++)); do
    place=$(xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Position/ { print $2 }')
    [ -n "$place" ] && [ "$place" = "$previous" ] && return 0
    previous=$place
    sleep 0.5
  done
  e2e_fail "window $1 keeps moving"
}

# Starts the program, agrees, keeps the rows, clicks "Install", answers the questions,
# dismisses the success box and closes the program.
installAsAPerson() {
  local questions=$1 page i
  e2e_start_program "$program"
  e2e_agree
  page=$(e2e_wait_window "VYR Setup") || exit 1
  waitForSettledPlace "$page"
  clickInstall "$page"
  for ((i = 0; i < questions; i++)); do
    dismissWithReturn findQuestionBox      # "Yes": create the folder
  done
  waitForSettledWindow findSuccessBox >/dev/null || exit 1
  e2e_screenshot root "success-$questions.png" >/dev/null
  dismissWithReturn findSuccessBox        # "OK"
  sleep 0.5
  e2e_screenshot root "log-$questions.png" >/dev/null
  clickUntilExit "$page" "${installButton[@]}"     # "Close"
}

expectEqual() {
  [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"
}

expectNoBackup() {
  expectEqual "$(find "$HOME" -name '*.setup_backupfile' | wc -l)" 0 "backup files left"
  expectEqual "$(find "$HOME" -name '*.setup_tempfile' | wc -l)" 0 "temporary files left"
}

expectSettingsOfAFirstInstallation() {
  expectEqual "$("$tool" settings "$(vyrFolder)/VYR.settings")" "6
Installed_Type_N_0=AU32_N_
Installed_Location_N_0=$(auFolder)
Installed_Type_N_1=MacVST32_N_
Installed_Location_N_1=$(vstFolder)
Number_Installed_Locations_N_=2
DEFAULT_IMPULSE_PATH=$(impulseFolder)" "$1"
}

# The bundles and the factory files as a first installation leaves them in the default rows.
lay_first_installation() {
  mkdir -p "$(auFolder)" "$(vstFolder)" "$(impulseFolder)"
  "$tool" unpack au "$(auFolder)" && "$tool" unpack vst "$(vstFolder)" \
    && "$tool" install-library "$(impulseFolder)" || e2e_fail "laying down a first installation"
}

# The settings file as a first installation writes it, in the program's binary form:
# "PROP", the entry count, then 0-terminated keys and values, in the order the setup records them.
lay_first_settings() {
  {
    printf 'PROP\006\000\000\000'
    printf '%s\0' Installed_Type_N_0 AU32_N_ Installed_Location_N_0 "$(auFolder)" \
                  Installed_Type_N_1 MacVST32_N_ Installed_Location_N_1 "$(vstFolder)" \
                  Number_Installed_Locations_N_ 2 DEFAULT_IMPULSE_PATH "$(impulseFolder)"
  } >"$(vyrFolder)/VYR.settings"
  expectSettingsOfAFirstInstallation "settings laid down"
}

e2e_init
e2e_start_xvfb
e2e_temp_home

case "$scenario" in
  first)
    # Both default folders are missing and are created on "Yes".
    installAsAPerson 2
    "$tool" check-installed "$(auFolder)" "$(vstFolder)" "$(impulseFolder)" "$(vyrFolder)/VYR2_Manual.pdf" \
      || e2e_fail "installed files differ from the payload"
    expectEqual "$(find "$(auFolder)/VYR2.component" | wc -l)" $bundleEntries "AU bundle entries"
    expectEqual "$(find "$(vstFolder)/VYR2.vst" | wc -l)" $bundleEntries "VST bundle entries"
    expectEqual "$(stat -c %A "$(auFolder)/VYR2.component/Contents/MacOS/VYR2" "$(vstFolder)/VYR2.vst/Contents/MacOS/VYR2")" \
      "-rwxr--r--
-rwxr--r--" "permissions of the plug-in executables"
    expectSettingsOfAFirstInstallation "settings after the first installation"
    expectNoBackup
    ;;

  second)
    # The user's plug-in stores presets in two factory files; a second installation keeps them.
    lay_first_installation
    lay_first_settings
    settingsAfterFirst=$(md5sum < "$(vyrFolder)/VYR.settings")
    "$tool" set-preset "$(impulseFolder)/Church stereo.vyr" "My Church" "user church data" || e2e_fail "storing a preset"
    "$tool" set-preset "$(impulseFolder)/Pink Noise.vyr" "My Noise" "user noise data" || e2e_fail "storing a preset"
    installAsAPerson 0
    expectEqual "$("$tool" get-preset "$(impulseFolder)/Church stereo.vyr" "My Church")" "user church data" "merged preset"
    expectEqual "$("$tool" get-preset "$(impulseFolder)/Pink Noise.vyr" "My Noise")" "user noise data" "merged preset"
    expectEqual "$("$tool" check-installed "$(auFolder)" "$(vstFolder)" "$(impulseFolder)" "$(vyrFolder)/VYR2_Manual.pdf")" \
      "differs from the payload: $(impulseFolder)/Church stereo.vyr
differs from the payload: $(impulseFolder)/Pink Noise.vyr" "files other than the two merged ones"
    expectNoBackup
    expectEqual "$(md5sum < "$(vyrFolder)/VYR.settings")" "$settingsAfterFirst" "settings after the second installation"
    ;;

  third-start)
    # The page shows the two rows that the settings file records, and a "remove" button for each.
    lay_first_installation
    lay_first_settings
    e2e_start_program "$program"
    e2e_agree
    page=$(e2e_wait_window "VYR Setup") || exit 1
    waitForSettledPlace "$page"
    shot=$(e2e_screenshot "$page" third-start.png)
    for row in 0 1 2; do
      read -r _ _ blue < <(e2e_pixel "$shot" $((E2E_CONTENT_X + removeButtonX)) $((E2E_CONTENT_Y + firstRowY + 40 * row)))
      # A grey "remove" button has far less blue than the page's 0x6e.
      expectEqual "$([ "$blue" -lt 90 ] && echo row || echo none)" "$([ $row -lt 2 ] && echo row || echo none)" "row $row shown"
    done
    clickUntilExit "$page" "${pageCancelButton[@]}"
    ;;

  settings-folder)
    # A folder in the settings file's place cannot be written: the installation shows the
    # error and "Installation aborted", and never the success box.
    lay_first_installation
    mkdir "$(vyrFolder)/VYR.settings"
    e2e_start_program "$program"
    e2e_agree
    page=$(e2e_wait_window "VYR Setup") || exit 1
    waitForSettledPlace "$page"
    clickInstall "$page"
    dismissWithReturn findErrorBox          # "Can't write (2) .../VYR.settings"
    dismissWithReturn findErrorBox          # "Installation aborted"
    sleep 2
    expectEqual "$(findErrorBox)$(findSuccessBox)" "" "a box after the failed settings save"
    [ -d "$(vyrFolder)/VYR.settings" ] || e2e_fail "the folder in the settings file's place was replaced"
    clickUntilExit "$page" "${installButton[@]}"     # "Close"
    ;;

  *)
    e2e_fail "unknown scenario '$scenario'"
    ;;
esac

echo "PASS: installer $scenario"
