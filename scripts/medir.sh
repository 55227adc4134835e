#!/usr/bin/env bash
# One measurement of the summary table of docs/PERFORMANCE.md: builds the benchmark programs listed below,
# runs each once and prints the table. A program names each figure of ours "<Nome>_Zev[/n]" and the floor it
# is weighed against, the same work done by a raw program in the same run, "<Nome>_RawSqlcipher[/n]" (or
# "<Nome>_Piso[/n]"); n is how far the work grows (rows, files, waiting batches). Each row gives the CPU time
# of both, their ratio, and the peak memory a benchmark reports in its pico_MB counter. A benchmark without
# a partner is listed alone.
#
# After the table, the two measurements of whole `zev --headless` cycles (batches waiting for a PDV that is
# off, and the sales collection) follow with their own figures.
#
# By default the shops are small, so the whole run takes minutes on two cores; --completo takes the sizes of
# the table (three interleaved repetitions each, their medians). Not part of the test suite.
#
#   scripts/medir.sh [--completo] [--sem-compilar] [--saida ARQUIVO.md]
set -euo pipefail
cd "$(dirname "$0")/.."

# One line per program: name | environment of the quick run | environment of the full run | targets by
# <Nome> ("Nome=target;..."). Adding a program is adding its line.
programas=(
    "bench_lote|BENCH_LOTE_PRODUTOS=10000 BENCH_LOTE_CLIENTES=2000 BENCH_LOTE_LINHAS=1000,10000|BENCH_LOTE_LINHAS=1000,10000,100000|Lote=≤ 2× floor CPU, < 100 MB;Marcacao=≤ 2× floor CPU;Carga=≤ 2× floor CPU"
)

completo=0
compilar=1
saida=""
while (($#)); do
    case "$1" in
        --completo) completo=1 ;;
        --sem-compilar) compilar=0 ;;
        --saida) saida="$2"; shift ;;
        *) echo "uso: $0 [--completo] [--sem-compilar] [--saida ARQUIVO.md]" >&2; exit 2 ;;
    esac
    shift
done

if ((compilar)); then
    alvos=()
    for linha in "${programas[@]}"; do alvos+=("${linha%%|*}"); done
    bash scripts/compilar.sh "${alvos[@]}" >/dev/null
fi

opcoes=(--benchmark_format=csv)
if ((completo)); then
    opcoes+=(--benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
             --benchmark_report_aggregates_only=true)
fi

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
tabela="$pasta/tabela.md"
{
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)," \
         "$( ((completo)) && echo 'full sizes, medians of 3 interleaved repetitions' || echo 'quick sizes, one repetition')."
    echo
    echo "| program | benchmark | n | target | floor CPU | ZEV CPU | ZEV / floor | rows per CPU s, ZEV (floor) | peak MB, ZEV (floor) |"
    echo "|---|---|---|---|---|---|---|---|---|"
} >"$tabela"

