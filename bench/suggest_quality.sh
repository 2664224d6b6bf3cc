#!/usr/bin/env bash
# Suggestion speed and quality on codespell's list of common misspellings: `lxm suggest` (both
# kinds, US_LARGE.DCT) against `aspell -a` (normal mode) and `hunspell -a`, whole processes,
# median seconds of BENCH_RUNS (3) runs, and the share of words whose correction comes first,
# within 5 and within 10. BENCH_PAIRS (default 3000) sets how many pairs are kept.
set -euo pipefail
: "${BENCH_RUNS:=3}"  # hunspell needs over a minute per run
source "$(dirname "$0")/common.sh"
require hunspell aspell awk
require_lxm
main=$build_dir/bin/US_LARGE.DCT
[[ -f $main ]] || die "no $main"

codespell=/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt
[[ -f $codespell ]] || codespell=$(dpkg -L codespell 2>/dev/null | grep '/data/dictionary.txt$' | head -n1)
[[ -f $codespell ]] || die "codespell's dictionary.txt not found (apt-get install codespell)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
user=$work/CUSTOM.DCT
check() { "$lxm" check --list --main "$main" --user "$user" || (($? == 1)); }

# Pairs wrong->right of single words of letters and apostrophes, the correction in US_LARGE and
# the misspelling not.
LC_ALL=C awk -F'->' 'NF == 2 && $1 ~ /^[a-z][a-z'\'']+$/ && $2 ~ /^[A-Za-z][A-Za-z'\'']+$/ {
  print $1 "\t" $2 }' "$codespell" | sort -u >"$work/all.tsv"
cut -f2 "$work/all.tsv" | check | sort -u >"$work/unknown_right.txt"
cut -f1 "$work/all.tsv" | check | sort -u >"$work/unknown_wrong.txt"
awk -F'\t' 'FILENAME == ARGV[1] { bad[$1] = 1; next } FILENAME == ARGV[2] { miss[$1] = 1; next }
  !($2 in bad) && ($1 in miss)' "$work/unknown_right.txt" "$work/unknown_wrong.txt" \
  "$work/all.tsv" >"$work/usable.tsv"
usable=$(wc -l <"$work/usable.tsv")
want=${BENCH_PAIRS:-3000}
# An even spread over the alphabet rather than the first few letters.
awk -v n="$usable" -v k="$want" 'n <= k || int(NR * k / n) != int((NR - 1) * k / n)' \
  "$work/usable.tsv" >"$work/pairs.tsv"
cut -f1 "$work/pairs.tsv" >"$work/wrong.txt"
pairs=$(wc -l <"$work/pairs.tsv")
printf 'Pairs: %d of %d usable single-word pairs in codespell; median of %d runs\n\n' \
  "$pairs" "$usable" "$runs"

# Each tool's answer brought to one line per word: the suggestions, comma-separated.
lxm_answers() { sed -e 's/^[^:]*:[ ]*//' -e 's/, /,/g'; }
# The ispell protocol: one result line per word, then a blank line.
ispell_answers() {
  awk 'NR == 1 && /^@/ { next }
       /^$/ { print (seen ? first : ""); seen = 0; next }
       !seen { seen = 1; first = "" ; if ($1 == "&") { sub(/^[^:]*: /, ""); gsub(/, /, ","); first = $0 } }'
}

# Share of words whose correction comes first, within 5, within 10 (letter case ignored).
score() {
  paste "$work/pairs.tsv" - | awk -F'\t' '{
      n = split(tolower($3), s, ","); r = 0
      for (i = 1; i <= n && i <= 10; ++i) if (s[i] == tolower($2)) { r = i; break }
      if (r == 1) ++top1; if (r >= 1 && r <= 5) ++top5; if (r >= 1) ++top10
    } END { printf "%7.1f%% %7.1f%% %7.1f%%", 100 * top1 / NR, 100 * top5 / NR, 100 * top10 / NR }'
}

bench_input=$work/wrong.txt
bench_output=$work/out.txt
printf '%-34s %8s %8s %8s %8s\n' tool seconds top1 top5 top10
row() {  # NAME NORMALIZER COMMAND...
  local name=$1 normalize=$2 seconds
  shift 2
  seconds=$(median_seconds "$@")
  local answered
  answered=$($normalize <"$bench_output" | tee "$work/answers.txt" | wc -l)
  ((answered == pairs)) || die "$name answered $answered of $pairs words"
  printf '%-34s %8.3f %s\n' "$name" "$seconds" "$(score <"$work/answers.txt")"
}
ispell_input=$work/ispell.txt
sed 's/^/^/' "$work/wrong.txt" >"$ispell_input"
export XDG_CONFIG_HOME=$work  # the settings' defaults, whatever the user chose
for kind in typo sound; do
  if "$lxm" suggest --help >/dev/null 2>&1; then
    row "lxm suggest --kind $kind" lxm_answers \
      "$lxm" suggest --kind "$kind" --max 10 --main "$main" --user "$user" -
  else  # the same requests through the pipe mode (10 suggestions by default)
    bench_input=$ispell_input
    row "lxm -a --kind $kind" ispell_answers "$lxm" -a --kind "$kind" -d "$main" -p "$user"
    bench_input=$work/wrong.txt
  fi
done
bench_input=$ispell_input
row "aspell -a (normal, en_US)" ispell_answers aspell -a -d en_US --sug-mode=normal
row "hunspell -a (en_US)" ispell_answers hunspell -a -d en_US
