#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The program's command line: --help, and a window that cannot be opened
# (no usable Qt platform) ending with one sentence and status 1.
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$program" --help) || fail "--help exited with $?"
grep -q '^Usage: chengyu' <<<"$out" || fail "--help printed: $out"

err=$(QT_QPA_PLATFORM=no-such-platform "$program" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "exit status $status without a window, stderr: $err"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "more than one line on stderr: $err"
grep -q '^chengyu: the window cannot be opened: ' <<<"$err" || fail "stderr: $err"
echo "ok"
