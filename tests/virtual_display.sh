# SPDX-License-Identifier: Apache-2.0
# Sourced by the tests that need an X display of their own.
#
#   start_xvfb FOLDER SCREEN   starts Xvfb (SCREEN e.g. 1024x768x24), its log
#                              in FOLDER/xvfb.log; sets xvfb (its process) and
#                              xvfb_number (its display number) and returns 0
#                              once it is ready, 1 when it could not take the
#                              number
#   stop_xvfb                  ends it, if one runs
#
# The low display numbers are where the test suite's other virtual displays
# come and go, and one whose socket an ending server removes cannot be
# reached: each start takes a random higher number.
xvfb=
xvfb_number=

start_xvfb() {
  local folder=$1 screen=$2 tries
  rm -f "$folder/display"
  xvfb_number=$((200 + RANDOM % 700))
  # Xvfb names the display once it is ready, or ends when it cannot take it.
  Xvfb ":$xvfb_number" -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb=$!
  for ((tries = 0; tries < 100; ++tries)); do
    [[ -s $folder/display ]] || ! kill -0 "$xvfb" 2>/dev/null && break
    sleep 0.1
  done
  [[ -s $folder/display ]] && return 0
  stop_xvfb
  return 1
}

stop_xvfb() {
  if [[ -n $xvfb ]]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  xvfb=
}
