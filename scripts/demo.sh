#!/usr/bin/env bash
# Installs what ZEV needs, builds it, makes a demo shop under DIR (default ./demo) when there is none, and
# runs ZEV in the shop's server folder: the main window when a display is available, otherwise the
# headless service for two cycles.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ="$(pwd)"
DIR="$(realpath -m "${1:-demo}")"

bash scripts/dependencias.sh
bash scripts/compilar.sh zev zev-loja    # only what the demo runs; scripts/testar.sh builds the rest

if [ ! -f "$DIR/servidor/Velto.mdb" ]; then
    "$RAIZ/build/tools/zev-loja/zev-loja" "$DIR" --pdvs 2 --products 500 --customers 100 --seed 1
fi

cd "$DIR/servidor"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$RAIZ/build/zev"
fi
exec "$RAIZ/build/zev" --headless --cycles 2
