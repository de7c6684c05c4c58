#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Sets up a Debian machine, builds, and runs every test twice: a normal build
# and one under AddressSanitizer and UndefinedBehaviorSanitizer; runs the test
# of two threads saving at once and the companion's tests under
# ThreadSanitizer; packs the normal build into the Debian package and checks
# it; then builds every fuzzer in fuzz/ with clang and runs each for CHENGYU_FUZZ_SECONDS
# (default 20); last, cross-builds the Windows programs and their installer
# and tests them under Wine (scripts/windows/test.sh).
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

# Starts a part of the run and says how long the one before took.
part_start=0  # the first part is the setup above
part() { echo "== $1 == (the part before took $((SECONDS - part_start)) s)"; part_start=$SECONDS; }

part "normal build"
run_suite build-test -DCHENGYU_BUILD_BENCH=ON
part "Debian package"
scripts/install-deps.sh xvfb xdotool
CHENGYU_DEB_BUILD_DIR=build-test CHENGYU_DEB_OUT=build-test/deb scripts/build-deb.sh >build-test/deb.log 2>&1 ||
  { cat build-test/deb.log >&2; exit 1; }
tests/packaging/deb_package_test.sh build-test/deb/chengyu_*_amd64.deb
part "sanitizer build"
# Line tables are all a sanitizer's report needs, and build faster than full debug information.
run_suite build-asan -DCHENGYU_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
part "thread sanitizer"
# Only the two-writers test and the companion's tests (the window's thread
# beside the history's, the favourites' watch and the lists' thread), and
# what they link, so that the part stays short.
cmake -S . -B build-tsan -DCHENGYU_WERROR=ON -DCHENGYU_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build build-tsan -j "$jobs" --target two_writers_tests dictionary_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/app/two_writers_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/app/dictionary_tests --gtest_filter='Companion*'
part "fuzzers"
cmake -S . -B build-fuzz -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ -DCHENGYU_FUZZ=ON -DCHENGYU_BUILD_APP=OFF -DBUILD_TESTING=OFF
make -C build-fuzz/fuzz -j "$jobs" --no-print-directory
fuzz_seconds=${CHENGYU_FUZZ_SECONDS:-20}
mapfile -t fuzzers < <(find build-fuzz/fuzz -maxdepth 1 -type f -executable | sort)
((${#fuzzers[@]})) || { echo "no fuzzer was built" >&2; exit 1; }
# Runs one fuzzer on its corpus; says how many inputs it tried, or shows its failure and returns 1.
fuzz() {
  local fuzzer=$1 name corpus
  name=$(basename "$fuzzer")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  if "$fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=1 -artifact_prefix="build-fuzz/$name-" "$corpus" >"build-fuzz/$name.log" 2>&1; then
    echo "$name: $(grep -o 'number_of_executed_units: [0-9]*' "build-fuzz/$name.log") in ${fuzz_seconds} s"
  else
    tail -n 40 "build-fuzz/$name.log" >&2
    echo "$name found a failure; its input is in the log above" >&2
    return 1
  fi
}
# Each fuzzer keeps one processor busy: as many run at once as there are.
running=() fuzz_failed=0
for fuzzer in "${fuzzers[@]}"; do
  fuzz "$fuzzer" &
  running+=($!)
  if ((${#running[@]} >= jobs)); then
    wait "${running[0]}" || fuzz_failed=1
    running=("${running[@]:1}")
  fi
done
for pid in "${running[@]}"; do wait "$pid" || fuzz_failed=1; done
((fuzz_failed == 0)) || exit 1
part "Windows"
scripts/windows/test.sh build-test/tools/recorddb
part "done"
