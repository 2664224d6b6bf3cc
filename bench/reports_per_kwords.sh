#!/usr/bin/env bash
# Reports of lxm check per 1,000 words of some files, as a user runs it (each file read as
# its name says): how often a checker interrupts on text nobody tuned it on.
# bench/reports_per_kwords.sh LIST [LXM]  (LIST: one file a line; LXM: another lxm to compare,
# default the build's). Words are counted as wc -w counts them, the same for every lxm.
set -euo pipefail
source "$(dirname "$0")/common.sh"
(($# >= 1)) || die "usage: $0 LIST [LXM] [CHECK OPTION...]"
list=$1
[[ $# -ge 2 ]] && lxm=$2
shift $(($# >= 2 ? 2 : 1))
require wc xargs
[[ -x $lxm ]] || die "no $lxm"
dict=$build_dir/bin/US_LARGE.DCT
words=$(xargs -d '\n' cat <"$list" | wc -w)
reports=$(xargs -d '\n' "$lxm" check --list --no-project-words --main "$dict" \
  --user /nonexistent/U.DCT "$@" <"$list" | wc -l || true)
awk -v r="$reports" -v w="$words" -v f="$(wc -l <"$list")" \
  'BEGIN { printf "%d files, %d words, %d reports, %.1f per 1,000 words\n", f, w, r, 1000 * r / w }'
