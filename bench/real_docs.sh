#!/usr/bin/env bash
# Reports per 1,000 words of lxm check and of aspell's Markdown mode on the Markdown files
# (.md, .markdown, .mdx) under each FOLDER: how often each interrupts on documentation nobody
# tuned it on. bench/real_docs.sh FOLDER... (LXM=another lxm to compare, default the build's).
# Words are counted by wc -w over the raw files, the same for both checkers; every occurrence
# counts as a report, as both print one line for each.
set -euo pipefail
source "$(dirname "$0")/common.sh"
(($# >= 1)) || die "usage: $0 FOLDER..."
lxm=${LXM:-$lxm}
[[ -x $lxm ]] || die "no $lxm: build first (cmake --build build), or set LXM"
require aspell wc find xargs
dict=$(dirname "$lxm")/US_LARGE.DCT
[[ -f $dict ]] || die "no $dict: build the dictionaries target"
aspell dump modes | grep -q '^markdown' || die "this aspell has no markdown mode"

list=$(mktemp)
reports=$(mktemp)
trap 'rm -f "$list" "$reports"' EXIT

per_kwords() { awk -v r="$1" -v w="$2" 'BEGIN { printf "%.1f", w ? 1000 * r / w : 0 }'; }

aspell_reports() {
  local file count=0
  while IFS= read -r file; do
    count=$((count + $(aspell --mode=markdown --lang=en_US --encoding=utf-8 list <"$file" | wc -l)))
  done <"$list"
  echo "$count"
}

printf '%-28s %6s %9s %10s %10s\n' folder files words lxm aspell
for folder in "$@"; do
  [[ -d $folder ]] || die "no folder $folder"
  find "$folder" -type f \( -name '*.md' -o -name '*.markdown' -o -name '*.mdx' \) \
    -not -path '*/node_modules/*' | sort >"$list"
  files=$(wc -l <"$list")
  ((files > 0)) || die "no Markdown files under $folder"
  words=$(xargs -d '\n' cat <"$list" | wc -w)
  # xargs says 123 when some lxm found unknown words (status 1), more when one failed
  status=0
  xargs -d '\n' "$lxm" check --no-project-words --main "$dict" --user /nonexistent/U.DCT \
    --mode markdown <"$list" >"$reports" || status=$?
  ((status == 0 || status == 123)) || die "lxm check failed on $folder"
  lxm_reports=$(wc -l <"$reports")
  printf '%-28s %6d %9d %10s %10s\n' "${folder##*/}" "$files" "$words" \
    "$(per_kwords "$lxm_reports" "$words")" "$(per_kwords "$(aspell_reports)" "$words")"
done
