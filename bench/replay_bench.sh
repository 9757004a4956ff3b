#!/bin/sh
# Mission 25 recorded and replayed headless: the size of its replay file and the
# replay's wall time against its game time.
#   bench/replay_bench.sh [BUILD_DIR]   (default build/release)
# Pin to two cores with `taskset -c 0,1` for the figures that matter.
set -eu
build=${1:-build/release}
sim="$build/app/sim/clashfield-sim"
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CLASHFIELD_DATA_DIR="$work/data"
script="$work/mission25.cfs"
"$src/bench/mission25_recording.sh" 1 > "$script"
"$sim" --content "$src/content" --memory-prefs --quiet --script "$script" > /dev/null || true
file=$(ls "$work"/data/replays/*.cfr | head -1)
size=$(wc -c < "$file")
actions=$(grep -cE '^(step|before) ' "$file")
steps=$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$file")
outcome=$(sed -n 's/^end [0-9]* \([a-z]*\) .*/\1/p' "$file")
start=$(date +%s.%N)
"$sim" --content "$src/content" --replay "$file" > "$work/replay.out" || true
end=$(date +%s.%N)
echo "mission 25 replay: $size bytes, $actions actions, $outcome after $steps steps"
echo "replayed: $(cat "$work/replay.out")"
awk -v s="$start" -v e="$end" -v n="$steps" 'BEGIN {
  wall = e - s; game = n / 60.0;
  printf "wall %.2f s for %.1f s of game time: ratio %.3f (%.0fx faster than real time)\n", wall, game, wall / game, game / wall }'
