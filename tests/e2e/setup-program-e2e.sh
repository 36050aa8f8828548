#!/usr/bin/env bash
# The setup program as a person uses it: agreement, page, settings, quitting.
# Usage: setup-program-e2e.sh <path of vyr-setup> <scenario>
# The run-script scenarios start the program as the README says, through scripts/run, which
# builds into the folder that VYR_BUILD_DIR names.
source "$(dirname "$0")/e2e-lib.sh"

program=$1
scenario=$2

# Places on the page (component coordinates).
pageCancelButton=(55 588)

settingsFile() { echo "$HOME/Music/Audio Music Apps/VYR Audio Tools/VYR.settings"; }

# Writes a settings file in the program's binary form: "PROP", the entry count, 0-terminated keys and values.
writeSettings() {
  local file
  file=$(settingsFile)
  mkdir -p "$(dirname "$file")"
  {
    printf 'PROP'
    printf "$(printf '\\%03o\\000\\000\\000' $(($# / 2)))"
    local text
    for text in "$@"; do printf '%s\0' "$text"; done
  } >"$file"
}

# The rows the page shows, read off a screenshot of the page window: for each row place,
# "-" when there is no row, else the ticked type ("AU" or "VST").
rowsShown() {
  local shot=$1 places=$2 i y out=""
  for ((i = 0; i < places; i++)); do
    y=$((E2E_CONTENT_Y + 120 + 40 * i))
    # A "remove" button is grey: its blue is far below the page's blue 0x6e.
    read -r _ _ blue < <(e2e_pixel "$shot" $((E2E_CONTENT_X + 24 + 552 + 10)) $((y + 10)))
    if [ "$blue" -gt 90 ]; then
      out+="- "
    elif [ "$(e2e_brightness "$shot" $((E2E_CONTENT_X + 24 + 1 + 6)) $((y + 9)) 12 12)" -gt \
           "$(e2e_brightness "$shot" $((E2E_CONTENT_X + 24 + 81 + 6)) $((y + 9)) 12 12)" ]; then
      out+="AU "
    else
      out+="VST "
    fi
  done
  echo "${out% }"
}

expectRows() {
  local shown
  shown=$(rowsShown "$1" "$2")
  [ "$shown" = "$3" ] || e2e_fail "rows shown: '$shown', expected '$3'"
}

# Starts the program and agrees; sets $page to the page window and $shot to its screenshot file.
showPage() {
  e2e_start_program "$program"
  e2e_agree agreement.png
  page=$(e2e_wait_window "VYR Setup") || exit 1
  sleep 0.5
  shot=$(e2e_screenshot "$page" "$1")
}

runScript=$(cd "$(dirname "$0")/../.." && pwd)/scripts/run

e2e_init
e2e_temp_home
case "$scenario" in no-display | run-script-no-display) ;; *) e2e_start_xvfb ;; esac

case "$scenario" in
  agreement-cancel | agreement-close-button)
    e2e_start_program "$program"
    eula=$(e2e_wait_window "$E2E_AGREEMENT_TITLE") || exit 1
    if [ "$scenario" = agreement-cancel ]; then
      e2e_click_content_until_gone "$eula" "${E2E_AGREEMENT_CANCEL_BUTTON[@]}" "$E2E_AGREEMENT_TITLE"
    else
      e2e_close_window "$eula" "$E2E_AGREEMENT_TITLE"
    fi
    e2e_expect_clean_exit
    [ ! -e "$(settingsFile)" ] || e2e_fail "declining wrote a settings file"
    ;;

  page-defaults)
    showPage page.png
    expectRows "$shot" 3 "AU VST -"
    e2e_close_window "$page" "VYR Setup"
    e2e_expect_clean_exit
    [ ! -e "$(settingsFile)" ] || e2e_fail "the page wrote a settings file without an installation"
    ;;

  restored-rows)
    writeSettings Number_Installed_Locations_N_ 3 \
                  Installed_Location_N_0 "$HOME/first" Installed_Type_N_0 MacVST32_N_ \
                  Installed_Location_N_1 "$HOME/second" Installed_Type_N_1 AU32_N_ \
                  Installed_Location_N_2 "$HOME/third" Installed_Type_N_2 MacVST32_N_
    before=$(md5sum <"$(settingsFile)")
    showPage restored.png
    expectRows "$shot" 4 "VST AU VST -"
    e2e_click_content_until_gone "$page" "${pageCancelButton[@]}" "VYR Setup"
    e2e_expect_clean_exit
    [ "$(md5sum <"$(settingsFile)")" = "$before" ] || e2e_fail "the settings file changed"
    ;;

  earlier-bundle)
    mkdir -p "$E2E_DIR/Library/Audio/Plug-Ins/Components/VYR2.component"
    e2e_start_program_with_private_library "$program"
    e2e_agree
    box=$(e2e_wait_window "Old VYR2 installations") || exit 1
    e2e_screenshot "$box" warning.png >/dev/null
    e2e_key "$box" Return
    e2e_expect_clean_exit
    ;;

  no-display | run-script-no-display)
    # A display name that no server answers: JUCE falls back to ":0" when DISPLAY is unset,
    # and another test's Xvfb may well be there.
    export DISPLAY=:65000
    [ "$scenario" = no-display ] || program=$runScript
    "$program" >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
    [ "$status" -ne 0 ] || e2e_fail "no display, yet exit status 0"
    [ "$status" -lt 128 ] || e2e_fail "ended by signal $((status - 128))"
    [ "$status" -eq 1 ] || e2e_fail "exit status $status, expected 1"
    grep -q "needs a graphical display" "$E2E_DIR/err" || e2e_fail "no plain message on stderr: $(cat "$E2E_DIR/err")"
    ;;

  run-script)
    # Installing and building take their time before the window shows.
    E2E_TIMEOUT=120
    e2e_start_program "$runScript"
    eula=$(e2e_wait_window "$E2E_AGREEMENT_TITLE") || exit 1
    e2e_screenshot "$eula" run-script-agreement.png >/dev/null
    e2e_click_content_until_gone "$eula" "${E2E_AGREEMENT_CANCEL_BUTTON[@]}" "$E2E_AGREEMENT_TITLE"
    e2e_expect_clean_exit
    ;;

  *)
    e2e_fail "unknown scenario '$scenario'"
    ;;
esac

echo "PASS: $scenario"
