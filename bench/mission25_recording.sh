#!/bin/sh
# Writes the game script that records mission 25 the benchmarks replay: every troop
# unlocked, three rows of fifteen taps on the near half, FIGHT!, the battle to its end.
#   bench/mission25_recording.sh FRAMES_BETWEEN_TAPS > FILE.cfs
set -eu
pause=${1:-1}
echo "prefs.set missions 1"
echo "prefs.set currentMission 24"
i=0
while [ $i -lt 25 ]; do echo "prefs.set $i 1"; i=$((i + 1)); done
echo "scene Battle"
echo "frames 2"
echo "click PlayBtn"
echo "frames 1"
for row in "3 6" "12 10" "19 14"; do
  set -- $row
  echo "call GameManager.OnTroopsSpawn $1"
  x=-14
  while [ $x -le 14 ]; do
    echo "tap $x $2"
    echo "frames $pause"
    x=$((x + 2))
  done
done
echo "click FightBtn"
echo "seconds 240"
echo "scene 0"
echo "frames 1"
