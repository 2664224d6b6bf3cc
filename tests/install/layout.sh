#!/usr/bin/env bash
# cmake --install puts programs in bin, the dictionaries in share/lexmoor, documentation and
# manual pages in share; the installed lxm finds its dictionaries there, and a user
# dictionary goes to the data folder when the installed one cannot be written.
source "$(dirname "$0")/../clients/common.sh" cmake
expect "not programs in bin" "$(find "$prefix/bin" ! -type d ! -perm -u+x)" ""
[[ -x $prefix/bin/lxm ]] || fail "no bin/lxm"
share=$prefix/share/lexmoor
for dct in US_LARGE US_SMALL BRITISH; do
  [[ -s $share/$dct.DCT ]] || fail "no $dct.DCT in share/lexmoor"
done
[[ -f $prefix/share/doc/lexmoor/README.md ]] || fail "no README.md in share/doc/lexmoor"
# Each dictionary keeps the licence of the word list it is made from: the copyright file
# must say which.
for dct in "$share"/*.DCT; do
  grep -q "^\(Files:\)\? \+usr/share/lexmoor/${dct##*/}$" "$prefix/share/doc/lexmoor/copyright" ||
    fail "the copyright file has no stanza for ${dct##*/}"
done

cd "$scratch"
status=0
out=$(printf 'The speling of words.\n' | lxm check) || status=$?
expect "lxm check" "$out:$status" "-:1:5: speling:1"
expect "lxm dict list" "$(lxm dict list | cut -c3- | cut -d' ' -f1 | sort | tr '\n' ' ')" \
  "$(cd "$share" && ls -- *.DCT | sort | tr '\n' ' ')"
# With no settings naming one, the user dictionary goes to the data folder, even though this
# user may write to the dictionary folder.
printf '*Frobnicate\n' | lxm -a >/dev/null
expect "user dictionary" "$(lxm user list "$XDG_DATA_HOME/lexmoor/CUSTOM.DCT")" FROBNICATE
[[ ! -e $share/CUSTOM.DCT ]] || fail "a user dictionary was made in share/lexmoor"
echo "install layout: ok"
