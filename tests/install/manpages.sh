#!/usr/bin/env bash
# The installed manual pages are found by man and format without a warning, and lxm's page
# names every command that lxm --help lists.
source "$(dirname "$0")/../clients/common.sh" man
export MANPATH=$prefix/share/man MANWIDTH=80
for page in lxm lexmoor; do
  [[ -x $prefix/bin/$page ]] || continue  # the window is not built
  file=$prefix/share/man/man1/$page.1.gz
  [[ -f $file ]] || fail "no $page.1.gz installed"
  expect "man finds $page" "$(man -w "$page")" "$file"
  expect "warnings of $page.1.gz" "$(man --warnings -l "$file" 2>&1 >/dev/null)" ""
done
text=$(man lxm 2>/dev/null)
while read -r command; do
  grep -qF -- "$command" <<<"$text" || fail "lxm(1) lacks [$command]"
done < <(lxm --help | sed -n 's/^  \(lxm [a-z-]*\( [a-z]*\)\?\) .*/\1/p' | sed 's/ *$//')
echo "manual pages: ok"
