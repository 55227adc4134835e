#!/usr/bin/env bash
# Runs clang-tidy 14 (Debian package clang-tidy) with the checks of .clang-tidy on every source file of src/
# and tools/. It reads them as the unity batches of build-tidy/ put them together (six files to one
# compilation, at a quarter of the cost of going file by file), without precompiled headers (clang cannot
# read GCC's) and with assertions in; build-tidy/ is only configured, never built. Any finding fails.
# Jobs: ZEV_TIDY_JOBS (default 2). An argument narrows the files to a pattern of compile_commands.json,
# e.g. scripts/tidy.sh '/src/main\.cpp$'.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
    -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCH=OFF >/dev/null
padrao="${1:-"^$PWD/(src|tools)/.*\.cpp\$|/Unity/unity_[0-9]+_cxx\.cxx\$"}"
run-clang-tidy-14 -p build-tidy -j "${ZEV_TIDY_JOBS:-2}" -quiet "$padrao"
