# Sourced by the scripts that run the real program on a Linux rig's screens:
# Xorg's dummy driver with two monitors (1920 × 1080 primary, 1280 × 720
# right of it) and openbox managing the windows. They set STATE first and
# call rig_cleanup from their exit trap.

XORG_PID=""; OPENBOX_PID=""; COMPOSITOR_PID=""

rig_cleanup() {
  [ -n "$COMPOSITOR_PID" ] && kill "$COMPOSITOR_PID" 2>/dev/null
  [ -n "$OPENBOX_PID" ] && kill "$OPENBOX_PID" 2>/dev/null
  if [ -n "$XORG_PID" ]; then
    kill "$XORG_PID" 2>/dev/null
    for _ in $(seq 1 25); do kill -0 "$XORG_PID" 2>/dev/null || break; sleep 0.2; done
  fi
}

# start_two_screens: a free display number, Xorg with the dummy driver on
# it, both outputs arranged; DISPLAY names it.
start_two_screens() {
  local n=71
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  cat > "$STATE/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125
  Modeline "1280x720" 74.25 1280 1390 1430 1650 720 725 730 750
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3200 1080
    Modes "1920x1080"
  EndSubSection
EndSection
CONF
  Xorg ":$n" -config "$STATE/xorg.conf" -noreset -nolisten tcp -ac -novtswitch -sharevts \
    -logfile "$STATE/xorg.log" >/dev/null 2>&1 </dev/null &
  XORG_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do xrandr >/dev/null 2>&1 && break; sleep 0.2; done
  xrandr --addmode DUMMY1 1280x720 || fail "the dummy driver has no second output"
  show_two_screens
}

# The second output on, right of the first, or off.
show_two_screens() {
  xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --primary --output DUMMY1 --mode 1280x720 --right-of DUMMY0 \
    || fail "cannot arrange the two screens"
  for _ in $(seq 1 25); do [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] && break; sleep 0.2; done
  sleep 1
}
show_one_screen() {
  xrandr --output DUMMY1 --off || fail "cannot turn the second screen off"
  for _ in $(seq 1 25); do [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 1" ] && break; sleep 0.2; done
  sleep 1
}

# start_openbox [CONFIG_FILE]
start_openbox() {
  openbox --sm-disable ${1:+--config-file "$1"} >/dev/null 2>&1 </dev/null &
  OPENBOX_PID=$!
  sleep 1
}

# A compositor, as a Linux rig at an event should run: without one the X
# server remakes a shape from the caption's alpha at every frame.
start_compositor() {
  xcompmgr >/dev/null 2>&1 </dev/null &
  COMPOSITOR_PID=$!
  sleep 0.5
}

# A window's X Y WIDTH HEIGHT on the root window.
geometry() { xdotool getwindowgeometry --shell "$1" | awk -F= '{v[$1] = $2} END {print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]}'; }

# Lit pixels (any channel above a fifth) in a region of a screenshot: IMAGE WxH+X+Y.
lit() { convert "$1" -crop "$2" +repage -threshold 20% -format '%[fx:int(mean*w*h)]' info:; }

# Pixels of the caption's default red (strong red, little green and blue) in
# a region of a screenshot: IMAGE WxH+X+Y.
red() {
  convert "$1" -crop "$2" +repage -separate \( -clone 0 -threshold 60% \) \( -clone 1 -threshold 30% -negate \) \
    \( -clone 2 -threshold 30% -negate \) -delete 0-2 -evaluate-sequence min -format '%[fx:int(mean*w*h)]' info:
}

# The caption's X window, and whether the window manager left it alone
# (override-redirect): a managed one is stacked under a focused full-screen show.
caption_window() { xdotool search --name '^Velmaro$' | head -n 1; }
caption_unmanaged() { xwininfo -id "$1" | grep -q 'Override Redirect State: yes'; }
