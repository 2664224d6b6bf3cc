#!/usr/bin/env bash
# Builds the Debian package from a build folder and runs lintian on it (any error fails).
# With --install it also installs the package with apt-get, runs lxm and lexmoor (under Xvfb)
# from the installed paths, removes it and checks that none of its files is left: that
# changes this machine's /usr, so it is meant for a CI machine.
# scripts/package.sh [BUILD_DIR] [--install]
set -euo pipefail
build=build install=0
for arg; do
  case $arg in
    --install) install=1 ;;
    *) build=$arg ;;
  esac
done
as_root=()
((EUID == 0)) || as_root=(sudo)
command -v lintian >/dev/null || { echo "${0##*/}: lintian is missing (scripts/install-deps.sh)" >&2; exit 2; }
build=$(cd "$build" && pwd)
rm -f "$build"/lexmoor_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/lexmoor_*.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KB)"
lintian -I "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$build/lintian.txt" || true
! grep -q '^E:' "$build/lintian.txt" || { echo "lintian reports errors" >&2; exit 1; }
((install)) || exit 0

fail() { echo "FAIL: $*" >&2; exit 1; }
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}')
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
status=0
out=$(printf 'A speling test.\n' | /usr/bin/lxm check) || status=$?
[[ $out:$status == "-:1:3: speling:1" ]] || fail "installed lxm check: [$out] exit $status"
/usr/bin/lxm dict list | grep -q US_LARGE.DCT || fail "installed lxm dict list"
man -w lxm | grep -q '^/usr/share/man/man1/lxm.1.gz$' || fail "man lxm"
# The window stays up until it is stopped: still running after three seconds is a start.
status=0
xvfb-run -a timeout 3 /usr/bin/lexmoor || status=$?
((status == 124)) || fail "installed lexmoor ended with $status under Xvfb"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q lexmoor >/dev/null
left=$(while read -r f; do [[ ! -e $f ]] || echo "$f"; done <<<"$files")
[[ -z $left ]] || fail "left after removal: $left"
[[ ! -e /usr/share/lexmoor ]] || fail "/usr/share/lexmoor left after removal"
echo "package: installs, runs and removes cleanly"
