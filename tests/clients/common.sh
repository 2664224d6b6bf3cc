# What the client scripts share: a scratch home and an installed copy of the build.
# Sourced with the client program's name as $1; exits 77 (skipped) when it is missing.
set -euo pipefail
command -v "$1" >/dev/null || { echo "$1 is not installed: skipped"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$LXM_BUILD" --prefix "$prefix" >/dev/null
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export PATH=$prefix/bin:$PATH LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; exit 1; }
# expect NAME ACTUAL EXPECTED
expect() { [[ $2 == "$3" ]] || fail "$1: got [$2], want [$3]"; }
