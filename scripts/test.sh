#!/usr/bin/env bash
# Sets up a Debian 12 machine and runs the whole test suite: a warnings-as-errors build with
# ctest, the same suite under ASan+UBSan, the tests whose requests run on worker threads under
# ThreadSanitizer, then every fuzz target for a bounded time. As root it also builds the Debian
# package from the first build, runs lintian on it, installs, runs and purges it.
# LEXMOOR_FUZZ_SECONDS (default 60) bounds each fuzz target, 0 skips fuzzing; LEXMOOR_JOBS
# (default: every core) limits the parallel jobs; LEXMOOR_SKIP_PACKAGE=1 skips the package stage.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${LEXMOOR_JOBS:-$(nproc)}
fuzz_seconds=${LEXMOOR_FUZZ_SECONDS:-60}

stage() { printf '\n=== %s\n' "$*"; }

# Widget tests need a display; give them a virtual one when there is none.
run_with_display() {
  if [[ -n ${DISPLAY:-} || -n ${QT_QPA_PLATFORM:-} ]]; then
    "$@"
  elif command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    QT_QPA_PLATFORM=offscreen "$@"
  fi
}

run_ctest() {
  run_with_display ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 600
}

stage "dependencies"
bash scripts/install-deps.sh

stage "build (warnings as errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXMOOR_WERROR=ON
cmake --build build -j "$jobs"
stage "tests"
run_ctest build

stage "Debian package: lintian, install, run, purge"
# Installing changes this machine's /usr: only as root (a CI machine), and not when asked to skip.
if [[ ${LEXMOOR_SKIP_PACKAGE:-0} == 1 ]]; then
  echo "skipped: LEXMOOR_SKIP_PACKAGE=1"
elif ((EUID != 0)); then
  echo "skipped: installing the package into /usr needs root (CI runs as root)"
else
  bash scripts/package.sh build --install
fi

stage "build with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLEXMOOR_SANITIZE=ON \
  -DLEXMOOR_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
cmake --build build-asan -j "$jobs"
stage "tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
  run_ctest build-asan

stage "build with ThreadSanitizer (the threaded tests only)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXMOOR_GUI=OFF \
  -DLEXMOOR_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
cmake --build build-tsan -j "$jobs" --target engine_tests cli_tests
stage "tests on worker threads under ThreadSanitizer"
# The job pool, the suggestion kinds that spread their passes over it, engines that share a
# main dictionary, and the command line's ordered workers.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/bin/engine_tests \
  --gtest_filter='JobPool*:BestSuggest*:Suggest*:FirstLetter*:SharedMainDict*'
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/bin/cli_tests \
  --gtest_filter='OrderedWork*'

if ((fuzz_seconds > 0)); then
  stage "fuzz targets (clang, ${fuzz_seconds}s each)"
  # Scratch files in memory where the machine has it: the targets that write dictionaries sync
  # them, and a disk's sync costs more than the input itself. Files of a target that ends
  # abruptly stay there.
  scratch_root=build-fuzz
  [[ -d /dev/shm && -w /dev/shm ]] && scratch_root=/dev/shm
  mkdir -p build-fuzz
  export TMPDIR
  TMPDIR=$(mktemp -d "$scratch_root/lexmoor-fuzz.XXXXXX")
  echo "scratch files in $TMPDIR"
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEXMOOR_FUZZ=ON -DLEXMOOR_GUI=OFF -DLEXMOOR_TESTS=OFF -DLEXMOOR_BENCH=OFF
  cmake --build build-fuzz -j "$jobs" --target fuzz_all
  for target in build-fuzz/bin/fuzz_*; do
    name=$(basename "$target")
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    log=build-fuzz/$name.log
    echo "--- $name"
    if ! "$target" "$corpus" "build-fuzz/seeds/$name" -max_total_time="$fuzz_seconds" \
      -timeout=120 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/$name-" >"$log" 2>&1; then
      cat "$log"
      echo "$name failed; the input is saved under build-fuzz/$name-*" >&2
      exit 1
    fi
    grep -E '^(#[0-9]+.*DONE|Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$log" || tail -n 5 "$log"
  done
  rm -rf "$TMPDIR"
fi

stage "all stages passed"
