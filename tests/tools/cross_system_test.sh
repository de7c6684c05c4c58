#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Database files move between systems: the Linux tool and the Windows tool
# (under Wine) each write the same database plain and under the password
# "secret"; the files must agree byte for byte (so do the fingerprints of ""
# and "secret"), each tool must read what the other wrote, and an export
# redirected to a file must hold the same bytes on both.
#
#   cross_system_test.sh LINUX_RECORDDB WINE WINDOWS_RECORDDB.EXE
set -euo pipefail
linux=$1 wine=$2 windows=$3
export LC_ALL=C.UTF-8  # Wine hands the Windows tool its arguments through the locale's charset
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'echo "cross_system_test: line $LINENO failed with status $?: $BASH_COMMAND" >&2' ERR
printf 'secret\n' >"$work/password"

# tool SIDE ARGS...: runs one side's tool, its input no terminal so that a
# plain file is opened without a prompt; for Windows, FILE:path arguments
# become Windows paths and the console's CR LF line ends become LF.
tool() {
  local side=$1; shift
  local args=() arg
  for arg in "$@"; do
    if [[ $arg == FILE:* ]]; then
      arg=${arg#FILE:}
      [[ $side == linux ]] || arg=$(winepath -w "$arg")
    fi
    args+=("$arg")
  done
  if [[ $side == linux ]]; then
    "$linux" "${args[@]}" </dev/null
  else
    "$wine" "$windows" "${args[@]}" </dev/null | tr -d '\r'
  fi
}

status=0
for side in linux windows; do
  for kind in plain secret; do
    file=$work/$side-$kind.vrn
    password=()
    [[ $kind == plain ]] || password=(--password-file "FILE:$work/password")
    tool $side create "FILE:$file" "${password[@]}" 成语 拼音 解释 >/dev/null
    tool $side append "FILE:$file" "${password[@]}" 画蛇添足 "huà shé tiān zú" "蛇本来没有脚，画蛇添上了脚。" >/dev/null
    tool $side append "FILE:$file" "${password[@]}" 开门见山 "kāi mén jiàn shān" "比喻说话写文章直截了当。" >/dev/null
  done
done
for kind in plain secret; do
  if ! cmp -s "$work/linux-$kind.vrn" "$work/windows-$kind.vrn"; then
    echo "cross_system_test: the $kind files written on Linux and on Windows differ" >&2
    status=1
  fi
  password=()
  [[ $kind == plain ]] || password=(--password-file "FILE:$work/password")
  expected=$(tool linux export "FILE:$work/linux-$kind.vrn" "${password[@]}")
  for reader in linux windows; do
    for writer in linux windows; do
      if [[ $(tool $reader export "FILE:$work/$writer-$kind.vrn" "${password[@]}") != "$expected" ]]; then
        echo "cross_system_test: $reader does not read the $kind file written on $writer" >&2
        status=1
      fi
    done
  done
done
# An export redirected to a file holds the same bytes on both systems.
"$linux" export "$work/linux-plain.vrn" </dev/null >"$work/linux-export.txt"
"$wine" "$windows" export "$(winepath -w "$work/linux-plain.vrn")" </dev/null >"$work/windows-export.txt"
if ! cmp -s "$work/linux-export.txt" "$work/windows-export.txt"; then
  echo "cross_system_test: an export redirected on Windows differs from Linux's:" \
    "$(od -c "$work/windows-export.txt" | head -n 3)" >&2
  status=1
fi
grep -q 画蛇添足 <<<"$expected" || { echo "cross_system_test: the export lacks the record" >&2; status=1; }
[[ $status -ne 0 ]] || echo "cross_system_test: plain and scrambled files read alike on Linux and Windows"
exit $status
