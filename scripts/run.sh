#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the dictionary and the recorddb tool (nothing else) and starts the
# dictionary. Its database, data.vrn, is built from the idiom data named by
# the first argument, else by $CHENGYU_IDIOMS (the upstream
# chinese-idioms-12976.txt or a TSV of the same columns without the id), else
# from the starter set data/starter.tsv, into share/chengyu/ of the build
# folder (build/, or $CHENGYU_BUILD_DIR), the folder the dictionary then runs
# in. With $CHENGYU_CEDICT naming CC-CEDICT's file (cedict_ts.u8), the
# import adds its English. A file that is not idiom data stops it before
# data.vrn is touched.
#
#   scripts/run.sh                                     # the starter set
#   scripts/run.sh ~/chinese-idioms-12976.txt          # the full data set
#   CHENGYU_IDIOMS=~/chinese-idioms-12976.txt scripts/run.sh
set -euo pipefail
idioms=${1:-${CHENGYU_IDIOMS:-}}
[[ -z $idioms ]] || idioms=$(realpath -m -- "$idioms")
english=()
[[ -z ${CHENGYU_CEDICT:-} ]] || english=(--english "$(realpath -m -- "$CHENGYU_CEDICT")")
cd "$(dirname "$0")/.."
idioms=${idioms:-$PWD/data/starter.tsv}
build=${CHENGYU_BUILD_DIR:-build}

scripts/install-deps.sh
mkdir -p "$build"
cmake -S . -B "$build" -DBUILD_TESTING=OFF >"$build/configure.log" || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$(nproc)" --target chengyu recorddb_tool
build=$(cd "$build" && pwd)

data_dir=$build/share/chengyu
mkdir -p "$data_dir"
"$build/tools/recorddb" import-idioms --force "${english[@]}" "$idioms" "$data_dir/data.vrn"

chengyu=$(find "$build/app" -name chengyu -type f -perm -u+x -print -quit 2>/dev/null || true)
if [[ -z $chengyu ]]; then
  echo "run.sh: the dictionary program chengyu was not built (is CHENGYU_BUILD_APP off?)." >&2
  exit 1
fi
cd "$data_dir"
exec "$chengyu"
