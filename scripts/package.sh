#!/usr/bin/env bash
# Builds the Debian package from a build folder and runs lintian on it (any error fails).
# With --install it also installs the package with apt-get, runs lxm and lexmoor (under Xvfb)
# from the installed paths, purges it and checks that none of its files and folders is left:
# that changes this machine's /usr, so it is meant for a CI machine.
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
for tool in xvfb-run xdotool; do
  command -v $tool >/dev/null || { echo "${0##*/}: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}')
# The folders that installing creates must go with the package.
new_dirs=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ {sub(/^\./, "", $6); print $6}' |
  while read -r d; do [[ -e $d ]] || echo "$d"; done)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
cd "$scratch"
printf 'A speling test.\n' >note.txt
# The programs run as a user does: root may write /usr/share/lexmoor, and a user dictionary
# made there would outlive the package.
as_user=()
if ((EUID == 0)); then
  chmod 755 "$scratch" && chown nobody "$scratch"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
status=0
out=$("${as_user[@]}" /usr/bin/lxm check note.txt) || status=$?
[[ $out:$status == "note.txt:1:3: speling:1" ]] || fail "installed lxm check: [$out] exit $status"
listed=$("${as_user[@]}" /usr/bin/lxm dict list | cut -c3- | cut -d' ' -f1 | sort)
[[ -n $listed && $listed == "$(cd /usr/share/lexmoor && ls -- *.DCT | sort)" ]] ||
  fail "installed lxm dict list: [$listed]"
man -w lxm | grep -q '^/usr/share/man/man1/lxm.1.gz$' || fail "man lxm"
# zsh's own function path holds the completion: compinit binds it to lxm.
if command -v zsh >/dev/null; then
  zsh -fc "autoload -Uz compinit && compinit -u -d $scratch/zcompdump && ((\$+_comps[lxm]))" ||
    fail "zsh does not find the installed completion"
fi
# The window opens the note, and a check started with Ctrl+T stops at the unknown word in the
# suggestions dialog: only a program that found its installed dictionary gets there.
cat >window.sh <<'SCRIPT'
/usr/bin/lexmoor note.txt & pid=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Lexmoor - note\.txt$' | head -n 1)
[[ -n $main ]] || { echo "no main window"; exit 1; }
xdotool windowfocus --sync "$main" key ctrl+t
timeout 30 xdotool search --sync --onlyvisible --name '^Suggestions' >/dev/null ||
  { echo "no suggestions dialog"; exit 1; }
kill -0 "$pid" || { echo "ended by itself"; exit 1; }
kill "$pid"
SCRIPT
out=$("${as_user[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" bash -u window.sh 2>&1) ||
  fail "installed lexmoor under Xvfb: $out"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q lexmoor >/dev/null
left=$(while read -r f; do [[ ! -e $f ]] || echo "$f"; done <<<"$files"$'\n'"$new_dirs")
[[ -z $left ]] || fail "left after removal: $left"
[[ ! -e /usr/share/lexmoor ]] || fail "/usr/share/lexmoor left after removal"
! dpkg -s lexmoor >/dev/null 2>&1 || fail "dpkg still knows lexmoor after the purge"
echo "package: installs, runs and removes cleanly"
