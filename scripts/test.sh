#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Sets up a Debian machine, builds, and runs every test twice: a normal build
# and one under AddressSanitizer and UndefinedBehaviorSanitizer; runs the test
# of two threads saving at once and the companion's tests under
# ThreadSanitizer; packs the normal build into the Debian package and checks
# it; sets a clean clone up as a newcomer would (tests/newcomer_test.sh);
# then builds every fuzzer in fuzz/ with clang and runs each for
# CHENGYU_FUZZ_SECONDS (default 20); last, cross-builds the Windows programs
# and their installer and tests them under Wine (scripts/windows/test.sh).
# Each build is one of the configurations of CMakePresets.json, built once.
# Tests on the full idiom data set run when CHENGYU_DATA names the folder
# that holds chinese-idioms-12976.txt and idioms.tsv; otherwise they say
# that they are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

# Configures, builds and tests one preset of CMakePresets.json.
run_preset() {
  local preset=$1; shift
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

# Starts a part of the run and says how long the one before took.
part_start=0  # the first part is the setup above
part() { echo "== $1 == (the part before took $((SECONDS - part_start)) s)"; part_start=$SECONDS; }

part "normal build"
run_preset normal
part "Debian package"
scripts/install-deps.sh xvfb xdotool
CHENGYU_DEB_BUILD_DIR=build-test CHENGYU_DEB_OUT=build-test/deb scripts/build-deb.sh >build-test/deb.log 2>&1 ||
  { cat build-test/deb.log >&2; exit 1; }
tests/packaging/deb_package_test.sh build-test/deb/chengyu_*_amd64.deb
part "newcomer"
tests/newcomer_test.sh
part "sanitizer build"
run_preset asan
part "thread sanitizer"
# Only the two-writers test and the companion's tests (the window's thread
# beside the history's, the favourites' watch and the lists' thread), and
# what they link, so that the part stays short.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/app/two_writers_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/app/dictionary_tests --gtest_filter='Companion*'
part "fuzzers"
# Each fuzzer keeps one processor busy: as many run at once as there are.
run_preset fuzz -DCHENGYU_FUZZ_SECONDS="${CHENGYU_FUZZ_SECONDS:-20}"
# How many inputs each fuzzer tried, from the log of its run.
awk '/ Testing: /{name=$NF} /number_of_executed_units:/{print name ": " $NF " inputs"}' build-fuzz/Testing/Temporary/LastTest.log
part "Windows"
scripts/windows/test.sh build-test/bin/recorddb
part "done"
