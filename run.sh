#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: ./run.sh (16 colours) or ./run.sh 4;
# ./run.sh web [PORT] builds the page with both editions and serves it on this machine;
# ./run.sh win builds the Windows zip (build-win/quadrillo-VERSION-windows-x64.zip).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
if [ "${1:-}" = web ]; then
    port="${2:-8000}"
    scripts/build-web.sh
    echo "QUADRILLO in the browser: http://localhost:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
fi
if [ "${1:-}" = win ]; then
    quadrillo_install_missing_windows
    quadrillo_wine_start
    trap quadrillo_wine_stop EXIT
    quadrillo_build_windows
    cmake --build build-win --target windows-zip -- --quiet >/dev/null
    echo "The Windows zip: $PWD/build-win/$(cd build-win && ls quadrillo-*-windows-x64.zip)"
    exit 0
fi
quadrillo_install_missing
quadrillo_install_hooks
quadrillo_build build -DCMAKE_BUILD_TYPE=Release
edition="${1:-16}"
case "$edition" in
    16|4) ;;
    *) echo "usage: ./run.sh [16|4|web [PORT]|win]" >&2; exit 2 ;;
esac
exec "$PWD/build/bin/quadrillo$edition"
