#!/usr/bin/env bash
# Whole-tree checking: a tree of the text and Markdown documents Debian ships (/usr/share/doc,
# compressed ones unpacked), checked by `lxm check` beside codespell and `hunspell -l` on the
# same files. Wall and CPU seconds (user + system), free and pinned to one core
# (taskset -c 0); each the median of BENCH_RUNS (5) runs.
# Then Markdown alone: reports per 1,000 words of `lxm check` (Markdown mode) beside
# `aspell --mode=markdown list`, and the words aspell reports that lxm does not.
# BENCH_MAX_KB (default 256) leaves out larger files, so that hunspell's run stays short.
# bench/tree_speed.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
require codespell hunspell aspell taskset gzip /usr/bin/time
require_lxm

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir "$tree"
n=0
while IFS= read -r -d '' f; do
  name=${f#/usr/share/doc/}
  name=${name//\//__}
  case $f in
  *.gz) gzip -dc "$f" >"$tree/${name%.gz}" 2>/dev/null || rm -f "$tree/${name%.gz}" ;;
  *) cp "$f" "$tree/$name" ;;
  esac
  n=$((n + 1))
done < <(find /usr/share/doc -type f \( -name '*.md' -o -name '*.md.gz' -o -name '*.markdown' \
  -o -name '*.txt' -o -name '*.txt.gz' -o -name 'README*' -o -name 'NEWS*' -o -name 'changelog*' \
  -o -name 'copyright' \) -size -"${BENCH_MAX_KB:-256}"k -print0 | sort -z)
# hunspell stops at nothing, but a binary file would only measure its reading.
find "$tree" -type f -exec grep -lIL . {} + 2>/dev/null | xargs -r rm -f
files=$(find "$tree" -type f | wc -l)
bytes=$(du -sb "$tree" | cut -f1)
words=$(find "$tree" -type f -print0 | xargs -0 cat | LC_ALL=C grep -oE "[A-Za-z][A-Za-z']*" | wc -l)
printf 'Tree: %d files (%d Markdown), %.1f MB, %d words; median of %d runs\n\n' "$files" \
  "$(find "$tree" -name '*.md' -o -name '*.markdown' | wc -l)" \
  "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" "$words" "$runs"

dict=$build_dir/bin/US_LARGE.DCT
lxm_run() { "$lxm" check --mode text --main "$dict" --user "$work/none.dct" "$tree"; }
codespell_run() { codespell "$tree"; }
hunspell_run() { find "$tree" -type f -print0 | xargs -0 hunspell -l -d en_US; }

# Median wall and CPU seconds of "$@" over $runs runs.
measure() {
  local i
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >"$work/out" 2>/dev/null || true
    tail -n 1 "$work/time" | awk '{ printf "%s %.2f\n", $1, $2 + $3 }'
  done | sort -n | awk '{ w[NR] = $1; c[NR] = $2 } END { m = int((NR + 1) / 2); print w[m], c[m] }'
}

printf '%-12s %10s %10s %14s %14s %10s\n' tool wall cpu 'wall (1 core)' 'cpu (1 core)' reports
declare -A wall
for tool in lxm codespell hunspell; do
  export -f "${tool}_run"
  export lxm dict work tree
  read -r w c < <(measure bash -c "${tool}_run")
  read -r w1 c1 < <(measure taskset -c 0 bash -c "${tool}_run")
  wall[$tool]=$w
  bash -c "${tool}_run" >"$work/$tool.out" 2>/dev/null || true
  printf '%-12s %10s %10s %14s %14s %10d\n' "$tool" "$w" "$c" "$w1" "$c1" "$(wc -l <"$work/$tool.out")"
done
awk -v l="${wall[lxm]}" -v c="${wall[codespell]}" -v h="${wall[hunspell]}" \
  'BEGIN { printf "\nlxm is %.0fx faster than codespell, %.0fx faster than hunspell -l (wall)\n", c / l, h / l }'

# Markdown: reports per 1,000 words, file by file.
echo
lx=0 as=0 mdwords=0 lost=0
: >"$work/lost"
while IFS= read -r -d '' f; do
  w=$(LC_ALL=C grep -oE "[A-Za-z][A-Za-z']*" "$f" | wc -l)
  "$lxm" check --list --main "$dict" --user "$work/none.dct" "$f" >"$work/l" 2>/dev/null || true
  aspell --mode=markdown --lang=en_US list <"$f" >"$work/a" 2>/dev/null || true
  mdwords=$((mdwords + w))
  lx=$((lx + $(wc -l <"$work/l")))
  as=$((as + $(wc -l <"$work/a")))
  # Words aspell reports in the file that lxm reports nowhere in it.
  comm -23 <(sort -u "$work/a") <(sort -u "$work/l") | sed "s|^|${f##*/}: |" >>"$work/lost"
done < <(find "$tree" -type f \( -name '*.md' -o -name '*.markdown' \) -print0 | sort -z)
lost=$(wc -l <"$work/lost")
awk -v l="$lx" -v a="$as" -v w="$mdwords" 'BEGIN {
  printf "Markdown: %d words; lxm %d reports (%.1f per 1,000 words), aspell --mode=markdown %d (%.1f per 1,000)\n",
         w, l, 1000 * l / w, a, 1000 * a / w }'
echo "Words aspell reports and lxm does not, per file: $lost (a sample of 15, shuffled):"
shuf -n 15 --random-source=<(yes) "$work/lost" | sed 's/^/  /'
