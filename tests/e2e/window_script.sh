#!/bin/sh
# Runs a game script in the real game window under Xvfb and checks that the
# script passed and that every screenshot it took shows a picture (screenshots
# named plain_* show a mostly flat panel on purpose and are only kept).
#   window_script.sh CLASHFIELD SCREENSHOT_CHECK SCRIPT WORK_DIR
# Exit 0 passed, 1 failed, 77 skipped (no xvfb-run).
set -u
game=$1
check=$2
script=$3
work=$4
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed (apt-get install xvfb)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
export CLASHFIELD_DATA_DIR="$work/data"
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
unset CLASHFIELD_HOST  # the player's default: the desktop host
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --memory-prefs --size 1280x720 --script "$script"
status=$?
if [ $status -ne 0 ]; then
  echo "FAIL: the script exited with status $status"
  exit 1
fi
for shot in "$work"/*.png; do
  [ -f "$shot" ] || continue
  case "$(basename "$shot")" in plain_*) continue ;; esac
  "$check" "$shot" 1280 720 || { echo "FAIL: $shot"; exit 1; }
done
exit 0
