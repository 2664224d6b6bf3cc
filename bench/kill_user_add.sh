#!/usr/bin/env bash
# kill -9 in the middle of `lxm user add FILE <3,000 words>`, again and again: after each kill
# the next run repairs the file (lxm user list), which must hold every word it held before,
# the words added before the kill in their order, and nothing else.
# bench/kill_user_add.sh [BUILD_DIR] [KILLS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
kills=${2:-200}
lxm=$build/bin/lxm
[[ -x $lxm ]] || { echo "${0##*/}: build $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

words() {  # COUNT SEED: distinct lower-case words spread over the whole tree
  awk -v n="$1" -v seed="$2" 'BEGIN { srand(seed)
    while (count < n) { w = ""; len = 4 + int(rand() * 6)
      for (k = 0; k < len; k++) w = w sprintf("%c", 97 + int(rand() * 26))
      if (!(w in seen)) { seen[w] = 1; print w; count++ } } }'
}
upper() { tr '[:lower:]' '[:upper:]'; }

words 300 1 >old
words 3300 2 | grep -vxFf old | awk 'NR <= 3000' >new
[[ $(wc -l <new) -eq 3000 ]] || { echo "${0##*/}: could not make 3000 new words" >&2; exit 2; }
"$lxm" user add BASE.DCT $(cat old)
upper <old | sort >old.upper
upper <new >new.upper

invented=0 lost=0 torn=0 completed=0 journals=0 kept_total=0
start=$(date +%s.%N)
"$lxm" user reset U.DCT
/usr/bin/time -f '%e %U %S' -o full.time "$lxm" user add U.DCT $(cat new)
read -r full_wall full_user full_sys <full.time
for ((i = 1; i <= kills; i++)); do
  # The same file, back to the old words; a journal a failed listing left would otherwise be
  # rolled back over them.
  rm -f U.DCT-journal
  cat BASE.DCT >U.DCT
  "$lxm" user add U.DCT $(cat new) 2>/dev/null &
  pid=$!
  sleep "$(awk -v r="$RANDOM$RANDOM" -v t="$full_wall" 'BEGIN { printf "%.3f", (r % 100000) / 100000 * t }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null && ((completed += 1)) || true
  [[ -e U.DCT-journal ]] && ((journals += 1))
  "$lxm" user list U.DCT >listed 2>list.err || { echo "kill $i: cannot list: $(cat list.err)"; ((torn += 1)); continue; }
  [[ -e U.DCT-journal ]] && { echo "kill $i: journal left after repair"; ((torn += 1)); }
  # Invented: listed but neither old nor new. Lost: an old word missing, or a new word missing
  # although a later one is there (additions go in argument order).
  cat old.upper new.upper | sort >known
  n_inv=$(sort listed | comm -23 - known | wc -l)
  n_old=$(sort listed | comm -13 - old.upper | wc -l)
  last=$(grep -nxFf listed new.upper | tail -n 1 | cut -d: -f1 || true)
  last=${last:-0}
  n_gap=$(head -n "$last" new.upper | grep -cvxFf listed || true)
  kept=$(grep -cxFf new.upper listed || true)
  [[ $kept -eq $last ]] || n_gap=$((n_gap > 0 ? n_gap : 1))
  # The tree is whole: a depth-first walk gives each word once, and the word A.
  walked=$("$lxm" dict words U.DCT | wc -l)
  [[ $walked -eq $(($(wc -l <listed) + 1)) ]] || { echo "kill $i: walk gives $walked words"; ((torn += 1)); }
  ((invented += n_inv, lost += n_old + n_gap, kept_total += kept)) || true
  ((n_inv + n_old + n_gap == 0)) || echo "kill $i: $n_inv invented, $n_old old lost, $n_gap new lost"
done
end=$(date +%s.%N)
printf 'kills: %d (runs finished before their kill: %d; journals found and rolled back: %d)\n' \
  "$kills" "$completed" "$journals"
printf 'invented words: %d  lost words: %d  damaged trees: %d\n' "$invented" "$lost" "$torn"
printf 'new words kept per kill: %d on average of 3000\n' $((kept_total / kills))
printf 'one whole run of 3000 additions: %s s wall, %s s user, %s s sys\n' \
  "$full_wall" "$full_user" "$full_sys"
printf 'loop: %.0f s\n' "$(echo "$end - $start" | bc)"
