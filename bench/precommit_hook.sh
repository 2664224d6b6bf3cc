#!/usr/bin/env bash
# Drives the real pre-commit with this repository's .pre-commit-hooks.yaml in a scratch git
# repository: a document with a misspelling must fail the lxm-check hook, a clean one pass,
# and a commit whose message has an unknown word must be refused by lxm-check-commit-msg.
# bench/precommit_hook.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
require pre-commit git
require_lxm

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH=$build_dir/bin:$PATH PRE_COMMIT_HOME=$work/cache HOME=$work
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
git config --global user.email bench@example.org
git config --global user.name bench
git config --global init.defaultBranch main
# pre-commit clones the hooks' repository: a snapshot of this work tree, committed.
hooks=$work/hooks
mkdir "$hooks"
cp "$repo_root/.pre-commit-hooks.yaml" "$hooks/"
git -C "$hooks" init -q && git -C "$hooks" add . && git -C "$hooks" commit -qm hooks
rev=$(git -C "$hooks" rev-parse HEAD)

repo=$work/repo
mkdir "$repo" && cd "$repo" && git init -q
cat >.pre-commit-config.yaml <<YAML
repos:
  - repo: $hooks
    rev: $rev
    hooks:
      - id: lxm-check
      - id: lxm-check-commit-msg
YAML
pre-commit install --hook-type pre-commit --hook-type commit-msg >/dev/null
git add .pre-commit-config.yaml && git commit -qm "Add the hooks" --no-verify

expect() {  # WHAT WANTED(pass|fail) COMMAND...
  local what=$1 wanted=$2 got=pass
  shift 2
  "$@" >"$work/log" 2>&1 || got=fail
  if [[ $got == "$wanted" ]]; then
    echo "ok: $what ($got)"
  else
    echo "FAILED: $what: wanted $wanted, got $got" && cat "$work/log" && exit 1
  fi
}
printf '# Notes\n\nThe quick brwn fox, see `some_code` and https://example.org\n' >notes.md
git add notes.md
expect "pre-commit hook, a misspelt document" fail git commit -qm "Add notes"
grep -q 'notes.md:3:11: brwn' "$work/log" || { echo "FAILED: no report of brwn"; exit 1; }
printf '# Notes\n\nThe quick brown fox, see `some_code` and https://example.org\n' >notes.md
# Code is read by its comments: a name no dictionary holds passes, a misspelt comment fails;
# a configuration file is not checked at all.
printf 'def zzfun(cfg):  # the quick brwn fox\n    return cfg\n' >tool.py
printf '[zzsection]\nzzkey = /usr/zzpath\n' >setup.cfg
git add notes.md tool.py setup.cfg
expect "pre-commit hook, a misspelt comment in code" fail git commit -qm "Add the tool"
grep -q 'tool.py:1:30: brwn' "$work/log" || { echo "FAILED: no report of brwn"; cat "$work/log"; exit 1; }
if grep -q -e zzfun -e setup.cfg "$work/log"; then echo "FAILED: code or config checked"; cat "$work/log"; exit 1; fi
printf 'def zzfun(cfg):  # the quick brown fox\n    return cfg\n' >tool.py
git add tool.py
expect "commit-msg hook, a misspelt message" fail git commit -qm "Add teh notes"
grep -q 'COMMIT_EDITMSG:1:5: teh' "$work/log" || { echo "FAILED: no report of teh"; exit 1; }
expect "both hooks, clean document and message" pass git commit -qm "Add the notes"
echo "pre-commit $(pre-commit --version | cut -d' ' -f2): hooks behave as documented"
