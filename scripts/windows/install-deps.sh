#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages that the Windows build and its tests need:
# MinGW-w64, Wine, Xvfb, NSIS and zip (and GoogleTest's sources through
# scripts/install-deps.sh); does nothing when all of them are present.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh
packages=(g++-mingw-w64-x86-64-posix wine wine64 xvfb nsis zip binutils "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
