#!/usr/bin/env bash
# The whole installation as a person does it, with the real program and a temporary HOME:
# a first installation into the default rows, a second one over factory files that hold
# user presets, and a third start that shows the rows the settings file records.
# Usage: installer-e2e.sh <path of vyr-setup> <path of installer_e2e_tool>
source "$(dirname "$0")/e2e-lib.sh"

program=$1
tool=$2

# Places in the agreement window's content and on the page (component coordinates).
agreeButton=(395 468)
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

agree() {
  local eula
  eula=$(e2e_wait_window "VYR2 License and Legal Information") || exit 1
  e2e_click_content "$eula" "${agreeButton[@]}"
}

# Prints the id of the success box (the program's visible window without a title) once the
# log is done; fails on the error box "!".
waitForSuccessBox() {
  local i id
  for ((i = 0; i < installTime * 10; i++)); do
    e2e_window_gone '!' || e2e_fail "the installation showed an error box"
    for id in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null); do
      [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  e2e_fail "no success box within ${installTime}s"
}

# Answers "Yes" (the box's default button) to each of the given number of create-folder questions.
answerYes() {
  local count=$1 box i
  for ((i = 0; i < count; i++)); do
    box=$(e2e_wait_window '[?]') || exit 1
    e2e_key "$box" Return
    while xdotool search --onlyvisible --name '^[?]$' 2>/dev/null | grep -qx "$box"; do sleep 0.1; done
  done
}

# Starts the program, agrees, keeps the rows, clicks "Install", answers the questions,
# dismisses the success box and closes the program.
installAsAPerson() {
  local questions=$1 page box
  e2e_start_program "$program"
  agree
  page=$(e2e_wait_window "VYR Setup") || exit 1
  e2e_click_content "$page" "${installButton[@]}"
  answerYes "$questions"
  box=$(waitForSuccessBox) || exit 1
  e2e_screenshot "$page" "success-$questions.png" >/dev/null
  e2e_key "$box" Return
  sleep 0.5
  e2e_screenshot "$page" "log-$questions.png" >/dev/null
  e2e_click_content "$page" "${installButton[@]}"
  e2e_expect_clean_exit
}

expectEqual() {
  [ "$1" = "$2" ] || e2e_fail "$3: got '$1', expected '$2'"
}

expectNoBackup() {
  expectEqual "$(find "$HOME" -name '*.setup_backupfile' | wc -l)" 0 "backup files left"
}

e2e_init
e2e_start_xvfb
e2e_temp_home

# First installation: both default folders are missing and are created on "Yes".
installAsAPerson 2
"$tool" check-installed "$(auFolder)" "$(vstFolder)" "$(impulseFolder)" "$(vyrFolder)/VYR2_Manual.pdf" \
  || e2e_fail "installed files differ from the payload"
expectEqual "$(find "$(auFolder)/VYR2.component" | wc -l)" $bundleEntries "AU bundle entries"
expectEqual "$(find "$(vstFolder)/VYR2.vst" | wc -l)" $bundleEntries "VST bundle entries"
expectEqual "$("$tool" settings "$(vyrFolder)/VYR.settings")" "6
Installed_Type_N_0=AU32_N_
Installed_Location_N_0=$(auFolder)
Installed_Type_N_1=MacVST32_N_
Installed_Location_N_1=$(vstFolder)
Number_Installed_Locations_N_=2
DEFAULT_IMPULSE_PATH=$(impulseFolder)" "settings after the first installation"
expectNoBackup
settingsAfterFirst=$(md5sum < "$(vyrFolder)/VYR.settings")

# The user's plug-in stores presets in two factory files; a second installation keeps them.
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

# A third start shows the two rows that the settings file records, and a "remove" button for each.
e2e_start_program "$program"
agree
page=$(e2e_wait_window "VYR Setup") || exit 1
sleep 0.5
shot=$(e2e_screenshot "$page" third-start.png)
for row in 0 1 2; do
  read -r _ _ blue < <(e2e_pixel "$shot" $((E2E_CONTENT_X + removeButtonX)) $((E2E_CONTENT_Y + firstRowY + 40 * row)))
  # A grey "remove" button has far less blue than the page's 0x6e.
  expectEqual "$([ "$blue" -lt 90 ] && echo row || echo none)" "$([ $row -lt 2 ] && echo row || echo none)" "row $row shown"
done
e2e_click_content "$page" "${pageCancelButton[@]}"
e2e_expect_clean_exit

echo "PASS: installer"
