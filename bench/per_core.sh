#!/usr/bin/env bash
# Per word and per core, beside aspell and hunspell: the same lists with the process pinned to
# 1, 2 and 4 CPUs (taskset) and unpinned. For each run: wall and CPU (user + sys) time per word,
# max RSS, and the ratios aspell/lxm of wall and of CPU time (above 1: lxm is faster).
# Lists: 5,000 codespell misspellings (suggestions); every word of the large American list once,
# shuffled, 5 % misspelled (lookup without repetition); fortunes prose (lookup with repetition);
# 2.3 M distinct random words (memory of a check whose words are nearly all unknown). hunspell
# takes about 20 us a word, 46 s a run of the random words: it checks their first 100,000.
# Then lookup_bench on the shuffled list beside a plain in-memory hash lookup of the same words.
# BENCH_RUNS (default 3): runs per figure, the median by wall time is shown. hunspell suggests
# slowly (minutes for the whole list), so it answers the first BENCH_HUNSPELL_WORDS (300).
# BENCH_PARTS (default "suggest lookup") picks the tables.
set -euo pipefail
source "$(dirname "$0")/common.sh"
require aspell hunspell taskset python3 awk /usr/bin/time
require_lxm
runs=${BENCH_RUNS:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build_dir"/bin/US_LARGE.DCT "$work"/
dct=$work/US_LARGE.DCT user=$work/CUSTOM.DCT
codespell=$(dpkg -L codespell | grep '/data/dictionary.txt$' | head -n 1)
sed -n 's/^\([A-Za-z'"'"']*\)->.*$/\1/p' "$codespell" | sort -u |
  shuf -n 5000 --random-source=<(yes) >"$work/misspelt"
sed 's/^/^/' "$work/misspelt" >"$work/requests"
head -n "${BENCH_HUNSPELL_WORDS:-300}" "$work/requests" >"$work/requests.short"
python3 - "$work/norep" <<'PY'
import random, sys
r = random.Random(12)
words = [l.rstrip("\n") for l in open("/usr/share/dict/american-english-large", encoding="utf-8")]
r.shuffle(words)
for k, w in enumerate(words):
    if r.random() < 0.05 and len(w) > 2:
        i = r.randrange(len(w))
        words[k] = w[:i] + r.choice("abcdefghijklmnopqrstuvwxyz") + w[i + 1:]
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for i in range(0, len(words), 10):
        out.write(" ".join(words[i:i + 10]) + "\n")
PY
make_fortune_text "$work/prose" 8
python3 - "$work/random" <<'PY'
import random, sys
r = random.Random(23)
letters = "abcdefghijklmnopqrstuvwxyz"
seen, words = set(), []
while len(words) < 2_300_000:
    w = "".join(r.choice(letters) for _ in range(r.randint(3, 12)))
    if w not in seen:
        seen.add(w)
        words.append(w)
with open(sys.argv[1], "w", encoding="ascii") as out:
    for i in range(0, len(words), 10):
        out.write(" ".join(words[i:i + 10]) + "\n")
PY
head -n 10000 "$work/random" >"$work/random.short"

pinnings=("taskset -c 0" "taskset -c 0,1" "taskset -c 0-3" "")
pinning_name() { [[ -z $1 ]] && echo "unpinned ($(nproc --all) CPUs)" || echo "${1#taskset -c } pinned"; }

# One run of COMMAND < INPUT: "wall cpu rss_kb".
run_once() {  # INPUT COMMAND...
  local input=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" <"$input" >"$work/out" 2>/dev/null || true
  # A failing status (unknown words) adds a line before the figures.
  tail -n 1 "$work/time" | awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }'
}

# The median by wall time of "wall cpu rss_kb" lines.
median_run() {
  sort -n | awk -v m=$(((runs + 1) / 2)) 'NR == m'
}

