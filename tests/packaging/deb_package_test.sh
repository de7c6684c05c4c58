#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The Debian package as a user would meet it: lintian finds no error and no
# warning that the packaging does not explain; it holds the programs
# (stripped), the database, the menu entry, icons, metainfo, manual pages and
# copyright; and the programs unpacked into a folder of their own find their
# database from any working folder: the tool reads it, and the dictionary
# opens on a virtual display with no error box.
#
#   deb_package_test.sh PACKAGE.deb
# Needs lintian, Xvfb and xdotool.
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d -t chengyu-deb.XXXXXX)
source "$(dirname "$0")/../virtual_display.sh"
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() { echo "deb_package_test: $1" >&2; status=1; }

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for file in /usr/bin/chengyu /usr/bin/chengyu-cli /usr/bin/recorddb /usr/share/chengyu/data.vrn \
  /usr/share/applications/chengyu.desktop /usr/share/metainfo/org.example.tarnholme.chengyu.metainfo.xml \
  /usr/share/icons/hicolor/{16x16,32x32,48x48}/apps/chengyu.png /usr/share/icons/hicolor/scalable/apps/chengyu.svg \
  /usr/share/man/man1/chengyu.1.gz /usr/share/man/man1/chengyu-cli.1.gz /usr/share/man/man1/recorddb.1.gz \
  /usr/share/doc/chengyu/copyright /usr/share/doc/chengyu/ATTRIBUTION-chinese-idiom-db.md; do
  grep -qFx "$file" "$work/contents" || fail "the package lacks $file"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for program in chengyu chengyu-cli recorddb; do
  readelf --section-headers "$root/usr/bin/$program" | grep -q '\.symtab' && fail "$program is not stripped"
done
grep -qx 'Exec=chengyu' "$root/usr/share/applications/chengyu.desktop" || fail "the menu entry does not start chengyu through PATH"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/usr/share/doc/chengyu/copyright" ||
  fail "the copyright file is not machine-readable"
zcat "$root/usr/share/man/man1/chengyu.1.gz" | grep -q 'data\\&.vrn\|data\.vrn' || fail "chengyu's manual page does not tell of data.vrn"

# From a folder with no data.vrn of its own.
elsewhere=$work/elsewhere
mkdir "$elsewhere"
cd "$elsewhere"
records=$("$root/usr/bin/recorddb" info "$root/usr/share/chengyu/data.vrn" | sed -n 's/^Records: //p')
[[ ${records:-0} -gt 0 ]] || fail "the packed data.vrn holds no record"
# chengyu-cli finds the installed data.vrn from its own folder.
hits=$(HOME=$work XDG_DATA_HOME=$work/lists "$root/usr/bin/chengyu-cli" lookup --brief xald) ||
  fail "chengyu-cli lookup failed with the installed data.vrn"
grep -q $'^\xe5\xbf\x83\xe5\xae\x89\xe7\x90\x86\xe5\xbe\x97\t' <<<"$hits" || fail "chengyu-cli lookup xald printed: $hits"
manual=$(zcat "$root/usr/share/man/man1/chengyu-cli.1.gz")
grep -q 'favourites' <<<"$manual" || fail "chengyu-cli's manual page does not tell of favourites"
# Made in a UTF-8 locale: the Chinese stays Chinese; every command's options are there.
grep -q $'\xe7\x94\x9f\xe8\xaf\x8d\xe6\x9c\xac' <<<"$manual" || fail "chengyu-cli's manual page does not show 生词本"
for option in --data --initials --meaning --brief --json --cloze --clear; do
  grep -qF -- "${option//-/\\-}" <<<"$manual" || fail "chengyu-cli's manual page does not tell of $option"
done

open_dictionary "$work" "$root/usr/bin/chengyu"
case $dictionary_window in
  error) fail "the unpacked dictionary shows an error box: it did not find its data.vrn" ;;
  none) fail "the unpacked dictionary opened no window: $(cat "$work/chengyu.log")" ;;
esac

[[ $status -ne 0 ]] || echo "deb_package_test: lintian clean, complete, and the unpacked dictionary opens its $records records from another folder"
exit $status
