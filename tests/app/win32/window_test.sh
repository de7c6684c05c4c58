#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs window_driver's scenarios against chengyu.exe under Wine: a folder
# with a data.vrn made from the starter idioms (search; the close box) and
# a folder without one (the message box first). data.vrn must come out of
# every run unchanged.
#
#   window_test.sh WINE CHENGYU.EXE WINDOW_DRIVER.EXE RECORDDB.EXE STARTER.TSV
set -euo pipefail
wine=$1 chengyu=$2 driver=$3 tool=$4 starter=$5
if [[ -z ${DISPLAY:-} ]]; then
  echo "window_test.sh: no DISPLAY; run it through scripts/windows/test.sh, which starts Xvfb" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/with-data" "$work/without-data"
windows() { winepath -w "$1"; }

"$wine" "$tool" import-idioms "$(windows "$starter")" "$(windows "$work/with-data/data.vrn")" >/dev/null
before=$(sha256sum <"$work/with-data/data.vrn")

status=0
for scenario in search close; do
  echo "== $scenario"
  "$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/with-data")" "$scenario" || status=1
done
echo "== missing"
"$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/without-data")" missing || status=1

if [[ $(sha256sum <"$work/with-data/data.vrn") != "$before" ]]; then
  echo "window_test.sh: data.vrn changed" >&2
  status=1
fi
exit $status
