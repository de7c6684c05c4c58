#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages that building, testing and running need, and
# any packages named as arguments; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libssl-dev qt6-base-dev libcli11-dev libfccp-dev nlohmann-json3-dev libopencc-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  fonts-wqy-microhei qt6-translations-l10n
  clang libclang-rt-dev
  help2man  # the manual pages (cmake/man_pages.cmake)
  acl  # setfacl and getfacl, for the test that saves keep ACLs
  at-spi2-core python3-pyatspi dbus xvfb xauth  # the window's tree read through AT-SPI on a virtual display
  orca procps xdotool openbox  # what the screen reader says (Orca finds itself with pgrep), keys sent under a window manager
  "$@"
)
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
