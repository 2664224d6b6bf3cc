#!/usr/bin/env bash
# The installed bash completion completes lxm's commands, options, option values, the
# installed dictionaries' names and files.
source "$(dirname "$0")/help_options.sh"
source "$(dirname "$0")/../clients/common.sh" bash
source "$prefix/share/bash-completion/completions/lxm"
expect "complete -p" "$(complete -p lxm)" "complete -F _lxm lxm"
cd "$scratch"
touch notes.txt notice.md
# completes WORD...: what Tab after the last word offers, sorted, one line.
completes() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _lxm
  ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
}
expect "commands" "$(completes lxm s)" "similarity soundkey suggest "
expect "dict commands" "$(completes lxm dict '')" "build info list words "
expect "check options" "$(completes lxm check --f)" "--fix --format "
expect "formats" "$(completes lxm check --format j)" "json "
expect "kinds" "$(completes lxm -a --kind s)" "sound "
expect "encodings" "$(completes lxm -a --encoding=c)" "--encoding=cp1252 "
# Bash splits a word at "=": the option, "=" and the value come as words of their own.
expect "encodings after a split" "$(completes lxm -a --encoding = c)" "cp1252 "
expect "encodings after a split =" "$(completes lxm -a --encoding =)" "cp1252 utf-8 "
expect "pipe modes" "$(completes lxm -a --mode=t)" "--mode=tex "
expect "pipe modes after a split" "$(completes lxm -a --mode = '')" "tex "
expect "check modes" "$(completes lxm check --mode source:b)" "source:bash "
expect "dict build options" "$(completes lxm dict build --l)" "--language --levels "
expect "version" "$(completes lxm --v)" "--version "
# Every option a command's --help lists is completed.
for command in check "dict build" pipe -c suggest lsp; do
  # shellcheck disable=SC2086 # a command of two words
  offered=" $(completes lxm $command -) "
  for option in $(help_options $command); do
    [[ $offered == *" $option "* ]] || fail "lxm $command: $option is not completed"
  done
done
names=$(lxm dict list | cut -c3- | tr ' ' '\n' | grep '^brit' | sort | tr '\n' ' ')
[[ -n $names ]] || fail "lxm dict list names no British dictionary"
expect "dictionary names" "$(completes lxm check --main brit)" "$names"
expect "files" "$(completes lxm check not)" "notes.txt notice.md "
expect "user dictionary file" "$(completes lxm user add no)" "notes.txt notice.md "
expect "lsp options" "$(completes lxm lsp --)" "--help --main --user "
expect "repair options" "$(completes lxm user repair notes.txt --f)" "--force "
expect "nothing after the user dictionary" "$(completes lxm user add notes.txt w)" ""
echo "bash completion: ok"
