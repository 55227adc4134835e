#!/usr/bin/env bash
# Builds the Debian package zev_<version>_<arch>.deb in the repository's root: the programs in a build
# folder of their own (build-pacote/, built as build/ is so the compiler cache serves it, without tests or benchmarks; the package strips the programs), then CPack. Its dependencies
# are declared from the shared libraries the programs use (dpkg-shlibdeps, from dpkg-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-pacote -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCH=OFF >/dev/null
cmake --build build-pacote -j"$(nproc)" --target zev zev-sql zev-loja zev-pdv
(cd build-pacote && cpack -G DEB >/dev/null)
pacote=$(ls -t build-pacote/zev_*.deb | head -n 1)
mv -f "$pacote" .
echo "$(basename "$pacote")"
