# Helpers shared by the benchmark scripts (sourced, not run).

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${LEXMOOR_BUILD:-$repo_root/build}
lxm=$build_dir/bin/lxm
runs=${BENCH_RUNS:-5}

die() {
  echo "${0##*/}: $*" >&2
  exit 2
}

require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || die "$tool is missing (bash scripts/install-deps.sh)"
  done
}

require_lxm() {
  [[ -x $lxm ]] || die "no $lxm: build first (cmake --build build), or set LEXMOOR_BUILD"
}

# Runs "$@" (stdin from $bench_input, stdout to $bench_output) $runs times; prints the median of
# the wall-clock times in seconds.
median_seconds() {
  local i start end
  local -a times=()
  for ((i = 0; i < runs; ++i)); do
    start=$(date +%s%N)
    "$@" <"$bench_input" >"$bench_output" || (($? == 1)) || die "failed: $*"
    end=$(date +%s%N)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk '{ t[NR] = $1 } END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
                              printf "%.3f\n", m / 1e9 }'
}

# Writes to $1 the plain fortune files (not the .dat indexes or the .u8 links), repeated up to
# $2 MB.
make_fortune_text() {
  local out=$1 target=$(($2 * 1024 * 1024)) fortunes=/usr/share/games/fortunes
  [[ -d $fortunes ]] || die "no $fortunes (apt-get install fortunes)"
  find "$fortunes" -maxdepth 1 -type f ! -name '*.dat' ! -name '*.u8' -print0 | sort -z |
    xargs -0 cat >"$out.once"
  : >"$out"
  while (($(stat -c %s "$out") < target)); do
    cat "$out.once" >>"$out"
  done
  rm -f "$out.once"
}
