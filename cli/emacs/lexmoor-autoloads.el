;;; lexmoor-autoloads.el --- ispell and flyspell with lxm  -*- lexical-binding: t -*-

;; Emacs's own dictionary entries treat only A-Z as letters and speak ISO-8859-1, so with
;; nothing but `ispell-program-name' set to "lxm" an accented word would be cut in pieces.
;; Once that program is lxm, these entries tell ispell.el that every letter belongs to a
;; word, that ' and ’ join the letters of one (doesn’t), and that lxm is spoken to in
;; UTF-8; for any other program nothing changes.

;;; Code:

(defun lexmoor-ispell-entry (name)
  "The dictionary entry for NAME (nil: the dictionary lxm's settings choose)."
  (list name "[[:alpha:]]" "[^[:alpha:]]" "['\u2019]" nil
        (append '("-B" "--encoding=utf-8") (and name (list "-d" name)))
        nil 'utf-8))

(defun lexmoor-ispell-names ()
  "The dictionary names and files that `lxm dict list' shows."
  (with-temp-buffer
    (when (eq 0 (ignore-errors
                  (call-process ispell-program-name nil t nil "dict" "list")))
      (let (names)
        (dolist (line (split-string (buffer-string) "\n" t))
          (dolist (word (split-string line))
            (unless (equal word "*")
              (push (file-name-sans-extension word) names))))
        (delete-dups (nreverse names))))))

(defun lexmoor-ispell-setup ()
  "Put lxm's entries before every other when `ispell-program-name' is lxm."
  (when (and (boundp 'ispell-program-name) (stringp ispell-program-name)
             (equal (file-name-base ispell-program-name) "lxm"))
    (setq ispell-base-dicts-override-alist
          (append (mapcar #'lexmoor-ispell-entry (cons nil (lexmoor-ispell-names)))
                  ispell-base-dicts-override-alist))))

;; Late, so that what other start-up files put there (Debian's dictionaries) comes after.
(add-hook 'ispell-initialize-spellchecker-hook #'lexmoor-ispell-setup 90)

(provide 'lexmoor-autoloads)
;;; lexmoor-autoloads.el ends here
