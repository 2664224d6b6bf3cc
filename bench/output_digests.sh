#!/usr/bin/env bash
# Digests of everything lxm prints over the benchmark lists, so that a change meant to keep
# behaviour can show it did: run before and after, compare the two outputs.
# bench/output_digests.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lxm=$build/bin/lxm
[[ -x $lxm && -f $build/bin/US_LARGE.DCT ]] || { echo "${0##*/}: build $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Names in the output are relative, so digests of two builds compare.
cp "$build"/bin/*.DCT "$work"/
cd "$work"
dct=US_LARGE.DCT
codespell=$(dpkg -L codespell | grep '/data/dictionary.txt$' | head -n 1)
sed -n 's/^\([A-Za-z'"'"']*\)->.*$/\1/p' "$codespell" | sort -u >words
find /usr/share/games/fortunes -maxdepth 1 -type f ! -name '*.dat' ! -name '*.u8' -print0 |
  sort -z | xargs -0 cat >text
sed 's/^/^/' words >requests

digest() {  # NAME COMMAND... (stdout digested; exit status kept)
  local name=$1 status=0
  shift
  "$@" >"$work/out" 2>"$work/err" || status=$?
  printf '%-28s %s exit %d err %s\n' "$name" "$(sha256sum <"$work/out" | cut -c1-16)" "$status" \
    "$(sha256sum <"$work/err" | cut -c1-8)"
}
user=USER.DCT
digest "check text" "$lxm" check --main "$dct" --user "$user" text
digest "check --list text" "$lxm" check --list --main "$dct" --user "$user" text
for kind in typo sound best; do
  digest "suggest $kind" "$lxm" suggest --kind "$kind" --main "$dct" --user "$user" - <words
  digest "pipe $kind" "$lxm" -a --kind "$kind" -d "$dct" -p "$user" <requests
done
digest "pipe -l" "$lxm" -l -d "$dct" -p "$user" <text
for name in US_LARGE US_SMALL BRITISH; do
  digest "dict words $name" "$lxm" dict words "$name.DCT"
  digest "dict info $name" "$lxm" dict info "$name.DCT"
  sha=$(sha256sum <"$name.DCT" | cut -c1-16)
  printf '%-28s %s\n' "file $name.DCT" "$sha"
done
digest "phonemes" "$lxm" phonemes phone recieve separate
digest "soundkey" "$lxm" soundkey recieve separate
digest "similarity" "$lxm" similarity SEPARATE SEPERATE
digest "user add/list" sh -c "'$lxm' user add U2.DCT Lexmoor zebu caf\\\$ 2>&1; '$lxm' user list U2.DCT"
