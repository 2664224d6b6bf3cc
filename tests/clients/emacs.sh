#!/usr/bin/env bash
# Emacs as it comes, with the one line of setup the README gives: ispell-word choosing a
# suggestion, i to add a word, ispell-buffer and flyspell-buffer on a text with accents and
# letters beyond Windows-1252; the file saved afterwards must hold exactly the chosen edits.
source "$(dirname "$0")/common.sh" emacs
echo '(setq ispell-program-name "lxm")' >"$HOME/.emacs"
doc=$scratch/doc.txt
printf 'A cafe with d\xc3\xa9j\xc3\xa0 vu in \xc5\x81\xc3\xb3d\xc5\xba and Gy\xc5\x91r, frobnicate.\n' >"$doc"

cat >"$scratch/drive.el" <<'LISP'
(require 'cl-lib)
(require 'ispell)
(require 'flyspell)
(require 'subr-x)
;; Batch Emacs has no faces: its fallback highlighting rewrites the word, which moves the
;; markers ispell-word keeps. A terminal or window Emacs highlights with an overlay.
(setq ispell-highlight-p nil)
(defvar keys nil)
(defvar asked nil)
(defun report (fmt &rest args) (princ (concat (apply #'format fmt args) "\n")))
(defun press (&rest ks) (setq keys ks))
;; The keys a person would press at ispell's prompt; every word it asks about is noted.
(advice-add (quote read-key) :override (lambda (&rest _) (or (pop keys) ?\s)))
(advice-add (quote y-or-n-p) :override (lambda (&rest _) t))
(advice-add 'ispell-command-loop :before
            (lambda (_miss _guess word &rest _) (push word asked)))
(defun at-word (w) (goto-char (point-min)) (search-forward w) (goto-char (match-beginning 0)))

(find-file (getenv "DOC"))
(at-word "cafe") (press ?0) (ispell-word)
(at-word "frobnicate") (press ?i) (ispell-word)
(ispell-pdict-save t t)
(report "WORD %s" (string-join (reverse asked) "|"))
(setq asked nil)
(ispell-buffer)
(report "BUFFER %s" (string-join (reverse asked) "|"))
(flyspell-buffer)
(report "FLY %s" (string-join
                  (mapcar (lambda (o) (buffer-substring (overlay-start o) (overlay-end o)))
                          (sort (cl-remove-if-not #'flyspell-overlay-p
                                                  (overlays-in (point-min) (point-max)))
                                (lambda (a b) (< (overlay-start a) (overlay-start b)))))
                  "|"))
(save-buffer)
(kill-emacs 0)
LISP

# -u "" loads ~/.emacs in batch too, and with it the installed package, as a real start does;
# the scratch prefix stands where /usr/local would be, in the load path's site-lisp.
out=$(DOC=$doc EMACSLOADPATH=$prefix/share/emacs/site-lisp: \
  timeout 60 emacs --batch -u "" -l "$scratch/drive.el" 2>"$scratch/err") ||
  { cat "$scratch/err" >&2; fail "emacs exited with an error"; }
line() { grep "^$1 " <<<"$out" | cut -d' ' -f2-; }
expect "ispell-word asks about" "$(line WORD)" "cafe|frobnicate"
# Whole words only; déjà has no suggestion it takes; caf'e was replaced, frobnicate added.
expect "ispell-buffer asks about" "$(line BUFFER)" $'d\u00e9j\u00e0|vu|\u0141\u00f3d\u017a|Gy\u0151r'
expect "flyspell marks" "$(line FLY)" $'d\u00e9j\u00e0|vu|\u0141\u00f3d\u017a|Gy\u0151r'
expect "saved text" "$(cat "$doc")" \
  $'A caf\u00e9 with d\u00e9j\u00e0 vu in \u0141\u00f3d\u017a and Gy\u0151r, frobnicate.'
expect "added to the user dictionary" "$(lxm user list "$XDG_DATA_HOME/lexmoor/CUSTOM.DCT")" "FROBNICATE"

# Without the package Emacs speaks ISO-8859-1 and cuts words at accents: still no choice may
# put text of another encoding into the buffer.
printf 'A cafe with d\xc3\xa9j\xc3\xa0 vu, frobnicatez.\n' >"$doc"
DOC=$doc timeout 60 emacs --batch -u "" -l "$scratch/drive.el" >/dev/null 2>"$scratch/err" ||
  { cat "$scratch/err" >&2; fail "emacs without the package exited with an error"; }
saved=$(cat "$doc")
[[ $saved != *$'\u00c3'* && $saved == *$'d\u00e9j\u00e0 vu'* ]] || fail "text corrupted: $saved"
# Apostrophes and quotes: ’ inside a word is an apostrophe, a quote around a word is none.
# ispell-buffer stops only at the misspelling, its first suggestion keeps the quotes.
cat >"$scratch/quotes.el" <<'LISP'
(require 'cl-lib)
(require 'ispell)
(require 'flyspell)
(require 'subr-x)
(setq ispell-highlight-p nil)
(defvar keys nil)
(defvar asked nil)
(defun report (fmt &rest args) (princ (concat (apply #'format fmt args) "\n")))
(advice-add (quote read-key) :override (lambda (&rest _) (or (pop keys) ?\s)))
(advice-add (quote y-or-n-p) :override (lambda (&rest _) t))
(advice-add 'ispell-command-loop :before
            (lambda (_miss _guess word &rest _) (push word asked)))
(find-file (getenv "DOC"))
(setq keys (list ?0))
(ispell-buffer)
(report "BUFFER %s" (string-join (reverse asked) "|"))
(flyspell-buffer)
(report "FLY %s" (string-join
                  (mapcar (lambda (o) (buffer-substring (overlay-start o) (overlay-end o)))
                          (cl-remove-if-not #'flyspell-overlay-p
                                            (overlays-in (point-min) (point-max))))
                  "|"))
(save-buffer)
(kill-emacs 0)
LISP
printf 'It doesn\xe2\x80\x99t matter; you\xe2\x80\x99ll say \x27hello\x27 and \x27helo\x27, the users\x27 way.\n' >"$doc"
out=$(DOC=$doc EMACSLOADPATH=$prefix/share/emacs/site-lisp: \
  timeout 60 emacs --batch -u "" -l "$scratch/quotes.el" 2>"$scratch/err") ||
  { cat "$scratch/err" >&2; fail "emacs exited with an error on quotes"; }
expect "ispell-buffer asks about" "$(line BUFFER)" "helo"
expect "flyspell marks" "$(line FLY)" ""
expect "saved quotes" "$(cat "$doc")" \
  $'It doesn\u2019t matter; you\u2019ll say \'hello\' and \'hello\', the users\' way.'
echo "emacs: ok"
