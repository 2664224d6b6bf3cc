#!/usr/bin/env bash
# Emacs with Debian's eglot against lxm lsp, in batch mode: diagnostics for a Markdown file
# with accents through flymake, the "spelling" quick fix applied and saved, a word added to
# the user dictionary and known at the next start.
source "$(dirname "$0")/common.sh" emacs
[[ -n $(compgen -G "/usr/share/emacs/site-lisp/elpa/eglot-*") ]] ||
  { echo "elpa-eglot is not installed: skipped"; exit 77; }
doc=$scratch/notes.md
export LXM_USER=$scratch/CUSTOM.DCT
printf '# Caf\xc3\xa9 notes\n\nA na\xc3\xafve speling of `codez` by Zorblax.\n' >"$doc"

cat >"$scratch/drive.el" <<'LISP'
(require 'package)
(package-initialize)
(require 'eglot)
(require 'subr-x)
(defun report (fmt &rest args) (princ (concat (apply #'format fmt args) "\n")))
(defun wait-for (pred)
  (let ((deadline (+ (float-time) 10)))
    (while (and (not (funcall pred)) (< (float-time) deadline))
      (accept-process-output nil 0.05))))
;; Each diagnostic as LINE:START-END, lines from 1, columns in characters from 0.
(defun diagnostics (count)
  (wait-for (lambda () (= (length (flymake-diagnostics)) count)))
  (string-join
   (sort (mapcar (lambda (d)
                   (let ((b (flymake-diagnostic-beg d)) (e (flymake-diagnostic-end d)))
                     (format "%d:%d-%d" (line-number-at-pos b)
                             (save-excursion (goto-char b) (current-column))
                             (save-excursion (goto-char e) (current-column)))))
                 (flymake-diagnostics))
         #'string<)
   " "))
(add-to-list 'eglot-server-programs
             `(text-mode . ("lxm" "lsp" "--user" ,(getenv "LXM_USER"))))
(find-file (getenv "DOC"))
(text-mode)
(apply #'eglot (eglot--guess-contact))
(wait-for (lambda () (eglot-current-server)))
(if (getenv "AGAIN")
    (report "DIAG %s" (diagnostics 1))
  (report "DIAG %s" (diagnostics 3))
  (goto-char (point-min))
  ;; The word's bounds taken at once: expanding cl-letf below loads code that moves the match
  ;; data.
  (let ((word (and (search-forward "speling") (cons (match-beginning 0) (match-end 0)))))
    ;; A key press, not a mouse click: eglot asks in the minibuffer, and the first action is
    ;; taken as a person pressing Return takes the default.
    (cl-letf ((last-nonmenu-event ?\r)
              ((symbol-function 'completing-read)
               (lambda (_prompt _choices _predicate _require _initial _history default)
                 (report "FIRST %s" default)
                 default)))
      (eglot-code-actions (car word) (cdr word) nil t)))
  (save-buffer)
  (eglot-execute-command (eglot-current-server) "lexmoor.addToDictionary" ["Zorblax"])
  (report "AFTER %s" (diagnostics 1)))
(eglot-shutdown (eglot-current-server))
LISP

run() {
  local status=0
  DOC=$doc timeout 60 emacs --batch -l "$scratch/drive.el" >"$scratch/report" 2>"$scratch/emacs.err" ||
    status=$?
  ((status == 0)) || { cat "$scratch/emacs.err" "$scratch/report" >&2; fail "emacs exited $status"; }
  cat "$scratch/report"
}
expect "first run" "$(run)" "DIAG 3:2-7 3:30-37 3:8-15
FIRST Replace with spelling
AFTER 3:2-7"
expect "saved file" "$(cat "$doc")" "$(printf '# Caf\xc3\xa9 notes\n\nA na\xc3\xafve spelling of `codez` by Zorblax.')"
expect "second run" "$(AGAIN=1 run)" "DIAG 3:2-7"
echo "eglot: ok"
