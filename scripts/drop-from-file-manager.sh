#!/usr/bin/env bash
# Drags a text file from a real file manager (PCManFM) onto the built application's window on
# a virtual display with a window manager, as a person would: the file manager offers it by
# XDND as text/uri-list. First onto an unchanged document (it opens), then onto unsaved text
# (the unsaved-changes question comes first; answered No, the file opens).
# scripts/drop-from-file-manager.sh [BUILD_DIR]
# Needs (for this run only, not for the build): xvfb openbox xdotool x11-utils pcmanfm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
for tool in Xvfb openbox xdotool pcmanfm; do
  command -v "$tool" >/dev/null ||
    { echo "${0##*/}: $tool is missing (apt-get install xvfb openbox xdotool pcmanfm)" >&2; exit 2; }
done
[[ -x $build/bin/lexmoor ]] || { echo "${0##*/}: build $build first" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/files" "$work/home"
printf 'from the file manager\n' >"$work/files/dropped.txt"
# Nothing of a real user's settings is read or written, the file manager's neither.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.data
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb

source "$root/scripts/virtual-desktop.sh"
start_desktop

# The file manager on the left, its one file the first icon of its view.
pcmanfm "$work/files" >/dev/null 2>&1 &
pids+=($!)
manager=$(wait_window files)
xdotool windowmove --sync "$manager" 0 0 windowsize --sync "$manager" 480 400
sleep 1
icon_x=207 icon_y=117  # the first icon's place in that window, beside the side pane

drag_onto() {  # X Y: presses on the icon, moves in steps past the drag threshold, drops
  xdotool mousemove "$icon_x" "$icon_y" sleep 0.3 mousedown 1 sleep 0.2
  for x in 215 230 260 320 420 560 "$1"; do xdotool mousemove "$x" "$2" sleep 0.1; done
  sleep 0.5
  xdotool mouseup 1
}

run_app() {  # the application on the right with an unchanged, unnamed document
  "$build/bin/lexmoor" >/dev/null 2>&1 &
  app=$!
  pids+=("$app")
  window=$(wait_window Lexmoor)
  xdotool windowmove --sync "$window" 520 0 windowsize --sync "$window" 480 400
  sleep 0.5
}

run_app
drag_onto 760 200
wait_window "Lexmoor - dropped.txt" >/dev/null
echo "dropped onto an unchanged document: opened"
kill "$app"

run_app
xdotool windowactivate --sync "$window" type --delay 20 "unsaved"
drag_onto 760 200
question=$(wait_window Lexmoor)
[[ $question != "$window" ]] || { echo "${0##*/}: no question before the drop" >&2; exit 1; }
xdotool windowactivate --sync "$question" key alt+n
wait_window "Lexmoor - dropped.txt" >/dev/null
[[ $(cat "$work/files/dropped.txt") == "from the file manager" ]]
echo "dropped onto unsaved text: asked first, then opened; the file unchanged"
