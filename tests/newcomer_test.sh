#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# What a newcomer meets: a clean clone of the repository's last commit, set
# up with `scripts/run.sh` as the README says. run.sh must build the three
# programs into bin/ and data.vrn into share/chengyu/ of the build folder,
# say where they are, and pass the arguments after the idioms file to the
# dictionary (here --help, so that it ends). Then, from a folder of no
# data.vrn of its own, chengyu-cli finds the data and the dictionary opens
# with no error box; with the data gone, both name the folders they looked
# in and the command that makes the data.
#
#   newcomer_test.sh [REPOSITORY]     (default: the one holding this script)
# Needs git, Xvfb and xdotool.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repository=$(realpath "${1:-$here/..}")
work=$(mktemp -d -t chengyu-newcomer.XXXXXX)
source "$here/virtual_display.sh"
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() { echo "newcomer_test: $1" >&2; status=1; }

git clone --quiet "$repository" "$work/clone"
build=$work/clone/build
if ! (cd "$work/clone" && QT_QPA_PLATFORM=offscreen bash scripts/run.sh "" --help) >"$work/run.log" 2>&1; then
  tail -n 40 "$work/run.log" >&2
  echo "newcomer_test: scripts/run.sh failed in a clean clone" >&2
  exit 1
fi
for said in "$build/bin/chengyu " "$build/bin/chengyu-cli " "$build/bin/recorddb" "$build/share/chengyu/data.vrn" \
  "Usage: chengyu [TEXT]"; do
  grep -qF -- "$said" "$work/run.log" || fail "run.sh did not say \"$said\": $(tail -n 20 "$work/run.log")"
done

elsewhere=$work/elsewhere
mkdir "$elsewhere"
cd "$elsewhere"
export HOME=$work XDG_DATA_HOME=$work/lists XDG_CONFIG_HOME=$work/config
hits=$("$build/bin/chengyu-cli" lookup --brief hstz) || fail "chengyu-cli found no data from another folder"
grep -q $'^\xe7\x94\xbb\xe8\x9b\x87\xe6\xb7\xbb\xe8\xb6\xb3\t' <<<"$hits" || fail "chengyu-cli lookup hstz printed: $hits"
open_dictionary "$work" "$build/bin/chengyu"
[[ $dictionary_window == main ]] || fail "the dictionary started from another folder showed $dictionary_window window: $(cat "$work/chengyu.log")"

mv "$build/share/chengyu/data.vrn" "$work/data.vrn"
message=$("$build/bin/chengyu-cli" lookup hstz 2>&1) && fail "chengyu-cli without data succeeded"
for said in "$elsewhere" "$build/share/chengyu" "recorddb import-idioms IDIOMS_FILE $build/share/chengyu/data.vrn"; do
  grep -qF -- "$said" <<<"$message" || fail "chengyu-cli without data did not name \"$said\": $message"
done
open_dictionary "$work" "$build/bin/chengyu"
[[ $dictionary_window == error ]] || fail "the dictionary without data showed $dictionary_window window, not the error box"

[[ $status -ne 0 ]] || echo "newcomer_test: run.sh set a clean clone up, and its programs find their data from another folder"
exit $status
