#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Qt window as a screen reader reads it on Linux: chengyu on a virtual
# X display (Xvfb) in a D-Bus session of its own, with Qt's AT-SPI bridge on,
# over a data.vrn made from the starter idioms; atspi_tree.py reads the
# window's accessible tree through AT-SPI, prints it and checks it.
#
#   atspi_test.sh CHENGYU RECORDDB STARTER.TSV
set -euo pipefail
program=$1 tool=$2 starter=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/../virtual_display.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT
"$tool" import-idioms "$starter" "$work/data.vrn" >/dev/null
cd "$work"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config
unset QT_ACCESSIBILITY NO_AT_BRIDGE
for try in 1 2 3; do
  if ! start_xvfb "$work" 1280x800x24; then
    echo "atspi_test.sh: Xvfb could not take display :$xvfb_number:" >&2
    cat "$work/xvfb.log" >&2
    continue
  fi
  if DISPLAY=:$xvfb_number dbus-run-session -- /usr/bin/python3 "$here/atspi_tree.py" "$program"; then
    exit 0
  fi
  kill -0 "$xvfb" 2>/dev/null || { echo "atspi_test.sh: Xvfb ended:" >&2; cat "$work/xvfb.log" >&2; }
  stop_xvfb
  echo "atspi_test.sh: try $try failed" >&2
done
exit 1
