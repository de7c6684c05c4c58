#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs window_driver's scenarios against chengyu.exe under Wine: a copy of
# the program with a data.vrn made from the starter idioms beside it,
# started from another folder (search: the data found beside the program);
# a folder with a data.vrn (the close box; the layout at 144 dpi, set as
# Windows sets it in HKCU\Control Panel\Desktop\LogPixels); the layout on an
# 800 x 600 screen with no window manager (a Wine virtual desktop); and a
# folder without one, the program having none beside it (the message box
# first); the learner's companion at 96 and 144 dpi, its lists in the
# folder's appdata; the zoom at 96 and 144 dpi. data.vrn must come out of every run unchanged.
#
#   window_test.sh WINE CHENGYU.EXE WINDOW_DRIVER.EXE RECORDDB.EXE STARTER.TSV
set -euo pipefail
wine=$1 chengyu=$2 driver=$3 tool=$4 starter=$5
if [[ -z ${DISPLAY:-} ]]; then
  echo "window_test.sh: no DISPLAY; run it through scripts/windows/test.sh, which starts Xvfb" >&2
  exit 1
fi
work=$(mktemp -d)
set_dpi() { "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null; }
trap 'set_dpi 96; rm -rf "$work"' EXIT
mkdir "$work/with-data" "$work/without-data" "$work/program" "$work/elsewhere"
windows() { winepath -w "$1"; }

"$wine" "$tool" import-idioms "$(windows "$starter")" "$(windows "$work/with-data/data.vrn")" >/dev/null
cp "$work/with-data/data.vrn" "$chengyu" "$work/program/"
before=$(sha256sum <"$work/with-data/data.vrn")

status=0
# The driver says "every check held" last when it did; a program started
# inside a Wine desktop does not hand its exit status on.
run() {
  local log=$work/driver.log
  echo "== $*"
  "$@" 2>"$log" || true
  cat "$log" >&2
  grep -q "every check held" "$log" || status=1
}
program=$(windows "$work/program/chengyu.exe")
run "$wine" "$driver" "$program" "$(windows "$work/elsewhere")" search
run "$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/with-data")" close
run "$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/with-data")" companion 96
run "$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/with-data")" zoom 96
set_dpi 144
run "$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/with-data")" layout 144
run "$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/with-data")" zoom 144
rm -rf "$work/with-data/appdata"
run "$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/with-data")" companion 144
set_dpi 96
run "$wine" explorer /desktop=small,800x600 "$(windows "$driver")" "$(windows "$chengyu")" "$(windows "$work/with-data")" layout 96
run "$wine" "$driver" "$(windows "$chengyu")" "$(windows "$work/without-data")" missing

for copy in with-data program; do
  if [[ $(sha256sum <"$work/$copy/data.vrn") != "$before" ]]; then
    echo "window_test.sh: data.vrn in $copy changed" >&2
    status=1
  fi
done
exit $status
