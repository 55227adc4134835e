#!/usr/bin/env bash
# The Debian package made from a built tree (as scripts/pacote.sh makes it): it lists the four programs and
# the systemd template unit, unpacks into a clean folder, the unit starts the program the package carries,
# and systemd-analyze accepts an instance of the unit for a shop's folder where systemd is present.
# Usage: verificar-pacote.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
saida=$(mktemp -d)
trap 'rm -rf "$saida"' EXIT
falha() { echo "FALHA: $*" >&2; exit 1; }

(cd "$saida" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$saida/cpack" >/dev/null)
pacote=$(ls "$saida"/cpack/zev_*_*.deb)
[[ $(basename "$pacote") =~ ^zev_[0-9.]+_[a-z0-9]+\.deb$ ]] || falha "nome do pacote: $(basename "$pacote")"
conteudo=$(dpkg-deb -c "$pacote")
for arquivo in bin/zev bin/zev-sql bin/zev-loja bin/zev-pdv lib/systemd/system/zev@.service; do
    grep -q "/$arquivo\$" <<<"$conteudo" || falha "$arquivo falta no pacote"
done
dpkg-deb -f "$pacote" Depends | grep -q libqt6core6 || falha "dependências não declaradas das bibliotecas"

raiz="$saida/raiz"
dpkg -x "$pacote" "$raiz"
unidade=$(find "$raiz" -name 'zev@.service')
programa=$(sed -n 's/^ExecStart=\([^ ]*\) --headless$/\1/p' "$unidade")
[[ -x "$raiz$programa" ]] || falha "a unidade executa $programa, que o pacote não traz"
"$raiz$programa" --version | grep -q '^ZEV ' || falha "o programa do pacote não roda"

if command -v systemd-analyze >/dev/null; then
    # An instance for a shop's folder, with the program where the unpacked package has it.
    loja="$saida/loja"
    mkdir -p "$loja"
    instancia="zev@$(systemd-escape --path "$loja").service"
    sed "s|^ExecStart=$programa|ExecStart=$raiz$programa|" "$unidade" >"$saida/zev@.service"
    ln -s "zev@.service" "$saida/$instancia"
    systemd-analyze verify "$saida/$instancia" || falha "systemd-analyze recusa $instancia"
fi
echo "1 passed, 0 failed"
