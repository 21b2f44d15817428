#!/usr/bin/env bash
# Cross-builds what the Windows programs link (SDL2, libpng, GoogleTest) once, into
# build-win-deps/prefix. SDL2 and libpng come from Debian's own source packages: apt-get source
# runs with a sources list and package lists of its own under build-win-deps/apt, so the
# machine's apt sources and lists are left as they were. A second run finds the prefix and
# returns at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD
deps=$top/build-win-deps
prefix=$deps/prefix
stamp=$prefix/quadrillo-deps.txt
toolchain=$top/scripts/windows/toolchain.cmake
# What the prefix holds; a change here builds it again.
wanted="sdl2 libpng1.6 googletest static 1"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then exit 0; fi
jobs=${QUADRILLO_DEPS_JOBS:-2}

# A private apt: the same archive the machine uses, with deb-src entries.
apt=$deps/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$deps/src"
cat >"$apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
LIST
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
echo "Fetching the SDL2 and libpng sources (Debian source packages)"
apt-get "${aptopts[@]}" update -qq
# The release's own versions (point releases included), each unpacked with Debian's patches.
(cd "$deps/src" && rm -rf ./* && apt-get "${aptopts[@]}" source -qq libsdl2/bookworm libpng1.6/bookworm >/dev/null)
sdl=$(find "$deps/src" -maxdepth 1 -type d -name 'libsdl2-*' | head -n1)
png=$(find "$deps/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)
[ -n "$sdl" ] && [ -n "$png" ] || { echo "deps.sh: the source packages did not unpack" >&2; exit 1; }

rm -rf "$prefix" "$deps/work"
common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUADRILLO_WIN_DEPS="$prefix"
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix")

echo "Cross-building SDL2 (a few minutes at -j$jobs)"
cmake -S "$sdl" -B "$deps/work/sdl2" "${common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF >/dev/null
cmake --build "$deps/work/sdl2" -j "$jobs" -- --quiet
cmake --install "$deps/work/sdl2" >/dev/null

echo "Cross-building libpng"
cmake -S "$png" -B "$deps/work/png" "${common[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON >/dev/null
cmake --build "$deps/work/png" -j "$jobs" -- --quiet
cmake --install "$deps/work/png" >/dev/null

echo "Cross-building GoogleTest"
cmake -S /usr/src/googletest -B "$deps/work/gtest" "${common[@]}" -Dgtest_disable_pthreads=OFF >/dev/null
cmake --build "$deps/work/gtest" -j "$jobs" -- --quiet
cmake --install "$deps/work/gtest" >/dev/null

rm -rf "$deps/work"
printf '%s\n' "$wanted" >"$stamp"
echo "Windows libraries ready in $prefix"
