#!/usr/bin/env bash
# Sets up a Debian machine, builds, and runs every test twice: a normal build
# and one under AddressSanitizer and UndefinedBehaviorSanitizer.
# Tests on the full idiom data set run when CHENGYU_DATA names the folder
# that holds chinese-idioms-12976.txt and idioms.tsv; otherwise they say
# that they are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCHENGYU_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== normal build =="
run_suite build-test -DCHENGYU_BUILD_BENCH=ON
echo "== sanitizer build =="
run_suite build-asan -DCHENGYU_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
