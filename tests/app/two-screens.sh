#!/usr/bin/env bash
# The caption on two real screens under a window manager. Xorg's dummy driver
# gives Wine two monitors (1920 × 1080 primary, 1280 × 720 right of it) and
# openbox manages the windows, as on a Linux rig at an event:
#  - the in-process suite lists both screens in the panel, moves the caption
#    onto the second one in both directions and checks its scaled speed;
#  - the real program, moved to the second screen with the keyboard, shows all
#    of its caption text inside that screen (screenshots), in both directions;
#  - a vertical caption stays visible above another X program's full-screen
#    window on that screen after a click on that window.
#   two-screens.sh WINE_RUN STATE_DIR VELMARO_EXE SCREENS_TESTS_EXE OUT_DIR
set -u
WINE_RUN="$1"; STATE="$2"; EXE="$3"; TESTS="$4"; OUT="$5"
mkdir -p "$STATE" "$OUT"
STATE=$(cd "$STATE" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/real-program.sh"
source "$(dirname "${BASH_SOURCE[0]}")/rig-screens.sh"

XTERM_PID=""
cleanup() {
  [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null
  [ -n "$XTERM_PID" ] && kill "$XTERM_PID" 2>/dev/null
  "$WINE_RUN" --state "$STATE" --cleanup >/dev/null 2>&1
  rig_cleanup
}
trap cleanup EXIT

start_two_screens
# The window manager's own rules put the other program's window full-screen
# on the second screen (it would otherwise place new windows on the primary).
cat > "$STATE/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy><monitor>Primary</monitor></placement>
  <applications>
    <application class="XTerm">
      <position force="yes"><x>0</x><y>0</y><monitor>2</monitor></position>
      <fullscreen>yes</fullscreen>
      <focus>yes</focus>
    </application>
  </applications>
</openbox_config>
EOF
start_openbox "$STATE/openbox.xml"

# The in-process suite, on these screens.
"$WINE_RUN" --state "$STATE" --setup || fail "no Wine session on the two screens"
. "$STATE/session"
"$WINE_RUN" --state "$STATE" "$TESTS" --gtest_color=no || fail "the two-screen suite failed"

RUN_DIR=$(new_run_folder two-screens)
{
  printf '\xef\xbb\xbf# name,amount\n'
  for i in $(seq 1 12); do printf '\xe6\x8d\x90\xe8\xb5\xa0\xe4\xba\xba%s,%s00\xe5\x85\x83\n' "$i" "$i"; done
} > "$RUN_DIR/donations.txt"
chmod -R a+rwX "$RUN_DIR"
start_program "$RUN_DIR"
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || fail "the panel cannot be activated"
sleep 0.5
# The second screen from the drop-down, with the keyboard: Alt+1 focuses it, Down picks the next.
xdotool key --delay 100 alt+1; sleep 0.5
xdotool key --delay 100 Down; sleep 1
xdotool key --delay 100 Escape; sleep 0.3
xdotool key --delay 100 ctrl+alt+p; sleep 2.5

# All of the caption's text on the second screen: lit there, nothing lit on
# the first screen outside the panel, and the caption window inside the screen.
check_on_second_screen() {
  local shot="$OUT/second-screen-$1.png" caption
  import -window root "$shot" || fail "screenshot failed"
  [ "$(lit "$shot" 1280x720+1920+0)" -gt 300 ] || fail "$1: no caption text on the second screen ($shot)"
  read -r X Y WIDTH HEIGHT < <(geometry "$WINDOW")
  # The first screen without the panel window (and its frame), below Wine's
  # tray window at the top left.
  local left=$((X - 10)) right=$((X + WIDTH + 10))
  [ "$left" -gt 0 ] && [ "$(lit "$shot" "${left}x1000+0+80")" -gt 0 ] && fail "$1: caption text left of the panel ($shot)"
  [ "$right" -lt 1920 ] && [ "$(lit "$shot" "$((1920 - right))x1000+$right+80")" -gt 0 ] \
    && fail "$1: caption text on the first screen ($shot)"
  caption=$(xdotool search --name '^Velmaro$' | head -n 1)
  [ -n "$caption" ] || fail "$1: no caption window"
  read -r X Y WIDTH HEIGHT < <(geometry "$caption")
  [ "$X" -ge 1920 ] && [ $((X + WIDTH)) -le 3200 ] && [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 720 ] \
    || fail "$1: the caption window ${WIDTH}x${HEIGHT}+$X+$Y is not inside the second screen"
  echo "$1: the caption is on the second screen (${WIDTH}x${HEIGHT}+$X+$Y)"
}
check_on_second_screen horizontal
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
xdotool key --delay 100 ctrl+alt+v; sleep 3
check_on_second_screen vertical

# The vertical caption over the whole second screen, typed on the position
# page (Alt+Y, Alt+H) and applied with Ctrl+S: exactly the size of a monitor.
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
xdotool key --delay 100 alt+y; sleep 0.3; xdotool type --delay 60 "0"; sleep 0.3
xdotool key --delay 100 alt+h; sleep 0.3; xdotool type --delay 60 "720"; sleep 0.3
xdotool key --delay 100 ctrl+s; sleep 2
caption=$(xdotool search --name '^Velmaro$' | head -n 1)
settings=$(iconv -f UTF-16LE -t UTF-8 "$RUN_DIR/settings.ini" | tr -d '\r')
grep -q '^height=720$' <<<"$settings" && grep -q '^y=0$' <<<"$settings" \
  || fail "the vertical caption was not set to the whole second screen"

# Another X program full-screen on the second screen, black on black, then
# clicked where the caption shows no text: the caption stays above it.
xterm -bg black -fg black >/dev/null 2>&1 </dev/null &
XTERM_PID=$!
terminal=$(poll_window 50 --pid "$XTERM_PID")
[ -n "$terminal" ] || fail "xterm did not appear"
# Full-screen on the second screen once the window manager has placed it.
for _ in $(seq 1 50); do [ "$(geometry "$terminal")" = "1920 0 1280 720" ] && break; sleep 0.2; done
[ "$(geometry "$terminal")" = "1920 0 1280 720" ] || fail "xterm is not full-screen on the second screen: $(geometry "$terminal")"
# The click must be what gives it the focus: the panel takes the focus first.
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
[ "$(xdotool getactivewindow 2>/dev/null)" != "$terminal" ] || fail "the panel cannot take the focus from xterm"
# A busy machine may take a moment to hand the focus over; the click is tried again then.
clicked=0
for _ in 1 2 3; do
  xdotool mousemove 3150 650 click 1
  for _ in $(seq 1 25); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$terminal" ] && { clicked=1; break 2; }
    sleep 0.2
  done
done
[ "$clicked" = 1 ] || fail "the click did not reach the full-screen window"
sleep 1
import -window root "$OUT/above-full-screen.png" || fail "screenshot failed"
[ "$(lit "$OUT/above-full-screen.png" 1280x720+1920+0)" -gt 300 ] \
  || fail "the caption went under the full-screen window after a click ($OUT/above-full-screen.png)"
echo "the vertical caption stays above another program's full-screen window after a click on it"
rm -rf "$RUN_DIR"
