#!/bin/sh
# The real game in a real window under Xvfb: a player's click on the demo
# scene's button reaches the game (its log line lands in the log file), and a
# script run in the window takes a screenshot that shows the scene and the
# title labels.
#   window_demo.sh CLASHFIELD SCREENSHOT_CHECK WORK_DIR
# Exit 0 passed, 1 failed, 77 skipped (no xvfb-run or xdotool).
set -u
game=$1
check=$2
work=$3

for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (apt-get install xvfb xdotool)"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work"
export CLASHFIELD_DATA_DIR="$work/data"
export SDL_AUDIODRIVER=dummy
# The game must open a real X window on the Xvfb display, whatever the caller chose for headless runs.
export SDL_VIDEODRIVER=x11
log="$CLASHFIELD_DATA_DIR/logs/clashfield.log"
fail() { echo "FAIL: $*"; [ -f "$log" ] && { echo "--- $log"; cat "$log"; }; exit 1; }

# Positions in window pixels from the top-left, from content/scenes/Demo.json
# laid out at 1280x720 (scale 1): the button sits at the top of the control
# panel in the top-right corner; the three title labels fill the title panel
# in the top-left corner.
button_x=1096
button_y=78

cat > "$work/click.sh" <<INNER
"$game" --scene Demo --frames 1800 &
pid=\$!
wid=
for i in \$(seq 1 150); do
  wid=\$(xdotool search --name '^Clashfield\$' 2>/dev/null | head -n 1)
  [ -n "\$wid" ] && break
  sleep 0.1
done
[ -n "\$wid" ] || { echo "no game window appeared"; kill \$pid; exit 1; }
# The window opens before the models are built and the scene is in (longer in a
# debug build), and a click before that is lost, as a player's would be: click
# again every half second until the game logs it.
found=1
for i in \$(seq 1 30); do
  sleep 0.5
  xdotool mousemove --window "\$wid" $button_x $button_y click 1
  for j in 1 2 3 4 5; do
    if grep -q "demo button clicked" "$log" 2>/dev/null; then found=0; break; fi
    sleep 0.1
  done
  [ \$found -eq 0 ] && break
done
# SDL turns SIGTERM into a quit request: the game closes as if the window were closed.
kill -TERM \$pid
wait \$pid
rc=\$?
[ \$found -eq 0 ] || { echo "the click did not reach the button"; exit 1; }
[ \$rc -eq 0 ] || { echo "the game exited with status \$rc"; exit 1; }
INNER

xvfb-run -a -s "-screen 0 1280x720x24" sh "$work/click.sh" || fail "clicking the demo button"
grep -q "demo button clicked" "$log" || fail "no 'demo button clicked' in $log"
echo "ok   click logged: $(grep -c 'demo button clicked' "$log") line(s) 'demo button clicked'"

cat > "$work/shot.cfs" <<EOS
scene Demo
frames 30
screenshot "$work/demo.png"
expect.log "Wrote screenshot $work/demo.png (1280x720)"
EOS
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --memory-prefs --script "$work/shot.cfs" >"$work/shot.out" 2>&1 ||
  { cat "$work/shot.out"; fail "the screenshot script"; }

"$check" "$work/demo.png" 1280 720 \
  "Clashfield:36,40,356,66" "Поле битвы:114,110,200,44" "战场:154,156,120,48" || fail "the screenshot"
