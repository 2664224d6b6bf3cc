#!/usr/bin/env bash
# How `lxm check --fix` does on real documents: real misspellings from codespell's list are
# put into Markdown prose nobody here wrote, at random places (seeded), the copies are fixed in
# place, and each change is compared with the original text.
# bench/fix_documents.sh [COUNT [SEED [FILE...]]]
# The default prose is the Node.js API documentation of the nodejs package; FILEs may be
# gzipped (as under /usr/share/doc).
set -euo pipefail
source "$(dirname "$0")/common.sh"
require codespell python3
require_lxm

count=${1:-400}
seed=${2:-1}
shift $(($# < 2 ? $# : 2))
files=("$@")
if ((${#files[@]} == 0)); then
  doc=$(dpkg -L nodejs 2>/dev/null | grep '/api/[a-z_]*\.md$' | sort | head -n 1 | xargs -r dirname)
  [[ -n $doc ]] || die "no Node.js API documentation: name Markdown files"
  for f in stream buffer http process errors events path url; do files+=("$doc/$f.md"); done
fi
list=$(dpkg -L codespell | grep '/data/dictionary.txt$' | head -n 1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copies=()
for f in "${files[@]}"; do
  copy=$work/${#copies[@]}-${f##*/}  # two NEWS.md stay two
  copy=${copy%.gz}
  if [[ $f == *.gz ]]; then zcat "$f" >"$copy"; else cp "$f" "$copy"; fi
  copies+=("$copy")
done
python3 "$repo_root/bench/fix_documents.py" inject "$list" "$seed" "$count" "${copies[@]}"
echo "prose: ${copies[*]##*/} ($(cat "${copies[@]}" | wc -c) bytes); seed $seed"
status=0
"$lxm" check --fix --main "$build_dir/bin/US_LARGE.DCT" --user "$work/none.dct" \
  --no-project-words "${copies[@]}" >"$work/left" 2>"$work/fixed" || status=$?
((status <= 1)) || die "lxm check --fix failed: $(cat "$work/fixed")"
python3 "$repo_root/bench/fix_documents.py" score "${copies[@]}"
