#!/usr/bin/env bash
# Installs what ZEV needs, builds it and runs its main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
bash scripts/compilar.sh
./build/zev --version
