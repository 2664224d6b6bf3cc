#!/usr/bin/env bash
# Change All in the window over a large document: BENCH_TEXT_MB (default 20) MB with
# BENCH_OCCURRENCES (20000) misspellings in three letter cases, against a check of the same
# text with nothing to change, and the one Undo that takes it back; wall and CPU time, pinned
# to one core, BENCH_RUNS (5) runs.
set -euo pipefail
source "$(dirname "$0")/common.sh"
require taskset
bench=$build_dir/bin/change_all_bench
[[ -x $bench ]] || die "no $bench: build with the window (LEXMOOR_GUI)"
for ((i = 0; i < runs; ++i)); do
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} taskset -c 0 \
    "$bench" "${BENCH_TEXT_MB:-20}" "${BENCH_OCCURRENCES:-20000}" 2>/dev/null
  echo
done
