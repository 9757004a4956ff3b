#!/bin/sh
# The replay viewer's seek on a three-minute mission battle: mission 25 recorded with two
# minutes of placing (a player choosing) and its fight, then `--to STEP` (the seek's own
# road: the recording played undrawn to STEP) to a quarter, the middle and the end, each
# against `--to 1` (start-up and loading alone). The seek's figure is the difference.
#   bench/replay_seek_bench.sh [BUILD_DIR]   (default build/release)
# Pin to two cores with `taskset -c 0,1` for the figures that matter.
set -eu
build=${1:-build/release}
sim="$build/app/sim/clashfield-sim"
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export CLASHFIELD_DATA_DIR="$work/data"
script="$work/mission25.cfs"
"$src/bench/mission25_recording.sh" 160 > "$script"
"$sim" --content "$src/content" --memory-prefs --quiet --script "$script" > /dev/null || true
file=$(ls "$work"/data/replays/*.cfr | head -1)
steps=$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$file")
fight=$(sed -n 's/^\(step\|before\) \([0-9]*\) fight$/\2/p' "$file" | head -1)
echo "mission 25 recording: $steps steps ($(awk -v n="$steps" 'BEGIN { printf "%.0f", n / 60 }') s), the fight from step $fight"
seconds() {
  start=$(date +%s.%N)
  "$sim" --content "$src/content" --replay "$file" --to "$1" > /dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}
base=$(seconds 1)
for to in $((steps / 4)) $((steps / 2)) "$steps"; do
  t=$(seconds "$to")
  awk -v t="$t" -v b="$base" -v to="$to" 'BEGIN { printf "seek to step %d: %.2f s (%.2f s with start-up)\n", to, t - b, t }'
done
