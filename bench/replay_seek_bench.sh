#!/bin/sh
# The replay viewer's seek on a three-minute mission battle: mission 25 recorded with two
# minutes of placing (a player choosing) and its fight, then `--to STEP` (the seek's own
# road: the recording played undrawn to STEP, as a seek back plays it from the start) to a
# quarter, the middle and the end, each against `--to 1` (start-up and loading alone). The
# seek's figure is the difference, the median of RUNS runs (default 3).
#   bench/replay_seek_bench.sh [BUILD_DIR [OTHER_BUILD_DIR]]   (default build/release)
# With OTHER_BUILD_DIR the two builds' simulators take turns on the same recording (made by
# BUILD_DIR's), so a change is measured against what it changed, side by side.
# Pin to two cores with `taskset -c 0,1` for the figures that matter.
set -eu
build=${1:-build/release}
other=${2:-}
runs=${RUNS:-3}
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

# seconds SIM STEP: one run's wall time; the hash it prints goes to $work/hashes.
seconds() {
  start=$(date +%s.%N)
  "$1" --content "$src/content" --replay "$file" --to "$2" >> "$work/hashes"
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# measure STEP: the median seek time of each simulator, the runs taking turns.
measure() {
  : > "$work/a"
  : > "$work/b"
  i=0
  while [ $i -lt "$runs" ]; do
    seconds "$sim" "$1" >> "$work/a"
    [ -z "$other" ] || seconds "$other/app/sim/clashfield-sim" "$1" >> "$work/b"
    i=$((i + 1))
  done
  a=$(median < "$work/a")
  b=$( [ -z "$other" ] || median < "$work/b")
}

measure 1
baseA=$a
baseB=$b
for to in $((steps / 4)) $((steps / 2)) "$steps"; do
  measure "$to"
  line=$(awk -v t="$a" -v b="$baseA" -v to="$to" 'BEGIN { printf "seek to step %d: %.2f s (%.2f s with start-up)", to, t - b, t }')
  [ -z "$other" ] || line="$line; $(awk -v t="$b" -v b="$baseB" 'BEGIN { printf "other build %.2f s (%.2f s)", t - b, t }')"
  echo "$line"
done
# Every run reaching a step must give the same hash there, whichever build ran it, and the
# straight run's line at that step (the last step's hash is the outcome line's).
"$sim" --content "$src/content" --replay "$file" --hash-every $((steps / 4)) |
  sed -n "s/^replay: .* at step \([0-9]*\), state hash \([0-9a-f]*\).*/hash \1 \2/p; /^hash /p" >> "$work/hashes"
if [ "$(sort -u "$work/hashes" | awk '{ print $2 }' | uniq -d | head -1)" ]; then
  echo "the hashes at one step differ between runs:" >&2
  sort -u "$work/hashes" >&2
  exit 1
fi
