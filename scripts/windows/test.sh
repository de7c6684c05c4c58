#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Windows programs with MinGW-w64 (the windows preset of
# CMakePresets.json) and runs their tests under Wine:
# the GoogleTest programs, the real window on a virtual display driven by
# window_driver, database files moved between the Linux tool (its path the
# first argument) and the Windows tool, and the installer that
# scripts/build-windows.sh makes. Says how long each step took.
#
#   scripts/windows/test.sh [LINUX_RECORDDB]
set -euo pipefail
cd "$(dirname "$0")/../.."
linux_tool=${1:+$(realpath "$1")}
source scripts/windows/wine-session.sh
trap wine_session_stop EXIT

step_start=$SECONDS
step() { echo "== $1 (previous step: $((SECONDS - step_start)) s)"; step_start=$SECONDS; }

step "Windows: packages"
scripts/windows/install-deps.sh
step "Windows: OpenSSL's libcrypto"
openssl_root=$(scripts/windows/openssl.sh)
step "Windows: build"
build=${CHENGYU_WIN_BUILD_DIR:-build-win-test}
mkdir -p "$build"
cmake --preset windows -B "$build" -DCHENGYU_OPENSSL_ROOT="$openssl_root" >"$build/configure.log" ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$(nproc)"
step "Windows: Wine prefix and display"
wine_session_start
step "Windows: tests under Wine"
ctest --test-dir "$build" --output-on-failure
sed -n 's/^-- \(Left out of the Windows tests\)/\1/p' "$build/configure.log"
if [[ -n $linux_tool ]]; then
  tests/tools/cross_system_test.sh "$linux_tool" wine "$build/bin/recorddb.exe"
fi
step "Windows: installer"
CHENGYU_WIN_BUILD_DIR=$build CHENGYU_WIN_OUT=$build/out scripts/build-windows.sh >"$build/package.log" 2>&1 ||
  { cat "$build/package.log" >&2; exit 1; }
tests/packaging/windows_install_test.sh "$(ls "$build"/out/chengyu-*-setup.exe)" "$build/out"
step "Windows: done"
