#!/usr/bin/env bash
# Kills a process that saves the settings in a loop at random moments, many times, and checks
# that Settings.ini is complete after every kill; then one more save must leave no temporary
# file of the killed saves behind. Runs with the unnamed temporary file (O_TMPFILE) and again
# with the named one of file systems without it.
set -euo pipefail
saver="$1"
runs="${2:-300}"
folder="$(mktemp -d /tmp/tavrin-kill-XXXXXX)"
trap 'rm -rf "$folder"' EXIT

failed=0
for mode in unnamed named; do
  rm -f "$folder"/Settings.ini*
  complete=0
  seen=0
  for i in $(seq 1 "$runs"); do
    "$saver" "$folder" "$mode" &
    pid=$!
    # Wait for a first complete save, then kill at a random moment within the next 20 ms.
    for _ in $(seq 1 200); do [ -e "$folder/Settings.ini" ] && break; sleep 0.005; done
    sleep "0.0$(printf '%02d' $((RANDOM % 20)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if LC_ALL=C grep -qzP '^\[General\]\r\nHideOnPick=0\r\nWebColorWithHash=1\r\nColorToClipboard=0\r\nSelectedColor=[0-9]+\r\nColorToClipboardFormat=2\r\nLanguageCode=\r\nBiDiCode=\r\nPickerSpotSize=1\r\n$' "$folder/Settings.ini"; then
      complete=$((complete + 1))
    else
      echo "$mode run $i left a broken Settings.ini:"; od -c "$folder/Settings.ini" | head -5
    fi
    # A killed save leaves at most its own temporary file, which the next save removes.
    left=$(find "$folder" -name 'Settings.ini.*' | wc -l)
    seen=$((seen + left))
    [ "$left" -le 1 ] || { echo "$mode run $i: $left temporary files"; failed=1; }
  done
  "$saver" "$folder" "$mode" once
  leftovers=$(find "$folder" -name 'Settings.ini.*' | wc -l)
  echo "$mode: complete Settings.ini after $runs kills: $complete; temporary files left by a kill: $seen, after the next save: $leftovers"
  [ "$complete" -eq "$runs" ] && [ "$leftovers" -eq 0 ] || failed=1
done
exit "$failed"
