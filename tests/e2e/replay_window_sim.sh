#!/bin/sh
# A short battle recorded in the real window under Xvfb (at a slow window's frame time and
# x4 speed), watched again there, then replayed by clashfield-sim: all three must end in the
# same state hash.
#   replay_window_sim.sh CLASHFIELD CLASHFIELD_SIM SCRIPT WORK_DIR
# Exit 0 passed, 1 failed, 77 skipped (no xvfb-run).
set -u
game=$1
sim=$2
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
export CLASHFIELD_HOST=none
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --memory-prefs --size 1280x720 --frame-time 0.05 \
  --script "$script" > window.log 2>&1
status=$?
if [ $status -ne 0 ]; then
  tail -20 window.log
  echo "FAIL: the window's script exited with status $status"
  exit 1
fi
recorded=$(grep -o 'replay: recorded, .*' window.log | head -1)
hash=$(echo "$recorded" | sed -n 's/.*state hash \([0-9a-f]\{16\}\).*/\1/p')
[ -n "$hash" ] || { echo "FAIL: the window recorded no battle"; exit 1; }
grep -q "replay: played back, .*state hash $hash (as recorded)" window.log ||
  { grep 'replay: played back' window.log; echo "FAIL: watching again in the window did not end as recorded"; exit 1; }
file=$(ls "$work"/data/replays/*.cfr 2>/dev/null | head -1)
[ -n "$file" ] || { echo "FAIL: no replay file in $work/data/replays"; exit 1; }
out=$("$sim" --replay "$file")
status=$?
echo "window: $recorded"
echo "sim:    $out"
if [ $status -ne 0 ] || ! echo "$out" | grep -q "state hash $hash, as recorded"; then
  echo "FAIL: clashfield-sim did not replay the window's battle to its hash"
  exit 1
fi
exit 0
