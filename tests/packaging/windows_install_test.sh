#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Windows installer under Wine, as a user would meet it, in both of its
# modes: a silent install for the user alone (/CurrentUser) puts every file
# into %LOCALAPPDATA%\Programs\Chengyu, a Start-menu shortcut named
# 霁川成语小词典 whose working folder is that folder, and a complete
# uninstall entry under HKCU and none under HKLM; one for everyone
# (/AllUsers) does the same in Program Files, the common Start menu and HKLM.
# The installed tool reads the installed data.vrn. The uninstaller removes
# what the installer made, and the vendor's registry key, but a file the
# user put into the folder stays there, and so does the folder.
#
#   windows_install_test.sh SETUP.EXE FILES_FOLDER
# FILES_FOLDER holds the files the installer was made from; SETUP.EXE is
# named chengyu-VERSION-setup.exe. Needs a Wine session
# (scripts/windows/wine-session.sh).
set -euo pipefail
setup=$1 files=$2
version=$(basename "$setup" | sed -n 's/^chengyu-\(.*\)-setup\.exe$/\1/p')
product=霁川成语小词典
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Chengyu'
vendor_key='Software\Tarnholme'
work=$(mktemp -d -t chengyu-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "windows_install_test: $1" >&2; status=1; }

# A program that asks for elevation is started aside by Wine, which returns
# at once: wait until no Windows process (its command line a Windows path)
# runs the program named $1.
wait_for() {
  local tries
  for ((tries = 0; tries < 600; ++tries)); do
    pgrep -f "^[A-Za-z]:\\\\.*\\\\$1" >/dev/null || return 0
    sleep 0.1
  done
  fail "$1 did not end within a minute"
}

# The Windows environment variable $1.
win_env() { wine cmd /c echo "%$1%" </dev/null | tr -d '\r'; }

# The values of registry key $1 as .reg text in UTF-8; fails when the key is
# missing.
reg_text() {
  rm -f "$work/key.reg"
  wine reg export "$1" "$(winepath -w "$work/key.reg")" >/dev/null 2>&1 </dev/null || return 1
  iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r'
}

# A Windows path as a .reg string value spells it.
reg_string() { printf '%s' "$1" | sed 's/\\/\\\\/g'; }

# Installs in mode $1 (CurrentUser or AllUsers), whose registry root is $2
# and the other mode's $3, into folder $4 with Start-menu programs in $5;
# checks the install, then uninstalls and checks what is left.
install_and_uninstall() {
  local mode=$1 root=$2 other=$3 folder=$4 menu=$5
  local unix menu_unix records entry size left
  unix=$(winepath -u "$folder")
  menu_unix=$(winepath -u "$menu\\$product")

  wine "$setup" /S "/$mode" </dev/null
  wait_for "$(basename "$setup")"
  for file in chengyu.exe chengyu-cli.exe recorddb.exe data.vrn README.txt uninstall.exe; do
    [[ -f $unix/$file ]] || fail "$mode: the install lacks $file"
  done
  for file in "$files"/licenses/*; do
    [[ -f $unix/licenses/$(basename "$file") ]] || fail "$mode: the install lacks licenses/$(basename "$file")"
  done
  cmp -s "$files/data.vrn" "$unix/data.vrn" || fail "$mode: the installed data.vrn differs from the one packed"
  if [[ -f $menu_unix/$product.lnk ]]; then
    # A shell link keeps its working folder as a UTF-16 string of its own,
    # after its length, which strings shows when it is a printable character.
    strings -el "$menu_unix/$product.lnk" |
      FOLDER=$folder awk '$0 == ENVIRON["FOLDER"] || substr($0, 2) == ENVIRON["FOLDER"] { found = 1 } END { exit !found }' ||
      fail "$mode: the shortcut's working folder is not $folder"
  else
    fail "$mode: no Start-menu shortcut $menu\\$product\\$product.lnk"
  fi
  records=$(wine "$unix/recorddb.exe" info "$folder\\data.vrn" </dev/null | tr -d '\r' | sed -n 's/^Records: //p')
  [[ ${records:-0} -gt 0 ]] || fail "$mode: the installed tool reads no record from the installed data.vrn"

  if entry=$(reg_text "$root\\$uninstall_key"); then
    for value in "\"DisplayName\"=\"$product\"" "\"DisplayVersion\"=\"$version\"" '"Publisher"="Tarnholme"' \
      "\"DisplayIcon\"=\"$(reg_string "$folder\\chengyu.exe,0")\"" "\"InstallLocation\"=\"$(reg_string "$folder")\"" \
      "\"UninstallString\"=\"\\\"$(reg_string "$folder\\uninstall.exe")\\\" /$mode\"" \
      '"NoModify"=dword:00000001' '"NoRepair"=dword:00000001'; do
      grep -qFx "$value" <<<"$entry" || fail "$mode: the uninstall entry lacks $value"
    done
    grep -qE '^"URLInfoAbout"="https?://[^"]+"$' <<<"$entry" || fail "$mode: the uninstall entry has no URLInfoAbout"
    # EstimatedSize is in KiB: it must come near the installed files' size.
    size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' <<<"$entry")
    if [[ -z $size ]]; then
      fail "$mode: the uninstall entry has no EstimatedSize"
    elif ((16#$size * 10 < $(du -sk "$unix" | cut -f1) * 9)); then
      fail "$mode: EstimatedSize $((16#$size)) KiB is far below the installed $(du -sk "$unix" | cut -f1) KiB"
    fi
  else
    fail "$mode: no uninstall entry under $root"
  fi
  ! reg_text "$other\\$uninstall_key" >/dev/null || fail "$mode: an uninstall entry was written under $other too"

  echo "the user's own notes" >"$unix/my-notes.txt"
  wine "$unix/uninstall.exe" /S "/$mode" </dev/null
  # The uninstaller runs from a copy of itself, and removes itself last.
  for ((tries = 0; tries < 600; ++tries)); do
    [[ -e $unix/uninstall.exe || -e $menu_unix ]] || break
    sleep 0.1
  done
  wait_for 'Un_[A-Z]\.exe'
  left=$(ls -A "$unix" 2>/dev/null | tr '\n' ' ' || true)
  [[ $left == "my-notes.txt " ]] ||
    fail "$mode: after the uninstall the folder holds '${left% }' instead of only the user's own my-notes.txt"
  [[ ! -e $menu_unix ]] || fail "$mode: the uninstaller left the Start-menu folder behind"
  ! reg_text "$root\\$uninstall_key" >/dev/null || fail "$mode: the uninstaller left the uninstall entry behind"
  ! reg_text "$root\\$vendor_key" >/dev/null || fail "$mode: the uninstaller left the empty key $root\\$vendor_key behind"
  rm -rf "$unix"
  [[ $status -ne 0 ]] || echo "windows_install_test: $mode installed $records records with a working shortcut and a complete uninstall entry, and uninstalled"
}

[[ -n $version ]] || { echo "windows_install_test: $setup is not named chengyu-VERSION-setup.exe" >&2; exit 1; }
install_and_uninstall CurrentUser HKCU HKLM "$(win_env LOCALAPPDATA)\\Programs\\Chengyu" \
  "$(win_env APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
install_and_uninstall AllUsers HKLM HKCU 'C:\Program Files\Chengyu' \
  'C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
exit $status