for linha in "${programas[@]}"; do
    IFS='|' read -r programa rapido cheio metas <<<"$linha"
    ambiente=$rapido
    ((completo)) && ambiente=$cheio
    csv="$pasta/$programa.csv"
    echo "medir: $programa ($ambiente)" >&2
    env $ambiente "build/bench/$programa" "${opcoes[@]}" >"$csv" 2>"$pasta/$programa.err" || {
        echo "medir: $programa falhou; veja abaixo" >&2
        cat "$pasta/$programa.err" >&2
        exit 1
    }
    awk -F',' -v programa="$programa" -v metas="$metas" '
        function limpo(t) { gsub(/"/, "", t); return t }
        function ms(valor, unidade) {
            if (unidade == "ns") return valor / 1e6
            if (unidade == "us") return valor / 1e3
            if (unidade == "s") return valor * 1e3
            return valor
        }
        function numero(v) { return v >= 100 ? sprintf("%.0f", v) : sprintf("%.3g", v) }
        BEGIN {
            n = split(metas, pares, ";")
            for (i = 1; i <= n; ++i) { split(pares[i], kv, "="); meta[kv[1]] = kv[2] }
        }
        /^name,/ { for (i = 1; i <= NF; ++i) coluna[limpo($i)] = i; cabecalho = 1; next }
        !cabecalho { next }
        {
            nome = limpo($1)
            if (nome ~ /_(mean|stddev|cv)$/) next
            sub(/_median$/, "", nome)
            gsub(/\/(iterations|repeats|min_time):[^\/]*/, "", nome)
            split(nome, partes, "/")
            base = partes[1]; arg = (2 in partes) ? partes[2] : "—"
            papel = "outro"
            if (base ~ /_Zev$/) { papel = "zev"; sub(/_Zev$/, "", base) }
            else if (base ~ /_(RawSqlcipher|Piso)$/) { papel = "piso"; sub(/_(RawSqlcipher|Piso)$/, "", base) }
            chave = base SUBSEP arg
            if (!(chave in visto)) { visto[chave] = 1; ordem[++total] = chave }
            cpu[chave, papel] = ms($coluna["cpu_time"], limpo($coluna["time_unit"]))
            if ("pico_MB" in coluna && $coluna["pico_MB"] != "") pico[chave, papel] = $coluna["pico_MB"]
            if ("linhas" in coluna && $coluna["linhas"] > 0 && cpu[chave, papel] > 0)
                taxa[chave, papel] = $coluna["linhas"] / (cpu[chave, papel] / 1000)
        }
        END {
            for (k = 1; k <= total; ++k) {
                split(ordem[k], c, SUBSEP)
                base = c[1]; arg = c[2]
                z = (ordem[k], "zev") in cpu; p = (ordem[k], "piso") in cpu
                if (!z && !p) {
                    printf "| %s | %s | %s | | | %s ms | | | |\n", programa, base, arg, numero(cpu[ordem[k], "outro"])
                    continue
                }
                razao = (z && p && cpu[ordem[k], "piso"] > 0) ? sprintf("**%.2f×**", cpu[ordem[k], "zev"] / cpu[ordem[k], "piso"]) : ""
                memoria = ((ordem[k], "zev") in pico) ? sprintf("%.0f", pico[ordem[k], "zev"]) : ""
                if ((ordem[k], "piso") in pico) memoria = memoria sprintf(" (%.0f)", pico[ordem[k], "piso"])
                linhas = ((ordem[k], "zev") in taxa) ? sprintf("%.0f", taxa[ordem[k], "zev"]) : ""
                if ((ordem[k], "piso") in taxa) linhas = linhas sprintf(" (%.0f)", taxa[ordem[k], "piso"])
                printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", programa, base, arg, meta[base],
                       p ? numero(cpu[ordem[k], "piso"]) " ms" : "", z ? numero(cpu[ordem[k], "zev"]) " ms" : "",
                       razao, linhas, memoria
            }
        }' "$csv" >>"$tabela"
done

# The two measurements of whole cycles run the real service in child processes and print their own lines:
# a cycle with N batches waiting for a PDV that is off (tab-separated: what, N, CPU s, wall s), and the sales
# collection (CPU and wall per file against one key derivation).
if ((compilar)); then
    bash scripts/compilar.sh zev zev-loja zev-pdv bench_lotes_esperando >/dev/null
fi
esperando="0,10,100"
((completo)) && esperando="0,10,100,300,1000"
{
    echo
    echo "Batches waiting for a PDV that is off (bench_lotes_esperando --n $esperando): what, N, CPU s, wall s"
    echo
    echo '```'
    build/bench/bench_lotes_esperando --n "$esperando" 2>/dev/null
    echo '```'
    echo
    echo "The sales collection in a real cycle (scripts/medir-coleta.sh$( ((completo)) && echo ' --completo')):"
    echo
    echo '```'
    if ((completo)); then bash scripts/medir-coleta.sh --completo; else bash scripts/medir-coleta.sh --repeticoes 1; fi |
        grep -v '^Repetição\|(uma vez)'
    echo '```'
} >>"$tabela"

cat "$tabela"
[[ -n "$saida" ]] && cp "$tabela" "$saida"
exit 0
