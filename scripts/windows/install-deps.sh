#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages that the Windows build and its tests need:
# MinGW-w64, Wine, Xvfb, NSIS, zip, OpenCC's opencc_dict with its data (for
# the traditional-to-simplified table), Noto Sans CJK (the Wine session's
# Verdana), and GoogleTest's sources through scripts/install-deps.sh; does
# nothing when all of them are present.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 xvfb nsis zip binutils opencc libopencc-data \
  fonts-noto-cjk "$@"
