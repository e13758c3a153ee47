#!/usr/bin/env bash
# A vertical pass of the real program's caption across its wraps, as the
# audience sees it: three donors scrolling up a caption 600 px high, shot
# every 0.4 s once the first pass has crossed the screen, and put side by
# side (the caption's column of each shot, left to right in time).
#   tools/caption-pass-shots.sh VELMARO_EXE OUT.png
set -u
EXE=$(realpath "$1"); OUT_PNG=$(realpath -m "$2")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WINE_RUN="$HERE/wine-run"
WORK=$(mktemp -d)
chmod 755 "$WORK"  # the Wine user makes its prefix in there
STATE="$WORK/wine"
source "$HERE/../tests/app/real-program.sh"
trap '"$WINE_RUN" --state "$STATE" --cleanup >/dev/null 2>&1; rm -rf "$WORK"' EXIT

join_wine_session
RUN_DIR=$(new_run_folder pass)
printf '\xef\xbb\xbf# name,amount\n\xe5\xbc\xa0\xe4\xb8\x89,100\xe5\x85\x83\nMaria Garc\xc3\xada,200\xe5\x85\x83\n\xe6\x9d\x8e\xe5\x9b\x9b,300\xe5\x85\x83\n' \
  > "$RUN_DIR/donations.txt"
layout='x=0\r\ny=0\r\nwidth=1920\r\nheight=600\r\n'
{ printf '\xff\xfe'; printf "[scroll]\r\ndirection=1\r\n${layout}[layoutVertical]\r\n${layout}" | iconv -f UTF-8 -t UTF-16LE; } \
  > "$RUN_DIR/settings.ini"
chmod -R a+rwX "$RUN_DIR"
start_program "$RUN_DIR" '^Velmaro v'
xdotool windowfocus --sync "$WINDOW" key ctrl+alt+p
# The first pass enters an empty caption from the bottom: about 3.5 s at
# speed 3 where every frame is shown in time (under Xvfb frames come late).
sleep 8
frames=()
for i in $(seq 1 12); do
  import -window root -crop 360x600+0+0 +repage "$WORK/frame-$i.png" || fail "screenshot failed"
  frames+=("$WORK/frame-$i.png")
  sleep 0.4
done
kill "$PROGRAM_PID" 2>/dev/null
montage "${frames[@]}" -tile 12x1 -geometry 180x300+2+0 -background '#404040' "$OUT_PNG" || fail "montage failed"
echo "$OUT_PNG"
