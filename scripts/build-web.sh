#!/usr/bin/env bash
# Builds the page with both editions into build-web/site/: the desktop tools make the data
# files first (build/), then Debian's emscripten compiles the game (build-web/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
quadrillo_install_missing
quadrillo_install_missing_web
quadrillo_build_targets build -DCMAKE_BUILD_TYPE=Release -- quadrillo-level-file title-images shipped-versions icons
# Debian's emscripten finds its JavaScript helpers where Debian keeps node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build-web/build.ninja ]; then
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQUADRILLO_SHIPPED_DATA="$PWD/build/data" >/dev/null 2> >(grep -v '^configure: ' >&2)
fi
cmake --build build-web -j"${QUADRILLO_JOBS:-2}" -- --quiet
echo "build-web/site/ holds the page"
