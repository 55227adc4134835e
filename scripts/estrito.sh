#!/usr/bin/env bash
# Builds every module library in build-estrito/ (apart from build/) file by file, without precompiled headers
# or unity batches: a source file that compiles only thanks to a header another file of its batch or the
# precompiled header brought in fails here. Warnings are errors, as in every build. Only the headers are in
# question, so the code is compiled at -O0 without debug information: the cheapest compilation that still
# builds every library (the normal build checks the warnings that only optimisation finds).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-estrito -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DZEV_UNITY=OFF \
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCH=OFF >/dev/null
cmake --build build-estrito -j"$(nproc)" --target zev_modulos "$@"
