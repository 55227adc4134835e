#!/usr/bin/env bash
# Installs the Debian packages ZEV needs to build, test and run.
# build-essential's g++ also brings the AddressSanitizer and UBSan run-time libraries scripts/sanear.sh links.
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qt6-base-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n fonts-dejavu-core \
    libsqlcipher-dev sqlcipher libssl-dev \
    libgtest-dev libgmock-dev libbenchmark-dev faketime clang-tidy \
    postgresql libpq-dev >/dev/null
