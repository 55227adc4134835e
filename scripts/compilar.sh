#!/usr/bin/env bash
# Configures ZEV into build/ (Release with debug info) and builds the targets named on the command line,
# or everything (service, tools, tests, benchmarks) when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
alvos=()
for alvo in "$@"; do
    alvos+=(--target "$alvo")
done
cmake --build build -j"$(nproc)" "${alvos[@]}"
