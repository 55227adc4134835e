#!/usr/bin/env bash
# Builds ZEV and runs every test binary through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/compilar.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
