#!/usr/bin/env bash
# The column lxm check reports, where editors put the cursor with it, on lines with accents
# and tabs: nano's linter reads the default (bytes), Emacs's compilation mode the screen
# columns of --columns display. Vim's quickfix is vim.sh.
source "$(dirname "$0")/common.sh" emacs
source "$(dirname "$0")/tmux.sh"
command -v nano >/dev/null || { echo "nano is not installed: skipped"; exit 77; }
doc=$scratch/note.txt
printf 'Caf\xc3\xa9\tna\xc3\xafve teh \xc5\x81\xc3\xb3d\xc5\xba\n\tqzxw end\n' >"$doc"

# Emacs: each error of the compilation buffer lands on its word.
lisp='(let ((found "") (line 0))
  (with-current-buffer (get-buffer-create "*lxm*")
    (insert (shell-command-to-string (concat "lxm check --columns display " doc)))
    (compilation-mode))
  (while (with-current-buffer "*lxm*"
           (goto-char (point-min))
           (and (zerop (forward-line line)) (not (eobp))))
    (set-buffer "*lxm*")
    (let ((said (buffer-substring (save-excursion (re-search-forward ": " (line-end-position)))
                                  (line-end-position))))
      (compile-goto-error)  ; into the checked file, at the error
      (setq found (concat found said " at "
                          (buffer-substring (point) (min (point-max) (+ (point) (length said))))
                          "\n")
            line (1+ line))))
  (princ found))'
got=$(emacs -Q --batch --eval "(setq doc \"$doc\")" --eval "$lisp" 2>/dev/null)
[[ -n $got ]] || fail "emacs found no errors"
while read -r said _ at; do expect "emacs puts the cursor on $said" "$at" "$said"; done <<<"$got"

# nano: its linter (M-B) starts at the first word; PgDn goes to the next.
printf 'syntax "text" "\\.txt$"\nlinter lxm check\n' >"$scratch/nanorc"
tmux new-session -d -s "$session" -x 80 -y 24 \
  "nano --rcfile=$(printf %q "$scratch/nanorc") $(printf %q "$doc")"
wait_for "qzxw end"
tmux send-keys -t "$session" M-b
cursor() { tmux display -p -t "$session" '#{cursor_x},#{cursor_y}'; }
# Where the words stand on screen: "Café" and a tab take 8 columns, the title bar a row.
for want in 8,1 14,1 18,1 8,2; do
  for _ in $(seq 50); do [[ $(cursor) == "$want" ]] && break; sleep 0.1; done
  expect "nano's cursor" "$(cursor)" "$want"
  tmux send-keys -t "$session" PgDn
done
echo "columns: ok"
