#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian package of the dictionary with debhelper (debian/):
# installs what is missing, builds chengyu and recorddb with Debian's build
# flags into build-deb/ (or $CHENGYU_DEB_BUILD_DIR, which may be a folder
# configured and built already, such as the tests' own), imports data.vrn,
# and leaves out/deb/chengyu_VERSION_amd64.deb (or in $CHENGYU_DEB_OUT).
#
# data.vrn holds the starter set data/starter.tsv, or the idiom file given
# as the first argument, else in $CHENGYU_IDIOMS (chinese-idioms-12976.txt),
# with the English of CC-CEDICT's file when $CHENGYU_CEDICT names it.
#
#   scripts/build-deb.sh
#   scripts/build-deb.sh ~/chinese-idioms-12976.txt
set -euo pipefail
source "$(dirname "$0")/package-inputs.sh" "${1:-}"
cd "$package_root"
build=${CHENGYU_DEB_BUILD_DIR:-build-deb}
out=${CHENGYU_DEB_OUT:-out/deb}

changelog_version=$(sed -n '1s/^chengyu (\([^)]*\)).*/\1/p' debian/changelog)
if [[ $version != "$changelog_version" ]]; then
  echo "build-deb.sh: CMakeLists.txt says version $version but debian/changelog $changelog_version; add a changelog entry" >&2
  exit 1
fi

scripts/install-deps.sh debhelper dpkg-dev lintian
rm -rf "$out"
mkdir -p "$out"
export CHENGYU_BUILD_DIR=$build CHENGYU_IDIOMS=$idioms CHENGYU_CEDICT=$cedict CHENGYU_DEB_OUT=$(realpath "$out")
debian/rules binary
debian/rules clean
echo "Built in $out:"
ls -l "$out"
