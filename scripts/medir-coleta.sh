#!/usr/bin/env bash
# The sales collection in a real cycle: `zev --headless --cycles 1` on a shop made by zev-loja whose PDVs have
# applied their first batches (zev-pdv apply), once with no movement file waiting (the idle cycle) and once
# with VENDAS sales of 5 items spread over 3 PDVs (written beforehand by the test writers of
# bench/bench_coleta_vendas, each file with a salt of its own). For every ZEV program given (default: this
# build's), the process's CPU (user + system) and wall time of both cycles, interleaved, REPETICOES times;
# the key derivation alone (bench/bench_derivacao) between them. Per file: the difference between the two
# cycles divided by the files.
#
#   scripts/medir-coleta.sh [--completo] [--produtos N] [--vendas N] [--repeticoes R] [ZEV ...]
#     default: 10,000 products and 300 sales, 3 repetitions; --completo: 100,000 products and 1,000 sales
#
# The shop and the sales are made once under $ZEV_MEDIR_DIR (default /tmp/zev-medir-coleta) and kept; every
# cycle runs on a fresh copy of them in the same place (ZEV.mdb keeps the PDVs' paths).
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ="$(pwd)"
PRODUTOS=10000
VENDAS=300
REPETICOES=3
PROGRAMAS=()
while [ $# -gt 0 ]; do
    case "$1" in
        --completo) PRODUTOS=100000; VENDAS=1000 ;;
        --produtos) PRODUTOS="$2"; shift ;;
        --vendas) VENDAS="$2"; shift ;;
        --repeticoes) REPETICOES="$2"; shift ;;
        *) PROGRAMAS+=("$(realpath "$1")") ;;
    esac
    shift
done
[ ${#PROGRAMAS[@]} -gt 0 ] || PROGRAMAS=("$RAIZ/build/zev")

bash scripts/compilar.sh zev zev-loja zev-pdv bench_coleta_vendas bench_derivacao >/dev/null
B="$RAIZ/build"
DIR="${ZEV_MEDIR_DIR:-/tmp/zev-medir-coleta}"
LOJA="$DIR/loja"
MODELO="$DIR/modelo-$PRODUTOS"
COM_VENDAS="$DIR/vendas-$PRODUTOS-$VENDAS"
export XDG_CONFIG_HOME="$DIR/config"  # the default exchange password, whatever the user's velto.ini says
mkdir -p "$XDG_CONFIG_HOME"

ciclo() {  # ZEV: one cycle in the shop's server folder
    (cd "$LOJA/servidor" && "$1" --headless --cycles 1 >/dev/null 2>&1)
}

if [ ! -d "$MODELO" ]; then
    echo "Loja de $PRODUTOS produtos (uma vez)..."
    rm -rf "$LOJA"
    "$B/tools/zev-loja/zev-loja" "$LOJA" --pdvs 3 --products "$PRODUTOS" --customers 10 --seed 1 >/dev/null
    ciclo "$B/zev"
    for p in 1 2 3; do "$B/tools/zev-pdv/zev-pdv" "$LOJA/pdv$p" apply >/dev/null & done
    wait
    ciclo "$B/zev"
    mv "$LOJA" "$MODELO"
fi
if [ ! -d "$COM_VENDAS" ]; then
    echo "$VENDAS vendas (uma vez)..."
    rm -rf "$LOJA" && cp -a "$MODELO" "$LOJA"
    metade=$((VENDAS / 2))
    "$B/bench/bench_coleta_vendas" --escrever "$LOJA/" "" 1 "$metade" &
    "$B/bench/bench_coleta_vendas" --escrever "$LOJA/" "" $((metade + 1)) $((VENDAS - metade)) &
    wait
    mv "$LOJA" "$COM_VENDAS"
fi

RESULTADOS="$DIR/resultados.txt"
: >"$RESULTADOS"
medir() {  # ZEV MODELO RÓTULO: one cycle on a fresh copy; a line "rótulo programa wall user sys importados"
    rm -rf "$LOJA" && cp -a "$2" "$LOJA"
    local tempos="$DIR/tempos"
    /usr/bin/time -f "%e %U %S" -o "$tempos" bash -c "cd '$LOJA/servidor' && exec '$1' --headless --cycles 1" \
        >/dev/null 2>&1
    local importados
    importados=$(cat "$LOJA"/servidor/LOGs/Log_Operacao*.txt | grep -c "Retorno=True" || true)
    echo "$3 $1 $(tail -1 "$tempos") $importados" >>"$RESULTADOS"
}
derivar() {
    "$B/bench/bench_derivacao" --benchmark_format=csv 2>/dev/null | grep '^"derivacao' |
        awk -F, '{ gsub(/"/, "", $1); print "derivacao " $1 " " $4 }' >>"$RESULTADOS"
}
for r in $(seq "$REPETICOES"); do
    echo "Repetição $r de $REPETICOES..."
    derivar
    for z in "${PROGRAMAS[@]}"; do
        medir "$z" "$MODELO" ocioso
        medir "$z" "$COM_VENDAS" vendas
    done
done
derivar

python3 - "$RESULTADOS" "$VENDAS" "$PRODUTOS" <<'EOF'
import statistics, sys
linhas = [l.split() for l in open(sys.argv[1])]
vendas, produtos = int(sys.argv[2]), int(sys.argv[3])
med = statistics.median
der = {}
for l in linhas:
    if l[0] == "derivacao": der.setdefault(l[1].split("/")[0], []).append(float(l[2]))
d_ossl, d_zev = med(der["derivacao_openssl"]), med(der["derivacao_zev"])
print(f"{vendas} vendas em 3 PDVs, {produtos} produtos; medianas de {len(der['derivacao_zev']) - 1} repetições")
print(f"derivação (CPU): OpenSSL/SQLCipher {d_ossl:.1f} ms, ZEV {d_zev:.1f} ms")
for z in dict.fromkeys(l[1] for l in linhas if l[0] != "derivacao"):
    def de(rotulo, campo):
        return [float(l[campo]) for l in linhas if l[0] == rotulo and l[1] == z]
    cpu = lambda r: [u + s for u, s in zip(de(r, 3), de(r, 4))]
    falhas = [int(l[5]) for l in linhas if l[0] == "vendas" and l[1] == z and int(l[5]) != vendas]
    cpu_arq = (med(cpu("vendas")) - med(cpu("ocioso"))) / vendas * 1000
    parede_arq = (med(de("vendas", 2)) - med(de("ocioso", 2))) / vendas * 1000
    print(f"{z}: ciclo ocioso {med(cpu('ocioso')):.2f} s CPU / {med(de('ocioso', 2)):.2f} s; com vendas "
          f"{med(cpu('vendas')):.1f} s CPU / {med(de('vendas', 2)):.1f} s")
    print(f"  por arquivo: CPU {cpu_arq:.1f} ms = {cpu_arq / d_ossl:.2f}x a derivação OpenSSL, "
          f"{cpu_arq / d_zev:.2f}x a do ZEV; parede {parede_arq:.1f} ms = "
          f"{d_ossl / parede_arq:.2f} arquivos por derivação OpenSSL, {d_zev / parede_arq:.2f} por derivação do ZEV"
          + (f"  (ATENÇÃO: importados {falhas})" if falhas else ""))
EOF