# One table: rows of tools, per pinning; the ratios are of times per word.
# ROWS: "name|input|words|command..." lines.
table() {  # TITLE BASELINE_NAME ROW...
  local title=$1 base=$2 pin row name input words cmd
  shift 2
  printf '\n== %s\n' "$title"
  printf '%-22s %-26s %9s %9s %10s %8s %8s %8s\n' pinning tool wall_s "us/word" "cpu_us/w" \
    rss_MB "x wall" "x cpu"
  for pin in "${pinnings[@]}"; do
    declare -A wall=() cpu=() runs_of=()
    local lines=() i
    # The tools take turns, run by run: the host's slow spells fall on all of them alike.
    for ((i = 0; i < runs; ++i)); do
      for row in "$@"; do
        IFS='|' read -r name input words cmd <<<"$row"
        runs_of[$name]+="$(run_once "$input" $pin $cmd)"$'\n'
      done
    done
    for row in "$@"; do
      IFS='|' read -r name input words cmd <<<"$row"
      read -r w c m <<<"$(printf '%s' "${runs_of[$name]}" | median_run)"
      wall[$name]=$(awk -v w="$w" -v k="$words" 'BEGIN { print w / k }')
      cpu[$name]=$(awk -v c="$c" -v k="$words" 'BEGIN { print c / k }')
      lines+=("$name|$words|$w|$c|$m")
    done
    for row in "${lines[@]}"; do
      IFS='|' read -r name words w c m <<<"$row"
      awk -v p="$(pinning_name "$pin")" -v n="$name" -v k="$words" -v w="$w" -v c="$c" -v m="$m" \
        -v bw="${wall[$base]}" -v bc="${cpu[$base]}" 'BEGIN {
          printf "%-22s %-26s %9.3f %9.1f %10.1f %8.1f %8.2f %8.2f\n", p, n, w, 1e6 * w / k,
            1e6 * c / k, m / 1024, (w > 0 ? bw * k / w : 0), (c > 0 ? bc * k / c : 0) }'
    done
    unset wall cpu runs_of
  done
}

parts=${BENCH_PARTS:-suggest lookup}
n=$(wc -l <"$work/misspelt")
[[ $parts == *suggest* ]] && suggest="$lxm suggest --main $dct --user $user --kind"
[[ $parts == *suggest* ]] && table "Suggestions for $n codespell misspellings (x: aspell / lxm)" "aspell -a" \
  "lxm suggest best|$work/misspelt|$n|$suggest best -" \
  "lxm suggest typo|$work/misspelt|$n|$suggest typo -" \
  "lxm suggest sound|$work/misspelt|$n|$suggest sound -" \
  "aspell -a|$work/requests|$n|aspell -a -d en_US" \
  "hunspell -a|$work/requests.short|$(wc -l <"$work/requests.short")|hunspell -a -d en_US"

count_words() { LC_ALL=C grep -oE "[A-Za-z][A-Za-z']*" "$1" | wc -l; }
[[ $parts == *lookup* ]] && for text in norep prose random; do
  words=$(count_words "$work/$text")
  hunspell_text=$work/$text
  [[ $text == random ]] && hunspell_text=$work/random.short
  case $text in
    norep) title="every word once, shuffled, 5 % misspelt" ;;
    prose) title="fortunes prose" ;;
    random) title="distinct random words, nearly all unknown" ;;
  esac
  table "Lookup, $title: $words words (x: aspell / lxm)" "aspell list" \
    "lxm check --list|$work/$text|$words|$lxm check --list --main $dct --user $user" \
    "aspell list|$work/$text|$words|aspell list -d en_US" \
    "hunspell -l|$hunspell_text|$(count_words "$hunspell_text")|hunspell -l -d en_US"
done

printf '\n== In process, one CPU: lookup of the shuffled words beside a plain hash set\n'
tr ' ' '\n' <"$work/norep" | grep -v '^$' >"$work/norep.words"
LEXMOOR_DCT=$dct LEXMOOR_WORDS=$work/norep.words taskset -c 0 "$build_dir/bin/lookup_bench" \
  --benchmark_min_time=1 2>/dev/null | grep -E '^BM_|^Benchmark'
