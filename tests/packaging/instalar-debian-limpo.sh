#!/usr/bin/env bash
# The Debian package installs on a fresh Debian machine: a minimal bookworm made with debootstrap in FOLDER
# (kept and reused when it is there already), the package installed with `apt-get install ./…deb` (which
# must find every dependency it declares), then the programs run inside it: the version, a demo shop, one
# headless cycle and the status as the service's user. Needs root, debootstrap and a Debian mirror.
# Usage: instalar-debian-limpo.sh DEB [FOLDER]   (FOLDER defaults to /tmp/zev-debian-limpo)
set -euo pipefail
pacote=$(readlink -f "$1")
raiz=${2:-/tmp/zev-debian-limpo}
falha() { echo "FALHA: $*" >&2; exit 1; }
[[ $(id -u) == 0 ]] || falha "precisa de root (debootstrap e chroot)"

[[ -x "$raiz/usr/bin/apt-get" ]] || debootstrap --variant=minbase bookworm "$raiz" http://deb.debian.org/debian >/dev/null
mountpoint -q "$raiz/proc" || mount -t proc proc "$raiz/proc"
trap 'umount "$raiz/proc"' EXIT
cp /etc/resolv.conf "$raiz/etc/resolv.conf"
cp "$pacote" "$raiz/root/"
dentro() { chroot "$raiz" /bin/sh -ec "$1"; }

dentro "apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /root/$(basename "$pacote") >/dev/null" ||
    falha "apt-get install do pacote"
dentro "zev --version" | grep -q '^ZEV ' || falha "zev --version"
dentro "rm -rf /srv/loja && zev-loja /srv/loja --pdvs 2 >/dev/null && chown -R zev:zev /srv/loja" || falha "zev-loja"
dentro "cd /srv/loja/servidor && runuser -u zev -- zev --headless --cycles 1 >/dev/null" || falha "um ciclo como zev"
dentro "cd /srv/loja/servidor && runuser -u zev -- zev --status" | grep -q 'EM ORDEM' || falha "zev --status como zev"
echo "1 passed, 0 failed"
