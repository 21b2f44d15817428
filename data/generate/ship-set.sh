#!/usr/bin/env bash
# Assembles data/levels.txt from the candidate files (assemble-set.py), compiles it, lists the
# new level file at the end of data/shipped-versions.txt (which only ever gains lines) and
# prints the set's rules and its figures by ten. Run from the top of the tree after building
# build/bin/quadrillo-levels:   data/generate/ship-set.sh
set -euo pipefail
mkdir -p build/assemble
python3 data/generate/assemble-set.py data/levels.txt 2>build/assemble/assemble.log
grep -v '^apart\|^chosen' build/assemble/assemble.log || true
cmake --build build --target quadrillo-level-file >/dev/null
line="$(cd build/data && sha256sum QUADR0.LEV)"
grep -qxF "$line" data/shipped-versions.txt || echo "$line" >>data/shipped-versions.txt
scripts/check-shipped-versions.sh build
build/bin/quadrillo-levels report data/levels.txt --machine --jobs 2 >build/assemble/report.out ||
    true
python3 data/generate/set-figures.py <build/assemble/report.out
scripts/check-level-set.py build || true
