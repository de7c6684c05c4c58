#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the dictionary for Windows (x86-64) on Debian: installs what is
# missing (MinGW-w64, Wine, NSIS, Xvfb), cross-builds OpenSSL's libcrypto
# once per machine, builds chengyu.exe and recorddb.exe and strips them,
# makes data.vrn with the Windows tool under Wine, and packs an installer
# and a portable ZIP. Everything lands in out/windows/ (or $CHENGYU_WIN_OUT):
#
#   chengyu.exe, recorddb.exe, data.vrn, README.txt, licenses/
#   chengyu-VERSION-setup.exe          the NSIS installer
#   chengyu-VERSION-windows-x64.zip    the same files, to unpack anywhere
#
# data.vrn holds the starter set data/starter.tsv, or the idiom file given
# as the first argument, else in $CHENGYU_IDIOMS (chinese-idioms-12976.txt),
# with the English of CC-CEDICT's file when $CHENGYU_CEDICT names it.
#
#   scripts/build-windows.sh
#   scripts/build-windows.sh ~/chinese-idioms-12976.txt
set -euo pipefail
source "$(dirname "$0")/package-inputs.sh" "${1:-}"
cd "$package_root"
build=${CHENGYU_WIN_BUILD_DIR:-build-windows}
out=${CHENGYU_WIN_OUT:-out/windows}

scripts/windows/install-deps.sh
openssl_root=$(scripts/windows/openssl.sh)
mkdir -p "$build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCHENGYU_OPENSSL_ROOT="$openssl_root" \
  -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j "$(nproc)" --target chengyu chengyu_cli recorddb_tool

rm -rf "$out"
files=$out/files
mkdir -p "$files/licenses"
cp "$build/bin/chengyu.exe" "$build/bin/chengyu-cli.exe" "$build/bin/recorddb.exe" packaging/windows/README.txt "$files/"
x86_64-w64-mingw32-strip "$files/chengyu.exe" "$files/chengyu-cli.exe" "$files/recorddb.exe"
cp LICENSE "$files/licenses/chengyu-LICENSE.txt"
cp "$openssl_root/LICENSE.txt" "$files/licenses/OpenSSL-LICENSE.txt"
cp data/ATTRIBUTION-chinese-idiom-db.md data/ATTRIBUTION-cc-cedict.md "$files/licenses/"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$files/licenses/MinGW-w64-runtime-copyright.txt"
# chengyu.exe holds a table made from OpenCC's TSCharacters dictionary.
cp /usr/share/doc/libopencc-data/copyright "$files/licenses/OpenCC-data-copyright.txt"
sed -i 's/$/\r/' "$files/README.txt"

# The database is made by the Windows tool itself, in a Wine prefix kept
# beside the OpenSSL build for later runs.
export WINEPREFIX=${CHENGYU_WIN_CACHE:-$HOME/.cache/chengyu-win}/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
english=()
[[ -z $cedict ]] || english=(--english "$(winepath -w "$cedict")")
wine "$files/recorddb.exe" import-idioms --force "${english[@]}" "$(winepath -w "$idioms")" "$(winepath -w "$files/data.vrn")"
wineserver --wait

site=$(sed -n 's/^SITE_URL:STRING=//p' "$build/CMakeCache.txt")
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSITE_URL="$site" -DFILES="$(realpath "$files")" -DICON="$PWD/resources/icon.ico" \
  -DOUTFILE="$(realpath "$out")/chengyu-$version-setup.exe" packaging/windows/chengyu.nsi
(cd "$files" && zip -q -r "../chengyu-$version-windows-x64.zip" .)
mv "$files"/* "$out/"
rmdir "$files"
echo "Built in $out:"
ls -l "$out"
