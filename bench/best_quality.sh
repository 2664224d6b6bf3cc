#!/bin/bash
# Suggestion quality and speed on codespell's misspellings, beside aspell and hunspell.
# Run by hand: bench/best_quality.sh [BUILD_DIR] (a Release build is fair to the others).
# Environment: DCT (default BUILD_DIR/bin/US_LARGE.DCT), RUNS=3, SAMPLE=0 (all pairs),
# KINDS="best typo sound", OTHERS="aspell hunspell".
# Keeps the single-word pairs whose correction US_LARGE.DCT holds and whose misspelling it
# does not; every program answers the whole list in one process, in the ispell pipe protocol,
# and is timed whole (median of RUNS; hunspell, the slowest, once).
set -euo pipefail
build=${1:-build}
lxm=$build/bin/lxm
dct=${DCT:-$build/bin/US_LARGE.DCT}
runs=${RUNS:-3}
here=$(cd "$(dirname "$0")" && pwd)
codespell=$(dpkg -L codespell | grep '/data/dictionary.txt$' | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pairs of ASCII words, one correction only.
sed -n 's/^\([A-Za-z'"'"']*\)->\([A-Za-z'"'"']*\)$/\1\t\2/p' "$codespell" | sort -u >"$work/all"
cut -f1 "$work/all" >"$work/wrong"
cut -f2 "$work/all" >"$work/right"
known() {  # line numbers of $1's lines that the dictionary holds
  { "$lxm" check --main "$dct" --user "$work/USER.DCT" "$1" || true; } | sed -n 's/^[^:]*:\([0-9]*\):.*/\1/p' |
    sort -u >"$work/unknown"
  seq "$(wc -l <"$1")" | sort | comm -23 - "$work/unknown" | sort -n
}
known "$work/right" >"$work/right.ok"
known "$work/wrong" >"$work/wrong.ok"
comm -23 <(sort "$work/right.ok") <(sort "$work/wrong.ok") | sort -n >"$work/keep"
awk 'NR == FNR { keep[$1] = 1; next } keep[FNR]' "$work/keep" "$work/all" >"$work/pairs"
if [ "${SAMPLE:-0}" -gt 0 ]; then
  shuf -n "$SAMPLE" --random-source=<(yes) "$work/pairs" >"$work/p" && mv "$work/p" "$work/pairs"
fi
sed 's/^\([^\t]*\)\t.*/^\1/' "$work/pairs" >"$work/requests"
echo "$(wc -l <"$work/pairs") misspellings; first / within 5 / within 10 (%), seconds"

measure() {  # NAME RUNS COMMAND...
  local name=$1 n=$2 times=()
  shift 2
  for ((r = 0; r < n; r++)); do
    local start end
    start=$(date +%s.%N)
    "$@" <"$work/requests" >"$work/out"
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((n + 1) / 2))p")
  printf '%-9s %s  %6.2f s\n' "$name" \
    "$(python3 "$here/score_suggestions.py" "$work/pairs" ispell <"$work/out")" "$median"
}

for kind in ${KINDS:-best typo sound}; do
  measure "$kind" "$runs" "$lxm" -a --kind "$kind" -d "$dct" -p "$work/USER.DCT"
done
for other in ${OTHERS:-aspell hunspell}; do
  case $other in
    aspell) measure aspell "$runs" aspell -a ;;
    hunspell) measure hunspell 1 hunspell -a -d en_US ;;
  esac
done
