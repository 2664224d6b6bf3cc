#!/usr/bin/env bash
# kill -9 in the middle of `lxm user add FILE <3,000 words>`, again and again. After each kill
# `lxm check --user FILE`, a read-only reader, must work at once (old words known, nothing on
# stderr, the file untouched); then the next run repairs the file (lxm user list), which must
# hold every word it held before, the words added before the kill in their order, and
# nothing else.
# bench/kill_user_add.sh [BUILD_DIR] [KILLS] [SEQUENCE] [WORDS]
# SEQUENCE: plain (the above); symlink (the killed run adds through a symbolic link, then two
# words are added through the real name and must be listed through the link); restore (after
# the kill the old file is copied back over it, as a backup is restored, and must be listed
# exactly as it was). WORDS (default 3000) is how many the killed run adds.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
kills=${2:-200}
sequence=${3:-plain}
count=${4:-3000}
case $sequence in plain | symlink | restore) ;; *) echo "${0##*/}: unknown sequence $sequence" >&2; exit 2 ;; esac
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
words $((count + 300)) 2 | grep -vxFf old | awk -v n="$count" 'NR <= n' >new
[[ $(wc -l <new) -eq $count ]] || { echo "${0##*/}: could not make $count new words" >&2; exit 2; }
"$lxm" user add BASE.DCT $(cat old)
upper <old | sort >old.upper
upper <new >new.upper

invented=0 lost=0 torn=0 completed=0 journals=0 kept_total=0 checks_failed=0 set_aside=0
shuf -n 50 --random-source=old old >text  # words the check must know, whatever the kill left
ln -s U.DCT LINK.DCT
through=U.DCT
[[ $sequence == symlink ]] && through=LINK.DCT
start=$(date +%s.%N)
"$lxm" user reset U.DCT
/usr/bin/time -f '%e %U %S' -o full.time "$lxm" user add U.DCT $(cat new)
read -r full_wall full_user full_sys <full.time
for ((i = 1; i <= kills; i++)); do
  # The same file, back to the old words; a journal a failed listing left would otherwise be
  # rolled back over them.
  rm -f U.DCT-journal U.DCT-journal.stale*
  cat BASE.DCT >U.DCT
  "$lxm" user add "$through" $(cat new) 2>/dev/null &
  pid=$!
  sleep "$(awk -v r="$RANDOM$RANDOM" -v t="$full_wall" 'BEGIN { printf "%.3f", (r % 100000) / 100000 * t }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null && ((completed += 1)) || true
  [[ -e U.DCT-journal ]] && ((journals += 1))
  cp U.DCT left.dct
  status=0
  "$lxm" check --user U.DCT text >checked 2>check.err || status=$?
  if ((status != 0)) || [[ -s check.err ]] || ! cmp -s U.DCT left.dct; then
    echo "kill $i: check --user gives status $status: $(cat check.err)"
    ((checks_failed += 1))
  fi
  case $sequence in
    symlink)
      "$lxm" user add U.DCT qqmarkone qqmarktwo || { echo "kill $i: add through the real name failed"; ((torn += 1)); }
      ;;
    restore)
      cp BASE.DCT U.DCT  # cp keeps the inode, as restoring a backup does
      ;;
  esac
  "$lxm" user list "$through" >listed 2>list.err || { echo "kill $i: cannot list: $(cat list.err)"; ((torn += 1)); continue; }
  grep -q 'set aside' list.err && ((set_aside += 1))
  [[ -e U.DCT-journal ]] && { echo "kill $i: journal left after repair"; ((torn += 1)); }
  marks=0
  if [[ $sequence == symlink ]]; then
    n_marks=$(grep -cx 'QQMARKONE\|QQMARKTWO' listed || true)
    ((n_marks == 2)) || { echo "kill $i: $((2 - n_marks)) words added through the real name lost"; ((lost += 2 - n_marks)); }
    marks=$n_marks
    grep -vx 'QQMARKONE\|QQMARKTWO' listed >listed.rest || true
    mv listed.rest listed
  fi
  if [[ $sequence == restore ]]; then
    n_inv=$(sort listed | comm -23 - old.upper | wc -l)
    n_old=$(sort listed | comm -13 - old.upper | wc -l)
    ((invented += n_inv, lost += n_old)) || true
    ((n_inv + n_old == 0)) || echo "kill $i: restored copy: $n_inv invented, $n_old lost"
    cmp -s BASE.DCT U.DCT || { echo "kill $i: the restored copy was changed"; ((torn += 1)); }
    continue
  fi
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
  [[ $walked -eq $(($(wc -l <listed) + 1 + marks)) ]] || { echo "kill $i: walk gives $walked words"; ((torn += 1)); }
  ((invented += n_inv, lost += n_old + n_gap, kept_total += kept)) || true
  ((n_inv + n_old + n_gap == 0)) || echo "kill $i: $n_inv invented, $n_old old lost, $n_gap new lost"
done
end=$(date +%s.%N)
printf 'sequence: %s\n' "$sequence"
printf 'kills: %d (runs finished before their kill: %d; journals found: %d, set aside: %d)\n' \
  "$kills" "$completed" "$journals" "$set_aside"
printf 'check --user failures: %d\n' "$checks_failed"
printf 'invented words: %d  lost words: %d  damaged trees: %d\n' "$invented" "$lost" "$torn"
[[ $sequence == restore ]] || printf 'new words kept per kill: %d on average of %d\n' $((kept_total / kills)) "$count"
printf 'one whole run of %d additions: %s s wall, %s s user, %s s sys\n' "$count" \
  "$full_wall" "$full_user" "$full_sys"
printf 'loop: %.0f s\n' "$(echo "$end - $start" | bc)"
