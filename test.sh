#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (sanitized builds included, and the
# Windows build under wine).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quadrillo_install_missing
quadrillo_install_hooks
echo "== formatting (clang-format over the tracked C++ sources)"
scripts/check-format.sh
echo "== layers (every #include goes down the layers listed in HACKING.md)"
scripts/check-layers.sh
jobs=$(nproc)
echo "== release build (build/)"
quadrillo_build build -DCMAKE_BUILD_TYPE=Release
echo "== shipped versions (the files being built are listed, no line ever removed)"
scripts/check-shipped-versions.sh build
echo "== the level set's rules (data/levels.txt measured; the rules it is known to miss named)"
scripts/check-level-set.py build --known-short "$(tr '\n' ',' <data/level-set-known-short.txt |
    sed 's/,$//')"
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/)"
quadrillo_build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUADRILLO_SANITIZE=address
echo "== ThreadSanitizer build of the threaded tests: tone queue, solver (build-tsan/)"
quadrillo_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DQUADRILLO_SANITIZE=thread -DQUADRILLO_TSAN_ONLY=ON
echo "== tests under ThreadSanitizer"
(cd build-tsan && ctest --output-on-failure -j "$jobs" -L tsan)
echo "== every test under AddressSanitizer + UndefinedBehaviorSanitizer"
(cd build-asan && ctest --output-on-failure -j "$jobs")
echo "== every test of the release build (the optimiser's own warnings and faults)"
(cd build && ctest --output-on-failure -j "$jobs")
echo "== fuzz targets (build-fuzz/, clang + libFuzzer), a few seconds each"
quadrillo_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRILLO_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++
tests/fuzz/run-fuzz.sh all 3 "$jobs"
echo "== both editions in a real browser (build-web/, headless Chromium)"
web_started=$SECONDS
scripts/build-web.sh >/dev/null
if [ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund --silent)
fi
node tests/web/browser-test.mjs --site build-web/site --bin build/bin --levels data/levels.txt \
    --out build-web/browser-test
echo "the browser stage took $((SECONDS - web_started)) s"
echo "== the Windows build under wine (build-win/): tests, the zip, both editions in a window"
win_started=$SECONDS
quadrillo_install_missing_windows
quadrillo_wine_start
trap quadrillo_wine_stop EXIT
quadrillo_build_windows
(cd build-win && ctest --output-on-failure -j "$jobs")
cmake --build build-win --target windows-zip -- --quiet >/dev/null
tests/windows/window-test.sh build-win
quadrillo_wine_stop
echo "the Windows stage took $((SECONDS - win_started)) s"
