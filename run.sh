#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: ./run.sh (16 colours) or ./run.sh 4.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quadrillo_install_missing
quadrillo_build build -DCMAKE_BUILD_TYPE=Release
edition="${1:-16}"
case "$edition" in
    16|4) ;;
    *) echo "usage: ./run.sh [16|4]" >&2; exit 2 ;;
esac
exec "$PWD/build/bin/quadrillo$edition"
