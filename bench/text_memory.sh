#!/usr/bin/env bash
# Peak memory of `lxm check --list` on a large text, read as text (the default) and with
# --mode plain, from standard input (a pipe) and as a file: wall and CPU seconds and max RSS,
# the median by wall time of BENCH_RUNS (3) runs, pinned to one core. The text is fortunes
# repeated to BENCH_TEXT_MB (200) MB, with an ignore control at its start, so that the text
# reading has a control to honour. BENCH_MAIN sets the main dictionary (US_LARGE.DCT).
set -euo pipefail
source "$(dirname "$0")/common.sh"
require taskset awk
[[ -x /usr/bin/time ]] || die "/usr/bin/time is missing (apt-get install time)"
require_lxm
runs=${BENCH_RUNS:-3}
main=${BENCH_MAIN:-$build_dir/bin/US_LARGE.DCT}
[[ -f $main ]] || die "no $main: build first, or set BENCH_MAIN"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
text=$work/text.txt
echo "lexmoor: ignore zzyzx" >"$text"
make_fortune_text "$work/fortunes" "${BENCH_TEXT_MB:-200}"
cat "$work/fortunes" >>"$text"
rm "$work/fortunes"
printf 'Text: %.1f MB (fortunes, repeated); %s; median of %d runs, taskset -c 0\n\n' \
  "$(awk -v b="$(stat -c %s "$text")" 'BEGIN { print b / 1048576 }')" "${lxm#"$repo_root"/}" "$runs"

# One run: "wall cpu rss_kb".
run_once() {  # stdin|file MODE...
  local from=$1
  shift
  local -a cmd=(taskset -c 0 "$lxm" check --list --main "$main" --user "$work/CUSTOM.DCT" "$@")
  if [[ $from == stdin ]]; then
    cat "$text" | /usr/bin/time -f '%e %U %S %M' -o "$work/time" "${cmd[@]}" - >"$work/out" || true
  else
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "${cmd[@]}" "$text" >"$work/out" || true
  fi
  tail -n 1 "$work/time" | awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }'
}

printf '%-7s %-12s %8s %8s %8s %10s\n' input mode wall_s cpu_s rss_MB unknown
for from in stdin file; do
  for mode in text plain; do
    median=$(for ((i = 0; i < runs; ++i)); do run_once "$from" --mode "$mode"; done |
      sort -n | awk -v m=$(((runs + 1) / 2)) 'NR == m')
    read -r wall cpu rss <<<"$median"
    printf '%-7s %-12s %8.2f %8.2f %8.1f %10d\n' "$from" "$mode" "$wall" "$cpu" \
      "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$(wc -l <"$work/out")"
  done
done
