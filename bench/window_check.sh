#!/usr/bin/env bash
# The check in the window against the command line on the same text and dictionary: a
# document of BENCH_TEXT_MB (default 5) MB of fortunes in which US_LARGE.DCT knows every word
# (lines with a word it lacks are left out), timed as a whole CheckZiza with no dialog shown
# (check_bench) and as `lxm check`; medians of BENCH_RUNS (5) runs each.
set -euo pipefail
source "$(dirname "$0")/common.sh"
require awk
require_lxm
check_bench=$build_dir/bin/check_bench
[[ -x $check_bench ]] || die "no $check_bench: build with the window (LEXMOOR_GUI)"
dct=$build_dir/bin/US_LARGE.DCT
[[ -f $dct ]] || die "no $dct"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench_input=$work/document.txt
bench_output=$work/out.txt

# A little more text than asked, since some lines are left out.
make_fortune_text "$work/fortunes.txt" $((${BENCH_TEXT_MB:-5} * 6 / 5))
"$lxm" check --main "$dct" --user "$work/CUSTOM.DCT" "$work/fortunes.txt" >"$work/unknown.txt" ||
  (($? == 1)) || die "lxm check failed"
LC_ALL=C awk -F: -v most=$((${BENCH_TEXT_MB:-5} * 1024 * 1024)) '
  NR == FNR { skip[$2] = 1; next }
  !(FNR in skip) { if ((size += length($0) + 1) > most) exit; print }' \
  "$work/unknown.txt" "$work/fortunes.txt" >"$bench_input"
"$lxm" check --main "$dct" --user "$work/CUSTOM.DCT" "$bench_input" >/dev/null ||
  die "the document holds words US_LARGE.DCT lacks"

cli=$(median_seconds "$lxm" check --main "$dct" --user "$work/CUSTOM.DCT")
declare -a open=() check=()
for ((i = 0; i < runs; ++i)); do
  line=$(QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$check_bench" --main "$dct" "$bench_input")
  [[ $line == *"No changes made"* ]] || die "check_bench: $line"
  open+=("$(sed -E 's/.*open +([0-9]+) ms.*/\1/' <<<"$line")")
  check+=("$(sed -E 's/.*CheckZiza +([0-9]+) ms.*/\1/' <<<"$line")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
echo "$line"
printf '\nDocument: %.2f MB, all known to US_LARGE.DCT; median of %d runs\n' \
  "$(awk -v b="$(stat -c %s "$bench_input")" 'BEGIN { print b / 1048576 }')" "$runs"
printf 'lxm check            %8.3f s\n' "$cli"
printf 'open in the window   %8.3f s\n' "$(awk -v m="$(median "${open[@]}")" 'BEGIN { print m / 1000 }')"
printf 'CheckZiza            %8.3f s  (%.1fx the command line)\n' \
  "$(awk -v m="$(median "${check[@]}")" 'BEGIN { print m / 1000 }')" \
  "$(awk -v m="$(median "${check[@]}")" -v c="$cli" 'BEGIN { print m / 1000 / c }')"
