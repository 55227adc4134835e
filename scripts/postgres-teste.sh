#!/usr/bin/env bash
# A private PostgreSQL cluster for tests and trials: "start DIR" creates it in DIR on first use, starts it
# listening only on a Unix socket inside DIR (no TCP) and prints its CONNINFO; "stop DIR" stops it.
# The server never runs as root: started by root, the cluster belongs to the user "nobody".
# The superuser "zev" enters without password over the socket; every other role needs its password.
set -euo pipefail

uso() { echo "uso: $0 start|stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || uso
acao=$1
pasta=$2

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
    echo "postgres-teste: PostgreSQL não está instalado (pacote Debian 'postgresql'): initdb/pg_ctl não encontrados" >&2
    exit 3
fi

dono=""
[ "$(id -u)" -eq 0 ] && dono=nobody
como() {
    if [ -n "$dono" ]; then (cd "$pasta" && runuser -u "$dono" -- "$@"); else (cd "$pasta" && "$@"); fi
}

case "$acao" in
start)
    mkdir -p "$pasta"
    pasta=$(cd "$pasta" && pwd)
    [ -n "$dono" ] && chown "$dono" "$pasta"
    dados="$pasta/dados"
    if [ ! -f "$dados/PG_VERSION" ]; then
        como "$bin/initdb" -D "$dados" -U zev -E UTF8 --no-locale --auth-local=trust --auth-host=reject \
            >"$pasta/initdb.log" 2>&1 || { cat "$pasta/initdb.log" >&2; exit 1; }
        socket=${pasta//\'/\'\'}
        {
            echo "listen_addresses = ''"
            echo "unix_socket_directories = '$socket'"
            echo "fsync = off"
        } >>"$dados/postgresql.conf"
        printf 'local all zev trust\nlocal all all scram-sha-256\n' >"$dados/pg_hba.conf"
    fi
    como "$bin/pg_ctl" -D "$dados" -l "$pasta/postgres.log" -w -t 60 start >/dev/null \
        || { cat "$pasta/postgres.log" >&2; exit 1; }
    host=${pasta//\\/\\\\}
    host=${host//\'/\\\'}
    echo "host='$host' port=5432 user=zev dbname=postgres"
    ;;
stop)
    pasta=$(cd "$pasta" && pwd)
    como "$bin/pg_ctl" -D "$pasta/dados" -m fast -w stop >/dev/null
    ;;
*)
    uso
    ;;
esac
