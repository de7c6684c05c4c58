#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the dictionary, chengyu-cli and the recorddb tool (nothing else)
# into the build folder (build/, or $CHENGYU_BUILD_DIR), laid out as an
# install is: the programs in bin/, the database data.vrn in share/chengyu/,
# where the programs find it from any folder. data.vrn is made from the idiom
# data named by the first argument, else by $CHENGYU_IDIOMS (the upstream
# chinese-idioms-12976.txt or a TSV of the same columns without the id),
# else from the starter set data/starter.tsv; with $CHENGYU_CEDICT naming
# CC-CEDICT's file (cedict_ts.u8), the import adds its English. A file that
# is not idiom data stops it before data.vrn is touched. Then it says where
# the programs are and starts the dictionary in the data's folder (so that
# it opens that data.vrn even where the folder run.sh was started from holds
# another), with the arguments after the idioms file.
#
#   scripts/run.sh                                     # the starter set
#   scripts/run.sh ~/chinese-idioms-12976.txt          # the full data set
#   scripts/run.sh ~/chinese-idioms-12976.txt 画蛇     # ... with 画蛇 searched
#   scripts/run.sh "" 画蛇                             # the starter set, 画蛇 searched
#   CHENGYU_IDIOMS=~/chinese-idioms-12976.txt scripts/run.sh
set -euo pipefail
idioms=${1:-${CHENGYU_IDIOMS:-}}
(($# == 0)) || shift
[[ -z $idioms ]] || idioms=$(realpath -m -- "$idioms")
cedict=${CHENGYU_CEDICT:+$(realpath -m -- "$CHENGYU_CEDICT")}
cd "$(dirname "$0")/.."
idioms=${idioms:-$PWD/data/starter.tsv}
build=${CHENGYU_BUILD_DIR:-build}

scripts/install-deps.sh
mkdir -p "$build"
cmake -S . -B "$build" -DBUILD_TESTING=OFF -DCHENGYU_IDIOMS="$idioms" -DCHENGYU_CEDICT="$cedict" >"$build/configure.log" ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$(nproc)" --target chengyu chengyu_cli recorddb_tool chengyu_data
build=$(cd "$build" && pwd)

if [[ ! -x $build/bin/chengyu ]]; then
  echo "run.sh: the dictionary program chengyu was not built (is CHENGYU_BUILD_APP off?)." >&2
  exit 1
fi
cat <<EOF
The dictionary:  $build/bin/chengyu [TEXT]
From a terminal: $build/bin/chengyu-cli lookup TEXT
The tool:        $build/bin/recorddb
Its database:    $build/share/chengyu/data.vrn (found from any folder)
EOF
cd "$build/share/chengyu"
exec "$build/bin/chengyu" "$@"
