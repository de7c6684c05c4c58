#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the benchmarks (RelWithDebInfo, the default build) and runs them on the full idiom data set;
# query_bench ends by printing the speed table with the ratios measured in
# this run. CHENGYU_DATA names the folder that holds idioms.tsv. Any further
# arguments go to both benchmark programs (e.g. --benchmark_min_time=1s).
set -euo pipefail
cd "$(dirname "$0")/.."
: "${CHENGYU_DATA:?set CHENGYU_DATA to the folder that holds idioms.tsv}"
export CHENGYU_DATA
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHENGYU_BUILD_BENCH=ON -DCHENGYU_BUILD_APP=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target query_bench load_sort_bench
build-bench/bench/load_sort_bench "$@"
build-bench/bench/query_bench "$@"
