#!/usr/bin/env bash
# Kills a process that saves the settings in a loop at random moments, many times, and checks
# that Settings.ini is complete after every kill.
set -euo pipefail
saver="$1"
runs="${2:-300}"
folder="$(mktemp -d /tmp/tavrin-kill-XXXXXX)"
trap 'rm -rf "$folder"' EXIT

complete=0
for i in $(seq 1 "$runs"); do
  "$saver" "$folder" &
  pid=$!
  # Wait for a first complete save, then kill at a random moment within the next 20 ms.
  for _ in $(seq 1 200); do [ -e "$folder/Settings.ini" ] && break; sleep 0.005; done
  sleep "0.0$(printf '%02d' $((RANDOM % 20)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if LC_ALL=C grep -qzP '^\[General\]\r\nHideOnPick=0\r\nWebColorWithHash=1\r\nColorToClipboard=0\r\nSelectedColor=[0-9]+\r\nColorToClipboardFormat=2\r\nLanguageCode=\r\nBiDiCode=\r\nPickerSpotSize=1\r\n$' "$folder/Settings.ini"; then
    complete=$((complete + 1))
  else
    echo "run $i left a broken Settings.ini:"; od -c "$folder/Settings.ini" | head -5
  fi
done
leftovers=$(find "$folder" -name 'Settings.ini.*' | wc -l)
echo "complete Settings.ini after $runs kills: $complete (abandoned temporary files: $leftovers)"
[ "$complete" -eq "$runs" ]
