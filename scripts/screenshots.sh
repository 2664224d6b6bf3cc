#!/usr/bin/env bash
# Makes the README's screenshots (doc/*.png) of the built application on a virtual display
# with a window manager: the main window, the Suggestions dialog stopped at a word, the
# Configuration dialog and the Dictionary Manager. Each picture is cut to its window.
# scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]
# Needs (for screenshots only, not for the build): xvfb openbox xdotool x11-utils imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(mkdir -p "${2:-$root/doc}" && cd "${2:-$root/doc}" && pwd)
for tool in Xvfb openbox xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null ||
    { echo "${0##*/}: $tool is missing (apt-get install xvfb openbox xdotool x11-utils imagemagick)" >&2; exit 2; }
done
[[ -x $build/bin/lexmoor && -x $build/bin/lxm && -f $build/bin/US_LARGE.DCT ]] ||
  { echo "${0##*/}: build $build first" >&2; exit 2; }

# A short fixed folder: the Configuration dialog shows it as the user dictionary's directory.
work=${TMPDIR:-/tmp}/lexmoor
rm -rf "$work"
mkdir -p "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own, so the user dictionary goes there and nothing of a real user's
# settings is read or written. The settings place the window and choose the best suggestions.
mkdir -p "$work/.config/lexmoor" "$work/.data"
cp "$build/bin/lexmoor" "$build/bin/"*.DCT "$work/"
rm -f "$work/CUSTOM.DCT"
"$build/bin/lxm" user add "$work/CUSTOM.DCT" Lexmoor Ångström Çedille Éclair Zürich Brontë \
  naïve >/dev/null
cp "$root/doc/sample.txt" "$work/sample.txt"
printf '%s\n' "[POSITION]" Top=40 Left=40 Width=720 Height=420 "[DICTIONARY]" Main=US_LARGE.DCT \
  "User=$work/" SuggestionType=2 >"$work/.config/lexmoor/LXM.INI"
export XDG_CONFIG_HOME=$work/.config XDG_DATA_HOME=$work/.data
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb

source "$root/scripts/virtual-desktop.sh"
start_desktop

frame_of() {  # WINDOW: X Y W H of the window with the window manager's frame
  local id=$1 parent
  # The frame is the window manager's parent of the application's window.
  parent=$(xwininfo -id "$id" -children | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  xwininfo -id "${parent:-$id}" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
         /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

shoot() {  # NAME WINDOW...: the screen cut to the frames of the windows, as NAME.png
  local name=$1 x0=100000 y0=100000 x1=0 y1=0 x y w h
  shift
  sleep 0.5
  for id in "$@"; do
    read -r x y w h < <(frame_of "$id")
    ((x < x0)) && x0=$x
    ((y < y0)) && y0=$y
    ((x + w > x1)) && x1=$((x + w))
    ((y + h > y1)) && y1=$((y + h))
  done
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -strip \
    "$out/$name.png"
  # Kept small for the repository: a palette image when the full colours are too big.
  if (($(stat -c %s "$out/$name.png") > 100000)); then
    convert "$out/$name.png" -colors 255 -strip "PNG8:$out/$name.png"
  fi
  echo "$out/$name.png: $(stat -c %s "$out/$name.png") bytes"
}

start_app() {  # the application on the sample document: its process in app, its window in main
  "$work/lexmoor" "$work/sample.txt" >/dev/null 2>&1 &
  app=$!
  pids+=("$app")
  main=$(wait_window "Lexmoor - sample.txt")
  sleep 0.3
}

stop_app() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

start_app
shoot main-window "$main"
xdotool windowactivate --sync "$main" key ctrl+t
sug=$(wait_window "Suggestions")
sleep 0.5
shoot suggestions "$main" "$sug"
stop_app

start_app
xdotool windowactivate --sync "$main" key alt+f c
shoot configuration "$(wait_window "Configuration")"
stop_app

start_app
xdotool windowactivate --sync "$main" key alt+s d
shoot dictionary-manager "$(wait_window "Dictionary Manager")"
stop_app
