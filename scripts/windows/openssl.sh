#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Cross-builds OpenSSL's libcrypto for Windows x86-64 (static, MinGW-w64)
# from Debian's openssl source package, once per machine, and prints the
# folder that holds include/, lib/libcrypto.a and LICENSE.txt.
#
# The result is kept in $CHENGYU_WIN_CACHE (default ~/.cache/chengyu-win)
# under the source package's version, so later builds reuse it. Only the
# parts the engine needs are built: the DES crypt of the password
# fingerprint; no shared library, assembly, TLS or engines.
set -euo pipefail

cache=${CHENGYU_WIN_CACHE:-$HOME/.cache/chengyu-win}
cached=$(find "$cache" -maxdepth 3 -path '*/openssl-*/lib/libcrypto.a' 2>/dev/null | sort -V | tail -n 1 || true)
if [[ -n $cached && -f ${cached%/lib/libcrypto.a}/LICENSE.txt ]]; then
  echo "${cached%/lib/libcrypto.a}"
  exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
versions() { apt-cache showsrc openssl 2>/dev/null | sed -n 's/^Version: //p' | sort -rV || true; }
if [[ -z $(versions) ]]; then
  # deb-src entries mirroring the binary ones, so that apt-get source works.
  for list in /etc/apt/sources.list.d/*.sources; do
    [[ -f $list && $list != */chengyu-src-* ]] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$list" | "${sudo_cmd[@]}" tee "/etc/apt/sources.list.d/chengyu-src-$(basename "$list")" >/dev/null
  done
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/chengyu-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
fi

work=$(mktemp -d -t chengyu-openssl.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# The newest version whose sources the mirror still holds.
orig=
for version in $(versions); do
  if (cd "$work" && apt-get source --download-only -qq "openssl=$version" >/dev/null 2>&1); then
    orig=$(find "$work" -maxdepth 1 -name "openssl_${version%%-*}.orig.tar.*" ! -name '*.asc' | head -n 1)
    [[ -n $orig ]] && break
  fi
  rm -f "$work"/openssl_*
done
[[ -n $orig ]] || { echo "openssl.sh: no source of the openssl package can be fetched" >&2; exit 1; }
prefix=$cache/openssl-$version
mkdir "$work/src"
tar -xf "$orig" -C "$work/src" --strip-components=1

echo "Cross-building libcrypto $version for Windows (a few minutes, once per machine)" >&2
cd "$work/src"
start=$SECONDS
CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar RANLIB=x86_64-w64-mingw32-ranlib \
  RC=x86_64-w64-mingw32-windres \
  ./Configure mingw64 no-shared no-asm no-tests no-engine no-dso no-module no-legacy \
  no-ssl no-tls no-dtls no-sock no-ui-console no-async no-autoload-config \
  no-aria no-bf no-camellia no-cast no-idea no-md4 no-mdc2 no-rc2 no-rc4 no-rc5 no-seed \
  no-sm2 no-sm3 no-sm4 no-whirlpool no-srp no-ct no-ocsp no-cms no-ts no-comp \
  --prefix="$prefix.tmp" --libdir=lib >"$work/configure.log" 2>&1 ||
  { tail -n 30 "$work/configure.log" >&2; exit 1; }
make -j"$(nproc)" build_generated >"$work/make.log" 2>&1 && make -j"$(nproc)" libcrypto.a >>"$work/make.log" 2>&1 ||
  { tail -n 30 "$work/make.log" >&2; exit 1; }
rm -rf "$prefix.tmp"
mkdir -p "$prefix.tmp/lib" "$prefix.tmp/include"
cp libcrypto.a "$prefix.tmp/lib/"
cp -r include/openssl "$prefix.tmp/include/"
cp LICENSE.txt "$prefix.tmp/LICENSE.txt"
rm -rf "$prefix"
mv "$prefix.tmp" "$prefix"
echo "libcrypto built in $((SECONDS - start)) s" >&2
echo "$prefix"
