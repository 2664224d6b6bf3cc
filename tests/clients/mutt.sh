#!/usr/bin/env bash
# mutt with lxm as its ispell (set ispell="lxm": mutt runs lxm -x FILE): i in the compose menu
# checks the message in lxm's screen, and the correction is in the message mutt postpones.
source "$(dirname "$0")/common.sh" mutt
source "$(dirname "$0")/tmux.sh"
mkdir -p "$scratch/mail"
cat >"$scratch/muttrc" <<RC
set folder="$scratch/mail" spoolfile="$scratch/mail/inbox" postponed="$scratch/mail/postponed"
set from="me@example.org" sendmail="/bin/false" editor="true" ispell="lxm"
set postpone=yes edit_headers=no autoedit=no
RC
printf 'To: you@example.org\nSubject: plans\n\nA cafe in \xc5\x81\xc3\xb3d\xc5\xba.\n' >"$scratch/draft"
tmux new-session -d -s "$session" -x 80 -y 24 \
  "mutt -n -F $(printf %q "$scratch/muttrc") -H $(printf %q "$scratch/draft"); echo EXIT=\$?; sleep 60"
# mutt offers the draft's recipient and subject for editing first.
wait_for "To: you@example.org"
tmux send-keys -t "$session" Enter
wait_for "Subject: plans"
tmux send-keys -t "$session" Enter
wait_for "Compose"
tmux send-keys -t "$session" i
wait_for "0) café"
tmux send-keys -t "$session" 0
wait_for "Łódź    "
tmux send-keys -t "$session" ' '
wait_for "Subject: plans"
tmux send-keys -t "$session" q
# postpone=yes: the message goes to the postponed folder unasked, and mutt ends (unsent: 1).
wait_for "EXIT="
grep -qx $'A caf\u00e9 in \u0141\u00f3d\u017a.' "$scratch/mail/postponed" ||
  fail "postponed message: $(cat "$scratch/mail/postponed")"
echo "mutt: ok"
