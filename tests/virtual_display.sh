# SPDX-License-Identifier: Apache-2.0
# Sourced by the tests that need an X display of their own.
#
#   start_xvfb FOLDER SCREEN   starts Xvfb (SCREEN e.g. 1024x768x24), its log
#                              in FOLDER/xvfb.log; sets xvfb (its process) and
#                              xvfb_number (its display number) and returns 0
#                              once it is ready, 1 when it could not take the
#                              number
#   stop_xvfb                  ends it, if one runs
#   open_dictionary FOLDER COMMAND...
#                              starts the dictionary (COMMAND) from the working
#                              folder on a display of its own, waits until it
#                              shows its main window or an error box, and ends
#                              it and the display; sets dictionary_window to
#                              main, error or none (its output is then in
#                              FOLDER/chengyu.log)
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

open_dictionary() {
  local folder=$1 program tries try
  shift
  dictionary_window=none
  # On a busy machine the first connection to a fresh virtual display is now
  # and then refused; the dictionary then ends at once and is started again on
  # a display of its own.
  for try in 1 2 3; do
    start_xvfb "$folder" 1024x768x24 || { echo "Xvfb could not take a display: $(cat "$folder/xvfb.log")" >"$folder/chengyu.log"; continue; }
    DISPLAY=:$xvfb_number env -u QT_QPA_PLATFORM "$@" >"$folder/chengyu.log" 2>&1 &
    program=$!
    for ((tries = 0; tries < 200; ++tries)); do
      if DISPLAY=:$xvfb_number xdotool search --name '出错' >/dev/null 2>&1; then
        dictionary_window=error
        break
      fi
      if DISPLAY=:$xvfb_number xdotool search --name '霁川成语小词典' >/dev/null 2>&1; then
        dictionary_window=main
        break
      fi
      kill -0 "$program" 2>/dev/null || break
      sleep 0.1
    done
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    stop_xvfb
    [[ $dictionary_window == none ]] && grep -q 'could not connect to display' "$folder/chengyu.log" || break
  done
}
