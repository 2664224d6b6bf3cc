#!/usr/bin/env bash
# The installed zsh completion, loaded by compinit from share/zsh/vendor-completions in an
# interactive zsh on a pseudo-terminal (zpty), completes lxm's commands, options, option
# values, the installed dictionaries' names and files.
source "$(dirname "$0")/help_options.sh"
source "$(dirname "$0")/../clients/common.sh" zsh
cd "$scratch"
touch notes.txt notice.md
cat >complete.zsh <<'EOF'
# complete.zsh FPATH LINE: prints what Tab after LINE offers, sorted, on one line. A compadd
# that records its matches sees them; the quoted marks (RE''ADY, DO''NE) tell the shell's
# answers from its echo of what was typed.
zmodload zsh/zpty
out=$PWD/matches
zpty -b z zsh -f -i
zpty -w z "PS1=; fpath=($1 \$fpath); autoload -Uz compinit; compinit -u -d $PWD/zcompdump"
zpty -w z 'compadd() { if (( ${@[(I)-[OAD]]} )); then builtin compadd "$@"; return; fi; local -a m; builtin compadd -A m "$@"; print -rl -- $m >>'$out'; builtin compadd "$@"; }'
zpty -w z "print RE''ADY"
zpty -r z reply '*READY*'
: >$out
zpty -w -n z "$2"$'\t'
zpty -w z $'\C-u'"print DO''NE"
zpty -r z reply '*DONE*'
zpty -d z
print -r -- ${(j: :)${(ou)${(f)"$(<$out)"}}}
EOF
# completes WORDS: what Tab after WORDS offers, sorted, one line.
completes() { timeout 20 zsh -f complete.zsh "$prefix/share/zsh/vendor-completions" "$1"; }
[[ -f $prefix/share/zsh/vendor-completions/_lxm ]] || fail "no share/zsh/vendor-completions/_lxm"
expect "commands" "$(completes 'lxm s')" "similarity soundkey suggest"
expect "options" "$(completes 'lxm -v')" "-v -vv"
expect "dict commands" "$(completes 'lxm dict ')" "build info list words"
expect "check options" "$(completes 'lxm check --f')" "--fix --format"
expect "formats" "$(completes 'lxm check --format j')" "json"
expect "kinds" "$(completes 'lxm -a --kind s')" "sound"
expect "encodings" "$(completes 'lxm -a --encoding=c')" "cp1252"
names=$(lxm dict list | cut -c3- | tr ' ' '\n' | grep '^brit' | sort | tr '\n' ' ')
[[ -n $names ]] || fail "lxm dict list names no British dictionary"
expect "dictionary names" "$(completes 'lxm check --main brit')" "${names% }"
expect "files" "$(completes 'lxm check not')" "notes.txt notice.md"
expect "user dictionary file" "$(completes 'lxm user add no')" "notes.txt notice.md"
expect "columns" "$(completes 'lxm check --columns d')" "display"
expect "pipe modes" "$(completes 'lxm -a --mode=t')" "tex"
expect "version" "$(completes 'lxm --v')" "--version"
# Every option a command's --help lists is completed (zsh offers --mode= as --mode).
for command in check "dict build" pipe -c suggest lsp; do
  offered=" $(completes "lxm $command -") "
  for option in $(help_options $command); do
    option=${option%=}
    [[ $offered == *" $option "* ]] || fail "lxm $command: $option is not completed"
  done
done
expect "lsp options" "$(completes 'lxm lsp --')" "--help --main --user"
echo "zsh completion: ok"
