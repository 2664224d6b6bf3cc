#!/bin/sh
# Every word form that a hunspell dictionary makes of its stems and affixes, one a line, for a
# language whose Debian word list holds few inflected forms. Lines on which unmunch left affix
# flags unexpanded are left out.
# hunspell_forms.sh UNMUNCH DICTIONARY OUT   (DICTIONARY without .dic / .aff)
set -eu
"$1" "$2.dic" "$2.aff" 2>/dev/null | grep -v / >"$3.part" || true
[ -s "$3.part" ] || { echo "$0: no word forms from $2" >&2; exit 1; }
mv "$3.part" "$3"
