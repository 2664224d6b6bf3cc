#!/bin/bash
# German, French and Spanish beside aspell and hunspell with their own dictionaries for the
# same language, in the same run: unknown words per 1,000 on translated manual pages (sections
# 2-8; section 1 gives the commonness levels of the shipped dictionaries), and the best kind on
# misspellings made from that text by single edits. Per program: dictionary bytes and words,
# unknown per 1,000, first / within 5 / within 10 (%), seconds wall and CPU, and wall pinned to
# one core (taskset -c 0).
# Run by hand: bench/languages.sh [BUILD_DIR]. Environment: LANGS="de fr es", COUNT=5000,
# PROGRAMS="lxm hunspell aspell" (those measured; the misspellings are the same whatever it
# holds), PINNED="lxm aspell" (those run pinned too: hunspell, one thread and by far the slowest,
# takes about its CPU time pinned).
set -euo pipefail
build=${1:-build}
lxm=$build/bin/lxm
here=$(cd "$(dirname "$0")" && pwd)
count=${COUNT:-5000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 PYTHONIOENCODING=utf-8
for tool in aspell hunspell groff preconv taskset python3; do
  command -v "$tool" >/dev/null || { echo "${0##*/}: $tool missing (scripts/install-deps.sh)" >&2; exit 2; }
done
declare -A dct=([de]=GERMAN [fr]=FRENCH [es]=SPANISH)
declare -A hun=([de]=de_DE [fr]=fr_FR [es]=es_ES)
declare -A asp=([de]=de_DE [fr]=fr [es]=es)

plain_text() {  # LANG > TEXT: the manual pages, their markup taken off by groff
  mkdir -p "$work/man"
  rm -f "$work/man"/*
  find "/usr/share/man/$1" -path "*/man[2-8]/*.gz" -print0 | sort -z |
    xargs -0 -P 6 -I{} sh -c 'zcat "$1" | preconv -e utf-8 | groff -mandoc -Tutf8 -P-cbou \
      >"$2/$(echo "$1" | tr / _).txt" 2>/dev/null || true' sh {} "$work/man"
  find "$work/man" -name '*.txt' -print0 | sort -z | xargs -0 cat
}

unknown() {  # PROGRAM LANG < WORDS: the unknown ones, one a line
  case $1 in
    lxm) "$lxm" -l -d "$build/bin/${dct[$2]}.DCT" -p "$work/USER.DCT" ;;
    hunspell) hunspell -l -i utf-8 -d "${hun[$2]}" ;;
    aspell) aspell list --encoding=utf-8 -l "${asp[$2]}" ;;
  esac
}

suggest_command() {  # PROGRAM LANG: the command answering "^WORD" lines in the pipe protocol
  case $1 in
    lxm) echo "$lxm" -a --kind best -d "$build/bin/${dct[$2]}.DCT" -p "$work/USER.DCT" ;;
    hunspell) echo hunspell -a -i utf-8 -d "${hun[$2]}" ;;
    aspell) echo aspell -a --encoding=utf-8 -l "${asp[$2]}" ;;
  esac
}

aspell_files() {  # NAME.multi or NAME.rws: the word files it adds
  local f=/usr/lib/aspell/$1
  [[ -e $f ]] || f=/var/lib/aspell/$1
  if [[ $1 == *.multi ]]; then
    for part in $(sed -n 's/^add //p' "$f"); do aspell_files "$part"; done
  else
    readlink -f "$f"
  fi
}

size_and_words() {  # PROGRAM LANG: "BYTES WORDS" (hunspell and aspell: stems before affixes)
  case $1 in
    lxm)
      local file=$build/bin/${dct[$2]}.DCT
      echo "$(stat -c %s "$file") $("$lxm" dict info "$file" | sed -n 's/^words: //p')" ;;
    hunspell)
      local base=/usr/share/hunspell/${hun[$2]}
      echo "$(cat "$base.dic" "$base.aff" | wc -c) $(head -n 1 "$base.dic" | tr -dc 0-9)" ;;
    aspell)
      echo "$(aspell_files "${asp[$2]}.multi" | xargs cat | wc -c)" \
        "$(aspell -l "${asp[$2]}" dump master | wc -l)" ;;
  esac
}

timed() {  # OUT COMMAND... < IN: prints "wall cpu"
  local out=$1
  shift
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >"$out"
  awk '{ printf "%6.2f %6.2f", $1, $2 + $3 }' "$work/time"
}

printf '%-4s %-9s %9s %8s %8s  %-17s %-13s %s\n' lang program bytes words unk/1000 \
  "top1 top5 top10" "wall cpu s" "pinned s"
for lang in ${LANGS:-de fr es}; do
  plain_text "$lang" >"$work/text"
  python3 "$here/lang_words.py" tokens <"$work/text" >"$work/tokens"
  # Misspellings of words that every program knows, unknown to every program.
  python3 "$here/lang_words.py" misspell "$lang" $((count * 4)) 1 <"$work/tokens" >"$work/all"
  cut -f1,2 --output-delimiter=$'\n' "$work/all" | sort -u >"$work/words"
  for p in lxm hunspell aspell; do unknown "$p" "$lang" <"$work/words" | sort -u >"$work/$p.unknown"; done
  awk -F'\t' -v most="$count" 'FILENAME != ARGV[ARGC - 1] { n[$0]++; next }
              n[$1] == 3 && !($2 in n) && kept++ < most { print }' \
    "$work/lxm.unknown" "$work/hunspell.unknown" "$work/aspell.unknown" "$work/all" >"$work/pairs"
  sed 's/^\([^\t]*\)\t.*/^\1/' "$work/pairs" >"$work/requests"
  tokens=$(wc -l <"$work/tokens")
  for p in ${PROGRAMS:-lxm hunspell aspell}; do
    unk=$(unknown "$p" "$lang" <"$work/tokens" | wc -l)
    cmd=$(suggest_command "$p" "$lang")
    times=$(timed "$work/out" $cmd <"$work/requests")
    pinned=-
    if [[ " ${PINNED:-lxm aspell} " == *" $p "* ]]; then
      pinned=$(timed /dev/null taskset -c 0 $cmd <"$work/requests" | awk '{ print $1 }')
    fi
    scores=$(python3 "$here/score_suggestions.py" "$work/pairs" ispell <"$work/out" | awk '{ print $1, $2, $3 }')
    printf '%-4s %-9s %9s %8s %8.1f  %-17s %-13s %s\n' "$lang" "$p" $(size_and_words "$p" "$lang") \
      "$(echo "1000 * $unk / $tokens" | bc -l)" "$scores" \
      "$times" "$pinned"
  done
  echo "$lang: $tokens words of text, $(wc -l <"$work/pairs") misspellings"
done
