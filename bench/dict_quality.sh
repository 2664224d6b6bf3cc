#!/bin/bash
# Compares main dictionaries built from the same word lists in different ways: the suggestions
# of every kind on codespell's misspellings (first / within 5 / within 10, in %) and how many
# words of the fortunes text each leaves unknown (occurrences, distinct words).
# Run by hand: bench/dict_quality.sh BUILD_DIR REFERENCE.DCT [OTHER.DCT...]
# The pairs are those whose correction REFERENCE.DCT holds and whose misspelling it does not,
# the same for every dictionary, so a dictionary that lost a correction is counted wrong.
# Environment: KINDS="best typo sound".
set -euo pipefail
build=${1:?usage: dict_quality.sh BUILD_DIR REFERENCE.DCT [OTHER.DCT...]}
shift
reference=${1:?a reference dictionary is needed}
lxm=$build/bin/lxm
here=$(cd "$(dirname "$0")" && pwd)
codespell=$(dpkg -L codespell | grep '/data/dictionary.txt$' | head -n 1)
fortunes=/usr/share/games/fortunes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pairs of ASCII words, one correction only.
sed -n 's/^\([A-Za-z'"'"']*\)->\([A-Za-z'"'"']*\)$/\1\t\2/p' "$codespell" | sort -u >"$work/all"
cut -f1 "$work/all" >"$work/wrong"
cut -f2 "$work/all" >"$work/right"
unknown_lines() {  # line numbers of FILE's lines that DCT lacks
  { "$lxm" check --main "$2" --user "$work/USER.DCT" "$1" || true; } |
    sed -n 's/^[^:]*:\([0-9]*\):.*/\1/p' | sort -u
}
unknown_lines "$work/right" "$reference" >"$work/right.bad"
unknown_lines "$work/wrong" "$reference" >"$work/wrong.bad"
comm -13 "$work/right.bad" "$work/wrong.bad" | sort -n >"$work/keep"
awk 'NR == FNR { keep[$1] = 1; next } keep[FNR]' "$work/keep" "$work/all" >"$work/pairs"
sed 's/^\([^\t]*\)\t.*/^\1/' "$work/pairs" >"$work/requests"

find "$fortunes" -maxdepth 1 -type f ! -name '*.dat' ! -name '*.u8' -print0 | sort -z |
  xargs -0 cat >"$work/text"
echo "$(wc -l <"$work/pairs") misspellings; fortunes: $(LC_ALL=C grep -oE "[A-Za-z][A-Za-z']*" \
  "$work/text" | wc -l) words"

kinds=${KINDS:-best typo sound}
printf '%-28s' dictionary
for kind in $kinds; do printf ' %-17s' "$kind 1/5/10"; done
printf ' %9s %9s %8s\n' unknown distinct bytes
for dct in "$@"; do
  dct=$(realpath "$dct")  # -d takes a bare name from the executables' directory
  for kind in $kinds; do  # the kinds side by side, each in its own process
    "$lxm" -a --kind "$kind" -d "$dct" -p "$work/USER.DCT" <"$work/requests" >"$work/$kind.out" &
  done
  { "$lxm" check --list --main "$dct" --user "$work/USER.DCT" <"$work/text" || true; } \
    >"$work/unknown" &
  wait
  printf '%-28s' "$(basename "$dct")"
  for kind in $kinds; do
    printf ' %-17s' "$(python3 "$here/score_suggestions.py" "$work/pairs" ispell \
      <"$work/$kind.out" | awk '{ print $1 "/" $2 "/" $3 }')"
  done
  printf ' %9d %9d %8d\n' "$(wc -l <"$work/unknown")" "$(sort -u "$work/unknown" | wc -l)" \
    "$(stat -c %s "$dct")"
done
