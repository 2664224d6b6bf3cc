# Sourced by the client tests that drive a program in a tmux terminal, after common.sh: a
# session of their own (ended with the test), its screen, and waiting for text on it.
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
session=lxm-$(basename "$0" .sh)-$$
# A tmux server of the test's own: a shared one would start every session with the
# environment (PATH, HOME, XDG folders) of the test that happened to start it.
tmux() { command tmux -S "$scratch/tmux.socket" "$@"; }
trap 'tmux kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
screen() { tmux capture-pane -p -t "$session"; }
# wait_for TEXT: until the screen shows it (five seconds at most).
wait_for() {
  for _ in $(seq 50); do screen | grep -qF -- "$1" && return 0; sleep 0.1; done
  screen >&2
  fail "the screen never showed [$1]"
}
