# Sourced by the scripts that drive the application on a virtual display: start_desktop
# starts Xvfb and openbox (their ids appended to the caller's pids, DISPLAY exported);
# wait_window NAME prints the id of the first visible window whose title is NAME.

start_desktop() {
  local display=:$((80 + RANDOM % 19))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [[ -n $id ]] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "${0##*/}: no window \"$1\" appeared" >&2
  exit 1
}
