#!/usr/bin/env bash
# The caption over a real slide show on a Linux rig: LibreOffice Impress shows
# a presentation full-screen (F5) under openbox, on two screens (the show on
# the second, its presenter console on the first) and on one. After each click
# on the show or the console, the caption's text must be on screen above it,
# horizontal and vertical, started either way or switched, and the caption's X
# window must stay unmanaged (a window manager stacks a focused full-screen
# show above any window it manages) and ask the window manager nothing.
#   slide-show.sh WINE_RUN STATE_DIR VELMARO_EXE OUT_DIR
set -u
WINE_RUN="$1"; STATE="$2"; EXE="$3"; OUT="$4"
mkdir -p "$STATE" "$OUT"
STATE=$(cd "$STATE" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/real-program.sh"
source "$(dirname "${BASH_SOURCE[0]}")/rig-screens.sh"

IMPRESS_RUNNING=""
stop_impress() {
  [ -n "$IMPRESS_RUNNING" ] || return 0
  pkill -9 -f "UserInstallation=file://$STATE/impress-" 2>/dev/null
  IMPRESS_RUNNING=""
  for _ in $(seq 1 25); do pgrep -f "UserInstallation=file://$STATE/impress-" >/dev/null || break; sleep 0.2; done
}
stop_program() {
  [ -n "${PROGRAM_PID:-}" ] || return 0
  kill "$PROGRAM_PID" 2>/dev/null; wait "$PROGRAM_PID" 2>/dev/null
  for _ in $(seq 1 50); do [ -z "$(caption_window)" ] && break; sleep 0.2; done
  PROGRAM_PID=""
}
cleanup() { stop_program; stop_impress; "$WINE_RUN" --state "$STATE" --cleanup >/dev/null 2>&1; rig_cleanup; }
trap cleanup EXIT

start_two_screens
start_openbox
start_compositor
"$WINE_RUN" --state "$STATE" --setup || fail "no Wine session on the rig's screens"
. "$STATE/session"

# Six black slides, so that whatever is lit on the show is the caption; a
# profile of its own that shows no tip at the start.
python3 - "$STATE/show.fodp" <<'PY'
import sys
pages = "".join('<draw:page draw:name="s%d" draw:style-name="dp1" draw:master-page-name="Default"/>' % i for i in range(1, 7))
open(sys.argv[1], "w").write('''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.presentation">
 <office:automatic-styles>
  <style:page-layout style:name="PM1"><style:page-layout-properties fo:page-width="28cm" fo:page-height="15.75cm"/></style:page-layout>
  <style:style style:name="dp1" style:family="drawing-page">
   <style:drawing-page-properties presentation:background-visible="true" draw:fill="solid" draw:fill-color="#000000"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles><style:master-page style:name="Default" style:page-layout-name="PM1" draw:style-name="dp1"/></office:master-styles>
 <office:body><office:presentation>%s</office:presentation></office:body>
</office:document>
''' % pages)
PY
mkdir -p "$STATE/impress-settings"
cat > "$STATE/impress-settings/registrymodifications.xcu" <<'EOF2'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupInstCompleted" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
EOF2

# Opens the presentation and starts its show with F5; SHOW is the show's
# window ("Presenting: …"; the presenter console keeps the editor's title),
# once it covers the screen given as X Y WIDTH HEIGHT. Each Impress started
# has a profile and a copy of the file of its own: one killed before leaves
# locks that the next would ask about.
IMPRESS_RUNS=0
start_show() {
  local expected="$1" editor="" w profile
  if [ -z "$IMPRESS_RUNNING" ]; then
    IMPRESS_RUNS=$((IMPRESS_RUNS + 1))
    profile="$STATE/impress-$IMPRESS_RUNS"
    rm -rf "$profile"; mkdir -p "$profile/user"
    cp "$STATE/impress-settings/registrymodifications.xcu" "$profile/user/"
    cp "$STATE/show.fodp" "$profile/show.fodp"
    # Outside this shell's jobs: it is ended by its profile's name.
    (soffice --norestore --nologo "-env:UserInstallation=file://$profile" --impress "$profile/show.fodp" \
      >/dev/null 2>&1 </dev/null &)
    IMPRESS_RUNNING=1
  fi
  for _ in $(seq 1 150); do
    editor=$(xdotool search --onlyvisible --name '^show\.fodp - LibreOffice Impress$' 2>/dev/null | head -n 1)
    [ -n "$editor" ] && break; sleep 0.2
  done
  [ -n "$editor" ] || fail "LibreOffice Impress did not open the presentation"
  # A window just opened may not take keys yet: F5 is pressed again until the show is there.
  SHOW=""
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$editor" >/dev/null 2>&1; sleep 0.5
    xdotool key F5
    for _ in $(seq 1 50); do
      for w in $(xdotool search --onlyvisible --name '^Presenting: ' 2>/dev/null); do
        [ "$(geometry "$w")" = "$expected" ] && { SHOW=$w; break 3; }
      done
      sleep 0.2
    done
  done
  if [ -z "$SHOW" ]; then
    import -window root "$OUT/no-show.png"
    echo "  active: $(xdotool getactivewindow getwindowname 2>/dev/null)" >&2
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do echo "  $(xdotool getwindowname "$w"): $(geometry "$w")"; done >&2
  fi
  [ -n "$SHOW" ] || fail "the show did not cover the screen $expected"
  sleep 1
}

# Esc on the show ends it; the presentation stays open for the next one.
end_show() {
  xdotool windowactivate --sync "$SHOW" >/dev/null 2>&1; sleep 0.3
  xdotool key Escape
  for _ in $(seq 1 50); do xdotool search --onlyvisible --name '^Presenting: ' >/dev/null 2>&1 || break; sleep 0.2; done
  sleep 1
}

# Requests the window manager was sent about the caption's window, over 3 s.
state_requests() {
  local id
  id=$(printf '0x%x' "$1")
  timeout 3 xev -root -event substructure 2>/dev/null | grep '_NET_WM_STATE' | grep -c "window $id," || true
}

# check_above NAME X Y REGION: a click at X Y (the show or its console, right
# of the panel and clear of the caption's text), then
# the caption's red text must be in REGION of the screen, its window unmanaged.
check_above() {
  local name="$1" x="$2" y="$3" region="$4" shot="$OUT/$1.png" caption count
  xdotool mousemove "$x" "$y" click 1
  sleep 1.5
  # The click must have reached the show or its console, not the panel.
  [ "$(xdotool getactivewindow 2>/dev/null)" != "$WINDOW" ] || fail "$name: the click at $x,$y reached the panel"
  import -window root "$shot" || fail "$name: screenshot failed"
  caption=$(caption_window)
  [ -n "$caption" ] || fail "$name: no caption window"
  caption_unmanaged "$caption" || fail "$name: the caption's window is managed by the window manager"
  count=$(red "$shot" "$region")
  [ "$count" -gt 3000 ] || fail "$name: the caption's text is not above the show ($count red pixels in $region, $shot)"
  echo "$name: the caption is above the show ($count red pixels)"
}

# The panel takes the keyboard; the program's keys then reach it.
panel_keys() {
  xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1; sleep 0.5
  xdotool key --delay 150 "$@"; sleep 2
}

# The caption plays (a program may have been left paused).
ensure_playing() {
  local caption
  caption=$(caption_window)
  xwininfo -id "$caption" | grep -q 'IsViewable' || panel_keys ctrl+alt+p
}

SCREEN1=1920x1080+0+0
SCREEN2=1280x720+1920+0
RUN_DIR=$(new_run_folder slide-show)
{
  printf '\xef\xbb\xbf# name,amount\n'
  for i in $(seq 1 12); do printf '\xe6\x8d\x90\xe8\xb5\xa0\xe4\xba\xba%s,%s00\xe5\x85\x83\n' "$i" "$i"; done
} > "$RUN_DIR/donations.txt"
chmod -R a+rwX "$RUN_DIR"

# One screen: the show covers it; the caption starts horizontal, is switched
# vertical (its default then fills the work area), and starts vertical.
show_one_screen
start_program "$RUN_DIR"
ensure_playing
start_show "0 0 1920 1080"
check_above one-screen-horizontal 1750 300 "$SCREEN1"
panel_keys ctrl+alt+v
check_above one-screen-switched-vertical 1750 300 "$SCREEN1"
stop_program
start_program "$RUN_DIR"
ensure_playing
check_above one-screen-started-vertical 1750 300 "$SCREEN1"
panel_keys ctrl+alt+h
check_above one-screen-switched-horizontal 1750 300 "$SCREEN1"
stop_program
# Impress reads the screens when it starts.
stop_impress

# Two screens: the show on the second, the presenter console on the first.
show_two_screens
start_program "$RUN_DIR"
ensure_playing
start_show "1920 0 1280 720"
check_above two-screens-horizontal-after-console-click 1750 300 "$SCREEN1"
# The caption to the second screen from the drop-down (Alt+1, Down), then vertical.
panel_keys alt+1 Down Escape ctrl+alt+v
check_above two-screens-vertical-after-show-click 2560 360 "$SCREEN2"
check_above two-screens-vertical-after-console-click 1750 300 "$SCREEN2"
requests=$(state_requests "$(caption_window)")
[ "$requests" = 0 ] || fail "the playing caption sent the window manager $requests state requests in 3 s"
echo "the playing caption asks the window manager nothing"
# Started vertical on the second screen.
stop_program
start_program "$RUN_DIR"
ensure_playing
check_above two-screens-started-vertical 2560 360 "$SCREEN2"
rm -rf "$RUN_DIR"
echo "the caption stays above a full-screen LibreOffice Impress show on one screen and on two"
