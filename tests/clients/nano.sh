#!/usr/bin/env bash
# nano with lxm as its speller (nano --speller="lxm -c", F12 or ^T^S): the correction made
# in lxm's screen comes back into nano's buffer and is saved with it.
source "$(dirname "$0")/common.sh" nano
source "$(dirname "$0")/tmux.sh"
doc=$scratch/note.txt
printf 'A cafe in \xc5\x81\xc3\xb3d\xc5\xba.\n' >"$doc"
tmux new-session -d -s "$session" -x 80 -y 24 \
  "nano --ignorercfiles --speller='lxm -c' $(printf %q "$doc"); echo EXIT=\$?; sleep 60"
wait_for "A cafe in Łódź."
tmux send-keys -t "$session" F12
wait_for "0) café"
tmux send-keys -t "$session" 0
wait_for "Łódź    "
tmux send-keys -t "$session" ' '
wait_for "A café in Łódź."
tmux send-keys -t "$session" C-x
wait_for "Save modified buffer"
tmux send-keys -t "$session" y
wait_for "File Name to Write"
tmux send-keys -t "$session" Enter
wait_for "EXIT=0"
expect "saved by nano" "$(cat "$doc")" $'A caf\u00e9 in \u0141\u00f3d\u017a.'
echo "nano: ok"
