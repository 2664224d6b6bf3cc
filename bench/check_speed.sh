#!/usr/bin/env bash
# Words per second of `lxm check --list` against `hunspell -l` and `aspell list` on a large
# English text built from the fortunes package; each tool runs as a whole process, the figure
# is the median of BENCH_RUNS (5) runs. Also the sizes of the shipped dictionaries.
# BENCH_TEXT_MB (default 8) sets the size of the text.
set -euo pipefail
source "$(dirname "$0")/common.sh"
require hunspell aspell awk
require_lxm

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench_input=$work/text.txt
bench_output=$work/out.txt

make_fortune_text "$bench_input" "${BENCH_TEXT_MB:-8}"
bytes=$(stat -c %s "$bench_input")
# Words as the document scan finds them: a letter, then letters and apostrophes.
words=$(LC_ALL=C grep -oE "[A-Za-z][A-Za-z']*" "$bench_input" | wc -l)
printf 'Text: %.1f MB, %d words (fortunes, repeated); median of %d runs\n\n' \
  "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" "$words" "$runs"

row() {  # NAME WORDLIST COMMAND...
  local name=$1 list=$2 seconds unknown
  shift 2
  seconds=$(median_seconds "$@")
  unknown=$(wc -l <"$bench_output")
  printf '%-26s %-34s %8.3f %12.0f %10d\n' "$name" "$list" "$seconds" \
    "$(awk -v w="$words" -v s="$seconds" 'BEGIN { print w / s }')" "$unknown"
}

printf '%-26s %-34s %8s %12s %10s\n' tool "word list" seconds words/s unknown
for dct in US_LARGE US_SMALL; do
  list=$( [[ $dct == US_LARGE ]] && echo "wamerican-large" || echo "wamerican")
  [[ -f $build_dir/bin/$dct.DCT ]] &&
    row "lxm check --list" "$dct.DCT ($list)" "$lxm" check --list --main "$build_dir/bin/$dct.DCT" \
      --user "$work/CUSTOM.DCT"
done
row "hunspell -l" "en_US ($(wc -l </usr/share/hunspell/en_US.dic) stems + affixes)" \
  hunspell -l -d en_US
row "aspell list" "en_US ($(aspell dump master -d en_US | wc -l) entries)" \
  aspell list -d en_US

# The same word lists stored as plain letter trees, for comparison with the shared sub-trees.
declare -A lists=([US_LARGE]=american-english-large [US_SMALL]=american-english
                  [BRITISH]=british-english)
for dct in "${!lists[@]}"; do
  "$lxm" dict build --plain -o "$work/$dct.DCT" "/usr/share/dict/${lists[$dct]}" >/dev/null
done
row "lxm check --list" "US_LARGE.DCT, plain tree" "$lxm" check --list --main "$work/US_LARGE.DCT" \
  --user "$work/CUSTOM.DCT"

info() {  # DCT: bytes, sections, entries, words
  printf '%10d %9s %9s %9s' "$(stat -c %s "$1")" \
    $("$lxm" dict info "$1" | awk -F': ' '/^(sections|entries|words):/ { print $2 }')
}
printf '\n%-13s %-10s %10s %9s %9s %9s\n' dictionary tree bytes sections entries words
for dct in US_LARGE US_SMALL BRITISH; do
  [[ -f $build_dir/bin/$dct.DCT ]] || continue
  printf '%-13s %-10s %s\n' "$dct.DCT" shared "$(info "$build_dir/bin/$dct.DCT")"
  printf '%-13s %-10s %s\n' "" plain "$(info "$work/$dct.DCT")"
done
