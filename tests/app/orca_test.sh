#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Qt window as a blind learner hears it: chengyu and Orca, the screen
# reader, on a virtual X display (Xvfb, with openbox to give the focus) in a
# D-Bus session of their own, over a data.vrn made from the starter idioms;
# orca_speech.py sends the keys with xdotool and checks what Orca says.
# Exits 77 (skipped) when Orca, xdotool or openbox is not installed, or an
# Orca of the user's runs already (Orca runs once a user).
#
#   orca_test.sh CHENGYU RECORDDB STARTER.TSV
set -euo pipefail
program=$1 tool=$2 starter=$3
for command in orca xdotool openbox; do
  command -v "$command" >/dev/null || { echo "orca_test.sh: $command is not installed: skipped"; exit 77; }
done
# One Orca runs for a user at a time: the user's own screen reader is left alone.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "orca_test.sh: an Orca of this user is running: skipped"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../virtual_display.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
"$tool" import-idioms "$starter" "$work/data.vrn" >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"
unset QT_ACCESSIBILITY NO_AT_BRIDGE
for try in 1 2; do
  if ! start_xvfb "$work" 1280x800x24; then
    echo "orca_test.sh: Xvfb could not take display :$xvfb_number:" >&2
    cat "$work/xvfb.log" >&2
    continue
  fi
  status=0
  DISPLAY=:$xvfb_number dbus-run-session -- /usr/bin/python3 "$here/orca_speech.py" "$program" "$work" || status=$?
  ((status == 0)) && exit 0
  stop_xvfb
  # A failed step is an answer; only a window or a screen reader that never came up is tried again.
  ((status == 2)) || exit 1
  echo "orca_test.sh: try $try could not start; Orca's log ends:" >&2
  tail -n 30 "$work/orca.log" >&2 || true
  rm -f "$work/orca.log"
done
exit 1
