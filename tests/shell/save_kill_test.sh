#!/usr/bin/env bash
# Kills a process that saves the settings in a loop at random moments, many times, and checks
# that Settings.ini is complete after every kill; then one more save must leave no temporary
# file of the killed saves behind. Runs with the unnamed temporary file (O_TMPFILE), again
# with the named one of file systems without it, and then in place, in a folder where the
# saving user may not make a file (as the user nobody when run as root). A kill between the
# in-place write and the cut leaves the complete new text with the old one's end behind it,
# whose keys come after the new ones and so count for nothing; the next save removes it.
set -euo pipefail
saver="$1"
runs="${2:-300}"
folder="$(mktemp -d /tmp/tavrin-kill-XXXXXX)"
trap 'chmod 755 "$folder"; rm -rf "$folder"' EXIT

# save ARGS...: the saver as the user of the mode.
save() {
  if [ "$mode" = inplace ] && [ "$(id -u)" = 0 ]; then
    exec setpriv --reuid=65534 --regid=65534 --clear-groups "$saver" "$@"
  fi
  exec "$saver" "$@"
}

# complete_text END: Settings.ini starts with a complete text; END '$' for nothing behind it.
complete_text() {
  LC_ALL=C grep -qzP '^\[General\]\r\nHideOnPick=0\r\nWebColorWithHash=1\r\nColorToClipboard=0\r\nSelectedColor=[0-9]+\r\nColorToClipboardFormat=2\r\nLanguageCode=(de)?\r\nBiDiCode=\r\nPickerSpotSize=1\r\n'"$1" "$folder/Settings.ini"
}

failed=0
for mode in unnamed named inplace; do
  chmod 755 "$folder"
  rm -f "$folder"/Settings.ini*
  if [ "$mode" = inplace ]; then
    # The file is there and the user's own, the folder is not the user's to write.
    "$saver" "$folder" once
    if [ "$(id -u)" = 0 ]; then chown 65534:65534 "$folder/Settings.ini"; else chmod 555 "$folder"; fi
  fi
  tails=0
  end='$'; [ "$mode" != inplace ] || end=''
  complete=0
  seen=0
  for i in $(seq 1 "$runs"); do
    ( save "$folder" "$mode" ) &
    pid=$!
    # Wait for a first complete save, then kill at a random moment within the next 20 ms.
    for _ in $(seq 1 200); do [ -e "$folder/Settings.ini" ] && break; sleep 0.005; done
    sleep "0.0$(printf '%02d' $((RANDOM % 20)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if complete_text "$end"; then
      complete=$((complete + 1))
      [ -z "$end" ] && ! complete_text '$' && tails=$((tails + 1))
    else
      echo "$mode run $i left a broken Settings.ini:"; od -c "$folder/Settings.ini" | head -20
    fi
    # A killed save leaves at most its own temporary file, which the next save removes.
    left=$(find "$folder" -name 'Settings.ini.*' | wc -l)
    seen=$((seen + left))
    [ "$left" -le 1 ] || { echo "$mode run $i: $left temporary files"; failed=1; }
  done
  ( save "$folder" "$mode" once )
  leftovers=$(find "$folder" -name 'Settings.ini.*' | wc -l)
  complete_text '$' || { echo "$mode: the next save left the old text's end"; failed=1; }
  echo "$mode: complete Settings.ini after $runs kills: $complete (of them with the old text's end behind: $tails); temporary files left by a kill: $seen, after the next save: $leftovers"
  [ "$complete" -eq "$runs" ] && [ "$leftovers" -eq 0 ] || failed=1
done
exit "$failed"
