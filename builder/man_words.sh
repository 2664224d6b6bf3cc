#!/bin/sh
# Words of a language's translated manual pages by how often they occur, for the commonness
# levels of its dictionary: OUT_TOP gets the TOP most frequent, OUT_SEEN every word seen at
# least three times, most frequent first. Markup goes roughly: requests, font and character
# escapes; what is left of it is no word of any list.
# man_words.sh MANDIR TOP OUT_TOP OUT_SEEN
set -eu
export LC_ALL=C.UTF-8
find "$1" -name '*.gz' | sort | xargs zcat -- |
  sed -e '/^\.\\"/d' -e 's/^\.[A-Za-z]* *//' \
    -e 's/\\f[A-Z]//g; s/\\f(..//g; s/\\f\[[^]]*\]//g; s/\\(..//g; s/\\\[[^]]*\]//g' |
  grep -oP '\p{L}+' | sort | uniq -c | sort -k1,1nr -k2,2 | awk '$1 >= 3 { print $2 }' >"$4.part"
head -n "$2" "$4.part" >"$3"
mv "$4.part" "$4"
