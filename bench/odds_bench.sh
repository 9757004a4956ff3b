#!/bin/sh
# clashfield-sim --odds --trials 32 for the battles the odds figures are quoted for, timed:
# mission 1 with 8 troops, mission 25 with 42 swordsmen, a sandbox mass battle of 300 units.
#   bench/odds_bench.sh [BUILD_DIR]   (default build/release)
# Pin to two cores with `taskset -c 0,1` for the figures that matter (--jobs follows the cores).
set -eu
build=${1:-build/release}
sim="$build/app/sim/clashfield-sim"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CLASHFIELD_DATA_DIR="$work/data"
echo '[{"troop":8,"x":-3,"z":8},{"troop":8,"x":-1,"z":8},{"troop":8,"x":1,"z":8},{"troop":8,"x":3,"z":8},
{"troop":12,"x":-2,"z":12},{"troop":12,"x":0,"z":12},{"troop":12,"x":2,"z":12},{"troop":13,"x":0,"z":15}]' >"$work/m1.json"
{
  printf '['
  sep=''
  for z in 6 8 10; do
    x=-13
    while [ $x -le 13 ]; do printf '%s{"troop":8,"x":%d,"z":%d}' "$sep" $x $z; sep=','; x=$((x + 2)); done
  done
  printf ']\n'
} >"$work/m25.json"
echo '[]' >"$work/none.json"
run() {
  name=$1
  shift
  start=$(date +%s.%N)
  out=$("$sim" --odds --trials 32 "$@")
  end=$(date +%s.%N)
  printf '%-26s %6.2f s  %s\n' "$name" "$(echo "$end - $start" | bc)" "$out"
}
run "mission 1, 8 troops" --mission 1 --army "$work/m1.json"
run "mission 25, 42 swordsmen" --mission 25 --army "$work/m25.json"
run "sandbox, 300 units" --sandbox --mass 150 --army "$work/none.json"
