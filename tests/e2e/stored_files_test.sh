#!/usr/bin/env bash
# The real program against stored files that are odd or hostile: each case lays out its fixture
# in a fresh program folder (FIFOs and /dev/zero links made here), then the program must show
# its window, close when asked, and leave the settings as the case expects: a file it refuses
# is left exactly as it was, and its save says so in an error box; any other keeps the stored
# colour 33023, and Storage.ini as a text editor writes it chooses its folder.
set -euo pipefail
. "$(dirname "$0")/support/program_folder.sh"

folder=""
work="$(mktemp -d /tmp/tavrin-stored-XXXXXX)"
trap 'stop_tavrin; rm -rf "$work" ${folder:+"$folder"}' EXIT
stored=$'[General]\r\nSelectedColor=33023\r\nLanguageCode=zz\r\n'

# settings_file: where the case's Settings.ini is.
settings_file() { echo "${SETTINGS_FILE:-$folder/Settings.ini}"; }
keeps_colour() {
  grep -q $'^SelectedColor=33023\r$' "$(settings_file)" || fail "$case: stored colour lost: $(head -c 300 "$(settings_file)" | od -c | head -5)"
}
# unchanged PATH: the path is what describe gave before the run.
describe() { if [ -L "$1" ]; then echo "link $(readlink "$1")"; elif [ -p "$1" ]; then echo fifo; else ls -ld "$1" | cut -c1-10; md5sum < "$1"; fi; }
unchanged() { [ "$(describe "$1")" = "${before[$1]}" ] || fail "$case: $1 changed: $(describe "$1")"; }

header() {  # header NAME [COUNTRY]: a translation file header
  printf 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n"X-Language-Name: %s\\n"\n"X-Country: %s\\n"\n' "$1" "${2:-}"
}

