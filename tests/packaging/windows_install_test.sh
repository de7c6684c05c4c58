#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Windows installer under Wine, as a user would meet it: a silent
# install puts every file into C:\Program Files\Chengyu and a Start-menu
# shortcut whose working folder is that folder; the installed tool reads the
# installed data.vrn; the uninstaller removes it all again.
#
#   windows_install_test.sh SETUP.EXE FILES_FOLDER
# FILES_FOLDER holds the files the installer was made from. Needs a Wine
# session (scripts/windows/wine-session.sh).
set -euo pipefail
setup=$1 files=$2
folder='C:\Program Files\Chengyu'
unix=$(winepath -u "$folder")
menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Chengyu')
status=0
fail() { echo "windows_install_test: $1" >&2; status=1; }

# Each program asks to run as administrator, so Wine starts it aside and
# returns at once: wait until no Windows process (its command line a
# Windows path) runs the program named $1.
wait_for() {
  local tries
  for ((tries = 0; tries < 600; ++tries)); do
    pgrep -f "^[A-Za-z]:\\\\.*\\\\$1" >/dev/null || return 0
    sleep 0.1
  done
  fail "$1 did not end within a minute"
}

wine "$setup" /S
wait_for "$(basename "$setup")"
for file in chengyu.exe recorddb.exe data.vrn README.txt uninstall.exe; do
  [[ -f $unix/$file ]] || fail "the install lacks $file"
done
for file in "$files"/licenses/*; do
  [[ -f $unix/licenses/$(basename "$file") ]] || fail "the install lacks licenses/$(basename "$file")"
done
cmp -s "$files/data.vrn" "$unix/data.vrn" || fail "the installed data.vrn differs from the one packed"
if [[ -f $menu/Chengyu.lnk ]]; then
  # A shell link keeps its working folder as a UTF-16 string of its own.
  strings -el "$menu/Chengyu.lnk" | grep -qFx "$folder" || fail "the shortcut's working folder is not $folder"
else
  fail "no Start-menu shortcut"
fi
records=$(wine "$unix/recorddb.exe" info "$folder\\data.vrn" </dev/null | tr -d '\r' | sed -n 's/^Records: //p')
[[ $records -gt 0 ]] || fail "the installed tool reads no record from the installed data.vrn"

# The uninstaller runs from a copy of itself in the temporary folder.
wine "$unix/uninstall.exe" /S
for ((tries = 0; tries < 600; ++tries)); do
  [[ -e $unix || -e $menu ]] || break
  sleep 0.1
done
[[ ! -e $unix ]] || fail "the uninstaller left $folder behind"
[[ ! -e $menu ]] || fail "the uninstaller left the Start-menu folder behind"
[[ $status -ne 0 ]] || echo "windows_install_test: installed $records records with a working shortcut, and uninstalled"
exit $status
