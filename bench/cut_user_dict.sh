#!/usr/bin/env bash
# A user dictionary of 3,000 added words cut at every boundary of its layout and every 97
# bytes: at each cut, lxm user add, lxm user reset and the pipe's *word must refuse the file
# and leave it byte for byte, and lxm user repair must keep only words that were added.
# bench/cut_user_dict.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lxm=$build/bin/lxm
[[ -x $lxm ]] || { echo "${0##*/}: build $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

awk 'BEGIN { srand(7); split("ka lo mer tis ung pra ve dor s qu ex", s, " ")
  for (n = 0; n < 3000; n++) { w = ""; len = 2 + int(rand() * 4)
    for (k = 0; k < len; k++) w = w s[1 + int(rand() * 11)]; print w } }' >words
"$lxm" user add GOOD.DCT $(cat words)
"$lxm" user list GOOD.DCT >all
size=$(stat -c %s GOOD.DCT)
cuts=$( { printf '%s\n' 0 15 60 61 62 70 77 78 79 $((size - 1)); seq 0 97 $((size - 1)); } | sort -nu)

count=0 refused=0 repaired=0 kept=0 invented=0
for at in $cuts; do
  count=$((count + 1))
  head -c "$at" GOOD.DCT >CUT.DCT
  cp CUT.DCT BEFORE.DCT
  wrote=0
  "$lxm" user add CUT.DCT qzaddedword 2>/dev/null && wrote=1
  "$lxm" user reset CUT.DCT 2>/dev/null && wrote=1
  printf '*qzpiped\n' | "$lxm" -a -p CUT.DCT >/dev/null 2>&1 || true
  cmp -s CUT.DCT BEFORE.DCT || wrote=1
  ((wrote)) || refused=$((refused + 1))
  rm -f CUT.DCT.repaired
  "$lxm" user repair CUT.DCT >/dev/null 2>&1 || continue
  repaired=$((repaired + 1))
  "$lxm" user list CUT.DCT.repaired >kept
  kept=$((kept + $(wc -l <kept)))
  invented=$((invented + $(comm -13 all kept | wc -l)))
done
echo "$size bytes, $(wc -l <all) words; $count cuts: $refused refused every change unchanged," \
  "$repaired repaired, $kept words kept in all, $invented invented"
((refused == count && invented == 0))