# open_language_menu: opens the Language menu of the main window; no item is active yet.
open_language_menu() {
  xdotool mousemove --window "$TAVRIN_WINDOW" 75 10
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

# Each case: setup_NAME lays out the fixture, act_NAME (where there is one) uses the running
# program, check_NAME looks at what the run left.
setup_settings_fifo() { mkfifo "$folder/Settings.ini"; }
check_settings_fifo() { [ -p "$folder/Settings.ini" ] || fail "$case: Settings.ini is no FIFO any more"; }
setup_settings_zero() { ln -s /dev/zero "$folder/Settings.ini"; }
check_settings_zero() { [ "$(readlink "$folder/Settings.ini")" = /dev/zero ] && [ -c /dev/zero ] || fail "$case: the link or /dev/zero changed"; }
setup_storage_fifo() { mkfifo "$folder/Storage.ini"; printf '%s' "$stored" > "$folder/Settings.ini"; }
check_storage_fifo() { keeps_colour; }
setup_storage_zero() { ln -s /dev/zero "$folder/Storage.ini"; printf '%s' "$stored" > "$folder/Settings.ini"; }
check_storage_zero() { keeps_colour; }
setup_storage_nul() {  # read and saved in the program folder: LF line ends come back as CR LF
  mkdir -p "$work/nul"; printf '[General]\r\nSelectedColor=255\r\n' > "$work/nul/target.ini"
  printf '%s/nul/target.ini\0junk' "$work" > "$folder/Storage.ini"; printf '[General]\nSelectedColor=33023\n' > "$folder/Settings.ini"
  before["$work/nul/target.ini"]="$(describe "$work/nul/target.ini")"
}
check_storage_nul() { keeps_colour; unchanged "$work/nul/target.ini"; }
setup_po_fifo() {
  printf '%s' "$stored" > "$folder/Settings.ini"
  mkfifo "$folder/Languages/Tavrin.zz.po" "$folder/Languages/LCLStrConsts/lclstrconsts.zz.po"
}
check_po_fifo() { keeps_colour; }
setup_po_zero() {
  printf '%s' "$stored" > "$folder/Settings.ini"
  ln -s /dev/zero "$folder/Languages/Tavrin.zz.po"; ln -s /dev/zero "$folder/Languages/LCLStrConsts/lclstrconsts.zz.po"
}
check_po_zero() { keeps_colour; }
setup_flag_fifo() { printf '%s' "$stored" > "$folder/Settings.ini"; rm "$folder/Languages/Flags/de.png"; mkfifo "$folder/Languages/Flags/de.png"; }
check_flag_fifo() { keeps_colour; }
setup_flag_zero() { printf '%s' "$stored" > "$folder/Settings.ini"; ln -sf /dev/zero "$folder/Languages/Flags/de.png"; }
check_flag_zero() { keeps_colour; }
user_documents() {  # the settings in the documents folder of a home of the case's own
  printf '#USER#' > "$folder/Storage.ini"
  export HOME="$work/home"; unset XDG_CONFIG_HOME
  mkdir -p "$HOME/.config" "$HOME/Documents/qelvo/Tavrin"
  SETTINGS_FILE="$HOME/Documents/qelvo/Tavrin/Settings.ini"
  printf '%s' "$stored" > "$SETTINGS_FILE"
}
setup_userdirs_fifo() { user_documents; mkfifo "$HOME/.config/user-dirs.dirs"; }
check_userdirs_fifo() { keeps_colour; }
setup_userdirs_zero() { user_documents; ln -s /dev/zero "$HOME/.config/user-dirs.dirs"; }
check_userdirs_zero() { keeps_colour; }
setup_byte_order_mark() { printf '\xEF\xBB\xBF%s' "$stored" > "$folder/Settings.ini"; }
check_byte_order_mark() { keeps_colour; }
setup_blanks() { printf '%sBiDiCode=  x y  \r\n' "$stored" > "$folder/Settings.ini"; }
check_blanks() { keeps_colour; grep -q $'^BiDiCode=  x y  \r$' "$folder/Settings.ini" || fail "$case: BiDiCode changed"; }
setup_many_keys() {  # 160,000 unknown keys, 2.3 MB
  { printf '%s' "$stored"; seq -f 'Unknown%g=1' 1 160000 | sed 's/$/\r/'; } > "$folder/Settings.ini"
}
check_many_keys() { keeps_colour; }
setup_line_break_code() {  # named to come first in the menu, where the first language is chosen
  printf '%s' "$stored" > "$folder/Settings.ini"
  header "AAA Junk" > "$folder/Languages/"$'Tavrin.x\r\nPickerSpotSize=9\r\n[Junk].po'
}
act_line_break_code() {
  open_language_menu
  xdotool key Down Down Down Return
  wait_window Information >/dev/null
  xdotool key Return
  sleep 0.2
}
check_line_break_code() {
  keeps_colour
  ! grep -q -e Junk -e PickerSpotSize=9 "$folder/Settings.ini" || fail "$case: the code's lines were written: $(cat -A "$folder/Settings.ini")"
}
setup_long_language_name() {  # an X-Language-Name of 8 million characters
  printf '%s' "$stored" > "$folder/Settings.ini"
  { header "Long$(head -c 8000000 /dev/zero | tr '\0' 'x')" DE; } > "$folder/Languages/Tavrin.ll.po"
}
act_long_language_name() { open_language_menu; xdotool key Escape; sleep 0.2; }
check_long_language_name() { keeps_colour; }
setup_linked_settings() {
  mkdir -p "$work/elsewhere"; printf '%s' "$stored" > "$work/elsewhere/real.ini"
  ln -s "$work/elsewhere/real.ini" "$folder/Settings.ini"; chmod 600 "$work/elsewhere/real.ini"
  SETTINGS_FILE="$work/elsewhere/real.ini"
}
check_linked_settings() {
  keeps_colour
  [ "$(readlink "$folder/Settings.ini")" = "$work/elsewhere/real.ini" ] || fail "$case: the link was replaced"
  [ "$(stat -c %a "$work/elsewhere/real.ini")" = 600 ] || fail "$case: mode $(stat -c %a "$work/elsewhere/real.ini")"
  [ "$(ls "$work/elsewhere")" = real.ini ] || fail "$case: left in the target's folder: $(ls "$work/elsewhere")"
}

setup_settings_oversize() { { printf '%s' "$stored"; head -c 4194304 /dev/zero | tr '\0' ';'; } > "$folder/Settings.ini"; }
check_settings_oversize() { :; }
setup_storage_editor() {  # a byte-order mark and a line break, as a text editor saves "#USER#"
  user_documents; printf '\xEF\xBB\xBF#USER#\r\n' > "$folder/Storage.ini"
}
check_storage_editor() {
  keeps_colour
  [ "$(ls "$folder" | grep -c $'\xEF\xBB\xBF')" = 0 ] && [ ! -e "$folder/Settings.ini" ] || fail "$case: saved in the program folder"
}

# The cases whose save must fail: the program says so in an error box when its window closes.
declare -A save_fails=([settings_fifo]=1 [settings_zero]=1 [settings_oversize]=1)
# close_after_failed_save: closes the main window, then expects the error box and closes it.
close_after_failed_save() {
  wmctrl -i -c "$TAVRIN_WINDOW"
  local box; box="$(wait_window Error)"
  activate_window "$box"
  xdotool key Return
  for _ in $(seq 1 100); do kill -0 "$TAVRIN_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$TAVRIN_PID" 2>/dev/null && fail "$case: Tavrin did not exit after the error box"
  wait "$TAVRIN_PID" || fail "$case: Tavrin exited with status $?"
}

cases=(settings_fifo settings_zero settings_oversize storage_editor storage_fifo storage_zero storage_nul po_fifo po_zero flag_fifo
       flag_zero userdirs_fifo userdirs_zero byte_order_mark blanks many_keys line_break_code
       long_language_name linked_settings)
home="$HOME"
for case in "${cases[@]}"; do
  folder="$(new_program_folder)"
  declare -A before=()
  SETTINGS_FILE=""
  export HOME="$home"
  "setup_$case"
  [ ! -e "$folder/Settings.ini" ] && [ ! -L "$folder/Settings.ini" ] || before["$folder/Settings.ini"]="$(describe "$folder/Settings.ini")"
  # The language of the stored settings is asked for on the command line too, for the cases
  # whose Settings.ini is refused.
  start_tavrin "$folder" --lang zz
  ! declare -F "act_$case" >/dev/null || "act_$case"
  if [ -n "${save_fails[$case]:-}" ]; then close_after_failed_save; else close_tavrin; fi
  "check_$case"
  case "$case" in settings_*) unchanged "$folder/Settings.ini" ;; esac
  rm -rf "$folder" "$work"/*
  echo "ok: $case"
done
echo "stored files end-to-end test passed"
