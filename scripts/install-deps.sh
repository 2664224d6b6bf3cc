#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, test, fuzz and benchmark Lexmoor.
# Runs as root, or through sudo otherwise; does nothing when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang-14 libclang-rt-14-dev
  libgtest-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # Qt's SVG image and icon plugins: the tool bar's own pictures and the application's icon
  libqt6svg6
  wamerican wamerican-small wamerican-large wbritish
  # the word lists of the other shipped dictionaries
  wcanadian wngerman wswiss wfrench wspanish witalian wportuguese wbrazilian wcatalan
  wgalician-minimos wdutch wdanish wswedish wnorwegian wfaroese wirish
  # word forms for French and Spanish, made from hunspell's dictionaries
  hunspell-tools hunspell-fr hunspell-es
  # translated manual pages, whose words give those dictionaries their commonness levels
  manpages-de manpages-fr manpages-es manpages-it manpages-pt manpages-pt-br manpages-nl
  manpages-da manpages-sv manpages-nb
  xvfb xauth
  # the installed window found and driven in the package stage (scripts/package.sh)
  xdotool
  libicu-dev libncurses-dev
  # the editors the client tests drive, and the shell whose completion is tested
  emacs-nox elpa-eglot tmux nano neovim vim mutt zsh
  # lxm check: the Markdown parser and the JSON writer
  libmd4c-dev nlohmann-json3-dev
  # the manual pages' check, and the Debian package's (scripts/package.sh)
  man-db groff-base lintian
  # comparisons and text for the benchmarks
  hunspell hunspell-en-us aspell aspell-en fortunes codespell pre-commit
  hunspell-de-de aspell-de aspell-fr aspell-es groff-base
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

as_root=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
