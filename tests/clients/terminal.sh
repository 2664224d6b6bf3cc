#!/usr/bin/env bash
# lxm -c as a person uses it, in a tmux terminal: keys replace, ignore, add and quit; a typed
# replacement is edited on an empty line; the file is saved atomically with FILE.bak (none
# with -x); abort asks before it drops changes and saves nothing; tabs show as tabs; a resize
# redraws; a file without unknown words returns without taking the terminal.
source "$(dirname "$0")/common.sh" tmux
source "$(dirname "$0")/tmux.sh"
run() {  # run ARGS...: lxm in a fresh tmux window of 80x24
  tmux kill-session -t "$session" 2>/dev/null || true
  tmux new-session -d -s "$session" -x 80 -y 24 \
    "$(printf '%q ' lxm "$@"); echo \"EXIT=\$?\"; sleep 60"
}
keys() { tmux send-keys -t "$session" "$@"; }

doc=$scratch/letter.txt
printf 'A cafe with d\xc3\xa9j\xc3\xa0 vu in \xc5\x81\xc3\xb3d\xc5\xba.\nteh teh wrold frobnicate\n' >"$doc"
chmod 640 "$doc"
cp "$doc" "$scratch/original"

run -c "$doc"
wait_for "0) café"
screen | grep -q "A cafe with déjà vu in Łódź." || fail "the line is not shown in context"
keys 0; wait_for "déjà    "
keys ' '; wait_for "vu    "
keys A; wait_for "Łódź    "
screen | grep -q "(no suggestions)" || fail "a word with letters no dictionary holds got suggestions"
keys I; wait_for "has a letter the dictionaries cannot hold"
tmux resize-window -t "$session" -x 60 -y 16
for _ in $(seq 50); do [[ $(screen | sed -n 16p) == *"x save and quit"* ]] && break; sleep 0.1; done
[[ $(screen | sed -n 16p) == *"x save and quit"* ]] || fail "no redraw after a resize"
keys ' '; wait_for "teh    "
# The typed line starts empty and edits in place; Escape, Ctrl-C and an empty line go back.
keys r; wait_for "Replace with:"
screen | grep -qx " Replace with: *" || fail "the line to type is not empty"
keys -l 'ab'; keys Escape; wait_for "0) the"
keys r -l 'ab'; keys C-c; wait_for "0) the"
keys r Enter; wait_for "0) the"
[[ $(head -1 "$doc") == "A cafe"* ]] || fail "an empty line replaced the word"
keys R -l 'xyz'; keys C-u; keys -l 'h€é'; keys BSpace BSpace e Home t End
wait_for "Replace every one with: the"
keys Enter; wait_for "wrold    "
keys I; wait_for "frobnicate    "
keys x; wait_for "EXIT=0"
expect "saved text" "$(cat "$doc")" $'A caf\u00e9 with d\u00e9j\u00e0 vu in \u0141\u00f3d\u017a.\nthe the wrold frobnicate'
expect "backup" "$(cat "$doc.bak")" "$(cat "$scratch/original")"
expect "mode kept" "$(stat -c %a "$doc")" 640
expect "added" "$(lxm user list "$XDG_DATA_HOME/lexmoor/CUSTOM.DCT")" WROLD

# Abort keeps the file as it was, even after a replacement; -x makes no backup.
cp "$scratch/original" "$doc"; rm -f "$doc.bak"
run -x -c "$doc"; wait_for "0) café"
keys 0; wait_for "déjà    "; keys q; wait_for "Discard 1 change to this file? (y/n)"
keys n; wait_for "0-9 replace"
screen | grep -q "Discard" && fail "the question stayed after n"
keys q; wait_for "Discard 1 change"; keys y; wait_for "EXIT=0"
expect "after abort" "$(cat "$doc")" "$(cat "$scratch/original")"
run -x -c "$doc"; wait_for "0) café"
keys q; wait_for "EXIT=0"
run -x "$doc"; wait_for "0) café"
keys 0; keys s; wait_for "EXIT=0"
[[ ! -e $doc.bak ]] || fail "-x made a backup"
[[ $(head -c 7 "$doc") == "A café" ]] || fail "skip file did not save the change"

# Tabs run to the next multiple of eight, the highlighted word where it stands.
printf '\tteh\tok\n ab\tcd teh\n' >"$scratch/tabs.txt"
marked() {  # the screen's line $1 with the highlight's start as [
  tmux capture-pane -p -e -t "$session" | sed -n "$1p" | sed -E 's/\x1b\[[0-9;]*7m/[/g; s/\x1b\[[0-9;]*m//g'
}
run -x -c "$scratch/tabs.txt"; wait_for "0) the"
expect "tab before the word" "$(marked 3)" "        [teh     ok"
keys ' '; wait_for "line 2"
expect "tab inside the line" "$(marked 4)" " ab     cd [teh"
keys q; wait_for "EXIT=0"

# Nothing unknown: no terminal needed, nothing written.
printf 'the cat\n' >"$scratch/clean.txt"
lxm -c "$scratch/clean.txt" </dev/null >/dev/null 2>&1 || fail "a clean file did not return at once"
[[ ! -e $scratch/clean.txt.bak ]] || fail "a clean file was written"
echo "terminal: ok"
