#!/usr/bin/env bash
# Precision of `lxm check --fix` on codespell's list: every misspelling with one listed
# correction is written on a line of its own, the file is fixed in place, and each changed
# line is compared with the listed correction.
# bench/fix_precision.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
require codespell awk paste
require_lxm

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list=$(dpkg -L codespell | grep '/data/dictionary.txt$' | head -n 1)
# Single corrections of lower-case words only: a listed "a, b" has no one right answer.
LC_ALL=C sed -n "s/^\([a-z']*\)->\([a-z']*\)\$/\1 \2/p" "$list" >"$work/pairs"
cut -d' ' -f1 "$work/pairs" >"$work/text.txt"
cp "$work/text.txt" "$work/before.txt"
status=0
"$lxm" check --fix --main "$build_dir/bin/US_LARGE.DCT" --user "$work/none.dct" \
  --no-project-words "$work/text.txt" >"$work/left" 2>"$work/fixed" || status=$?
((status <= 1)) || die "lxm check --fix failed: $(cat "$work/fixed")"
paste -d' ' "$work/pairs" "$work/text.txt" | awk '
  $1 != $3 { applied++; if ($3 == $2) right++ }
  END {
    printf "codespell pairs: %d; corrected: %d (%.1f %%); listed correction: %d\n",
           NR, applied, 100 * applied / NR, right
    printf "precision: %.2f %%\n", 100 * right / applied
  }'
