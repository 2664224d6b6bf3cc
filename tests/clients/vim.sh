#!/usr/bin/env bash
# Vim's quickfix over lxm check, with Vim's own errorformat: every entry puts the cursor on
# the first letter of its word, on lines with accents and tabs before the words.
source "$(dirname "$0")/common.sh" vim
doc=$scratch/note.txt
printf 'Caf\xc3\xa9\tna\xc3\xafve teh \xc5\x81\xc3\xb3d\xc5\xba\n\tqzxw end\n' >"$doc"
out=$scratch/words
each='for i in range(1, len(getqflist())) | silent exe "cc" i'
each+=' | echo trim(getqflist()[i - 1].text) "at" expand("<cword>") line(".") | endfor'
vim -es -N -u NONE -i NONE \
  -c 'cgetexpr system("lxm check " . shellescape(expand("%:p")))' \
  -c "redir! > $(printf %q "$out")" -c "$each" -c 'redir END' -c 'qa!' "$doc" ||
  fail "vim exited with $?"
got=$(grep " at " "$out")  # cc says "(1 of 4)" too
expect "the cursor on each word" "$(grep -c '^\(.*\) at \1 ' <<<"$got")" "$(grep -c . <<<"$got")"
for word in teh Łódź qzxw; do
  grep -qx "$word at $word [12]" <<<"$got" || fail "no entry for $word in: $got"
done
echo "vim: ok"
