#!/usr/bin/env bash
# Runs clang-tidy 14 (Debian package clang-tidy) with the checks of .clang-tidy on every source file of src/
# and tools/, each compiled as build-estrito/ compiles it (file by file, no precompiled header; made by
# scripts/estrito.sh first). Any finding fails. Jobs: ZEV_TIDY_JOBS (default 2). An argument narrows the
# files to a pattern, e.g. scripts/tidy.sh 'src/exchange/.*\.cpp$'.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/estrito.sh
padrao="${1:-"$PWD/(src|tools)/.*\.cpp\$"}"
run-clang-tidy-14 -p build-estrito -j "${ZEV_TIDY_JOBS:-2}" -quiet "$padrao"
