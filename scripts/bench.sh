#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the benchmarks (Release, in build-bench/), runs them on the full
# idiom data set and writes their tables into docs/performance.md, between
# its bench markers, with the date, the machine and the commit:
# load_sort_bench, query_bench (against SQLite), cli_bench (each command a
# process of its own) and window_bench (the Qt window, offscreen). Each
# program's JSON output and what it printed stay in build-bench/results/.
# CHENGYU_DATA names the folder that holds idioms.tsv and the idiom and
# CC-CEDICT files; CHENGYU_BENCH_NOTE, when set, is added to each table's
# line (e.g. "the machine shared with other builds"). Any further arguments
# go to every benchmark program (e.g. --benchmark_min_time=1s).
#
#   CHENGYU_DATA=/path/to/data scripts/bench.sh [BENCHMARK ARGUMENTS]
set -euo pipefail
cd "$(dirname "$0")/.."
: "${CHENGYU_DATA:?set CHENGYU_DATA to the folder that holds idioms.tsv}"
export CHENGYU_DATA
export QT_QPA_PLATFORM=offscreen
build=build-bench
results=$build/results
benchmarks=(load_sort_bench query_bench cli_bench window_bench)
jobs=$(nproc)
((jobs > 4)) && jobs=4
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCHENGYU_BUILD_BENCH=ON -DCHENGYU_BUILD_APP=ON -DBUILD_TESTING=OFF \
  >/dev/null
cmake --build "$build" -j "$jobs" --target "${benchmarks[@]}"
# The commit the figures belong to, marked when the tree differs from it.
commit=$(git describe --always --dirty --abbrev=12)
mkdir -p "$results"
for bench in "${benchmarks[@]}"; do
  echo "== $bench"
  start=$SECONDS
  "$build/bench/$bench" --benchmark_out="$results/$bench.json" --benchmark_out_format=json "$@" |
    tee "$results/$bench.txt"
  echo "== $bench took $((SECONDS - start)) s"
done
python3 scripts/bench_tables.py "$results" docs/performance.md "$commit" "${CHENGYU_BENCH_NOTE:-}"
echo "Wrote the tables of docs/performance.md from $results/."
