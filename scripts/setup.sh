#!/usr/bin/env bash
# Installs what the project needs on Debian 12, if anything is missing, then configures and builds.
# Shared by run.sh and test.sh; quiet when everything is already in place.
set -euo pipefail

QUADRILLO_PACKAGES=(
    g++ cmake ninja-build pkg-config clang-format
    clang libclang-rt-14-dev
    libsdl2-dev zlib1g-dev libpng-dev
    console-data
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick
    dpkg-dev desktop-file-utils appstream-util
    dosfstools fusefat
)

# Only the browser build and its test need these (brotli makes the page's .br copies); the
# desktop build does without them.
QUADRILLO_WEB_PACKAGES=(emscripten chromium brotli)

# The Windows build (scripts/windows/) needs these; SDL2 and libpng it builds from Debian's
# source packages (dpkg-dev unpacks them), GoogleTest from googletest's sources.
QUADRILLO_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev googletest
    dpkg-dev imagemagick xvfb xauth xdotool x11-utils console-data unzip)

# quadrillo_install_packages NAME...: installs those of the packages that are missing.
quadrillo_install_packages() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
}

quadrillo_install_missing() { quadrillo_install_packages "${QUADRILLO_PACKAGES[@]}"; }

quadrillo_install_missing_web() {
    local web=("${QUADRILLO_WEB_PACKAGES[@]}")
    # The browser test is driven from node; a node that came without npm needs Debian's.
    if ! command -v npm >/dev/null 2>&1; then web+=(npm); fi
    quadrillo_install_packages "${web[@]}"
}

quadrillo_install_missing_windows() {
    quadrillo_install_packages "${QUADRILLO_WINDOWS_PACKAGES[@]}"
}

# quadrillo_wine_start: a wine of the project's own (build-win-deps/wine, made on first use; no
# Mono or Gecko asked for) for the Windows programs, with its server up before the first program
# runs: without it ctest can hang under wine. quadrillo_wine_stop ends it.
quadrillo_wine_start() {
    export WINEPREFIX="$PWD/build-win-deps/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    # (A server already up for this wine is kept: -p then says so and fails.)
    wineserver -p 2>/dev/null || true
    if ! wine cmd /c exit >/dev/null 2>&1; then
        echo "wine does not start (WINEPREFIX=$WINEPREFIX): try wine cmd /c exit" >&2
        return 1
    fi
}
quadrillo_wine_stop() { wineserver -k 2>/dev/null || true; }

# quadrillo_build_windows: the Windows libraries once (scripts/windows/deps.sh), then build-win/
# (release, the programs in build-win/bin/). Wine must be started: the build runs the data
# tools under it.
quadrillo_build_windows() {
    scripts/windows/deps.sh
    quadrillo_build build-win -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/windows/toolchain.cmake"
}

# quadrillo_configure DIR [cmake options...]: configures DIR when it has no build files yet or
# when the options differ from those it was last configured with (from scratch then, so that an
# option left out is not kept from before).
quadrillo_configure() {
    local dir="$1"; shift
    local wanted stamp="$dir/quadrillo-options.txt"
    wanted=$(printf '%s\n' "$@")
    if [ -f "$dir/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
        return 0
    fi
    if [ -f "$dir/CMakeCache.txt" ]; then
        cmake --fresh -S . -B "$dir" -G Ninja "$@" >/dev/null
    else
        cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    fi
    printf '%s\n' "$wanted" > "$stamp"
}

# quadrillo_build DIR [cmake options...]: configure if needed, then build.
quadrillo_build() {
    local dir="$1"; shift
    quadrillo_configure "$dir" "$@"
    cmake --build "$dir" -- --quiet
}

# quadrillo_build_targets DIR [cmake options...] -- TARGET...: configure if needed, build those.
quadrillo_build_targets() {
    local dir="$1"; shift
    local options=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    shift
    quadrillo_configure "$dir" "${options[@]}"
    cmake --build "$dir" --target "$@" -- --quiet
}

# quadrillo_install_hooks: copies scripts/commit-msg in as the repository's commit-msg hook (it
# refuses a subject over 72 characters), and again when it changed. Another hook is left alone.
quadrillo_install_hooks() {
    git rev-parse --git-dir >/dev/null 2>&1 || return 0
    local hook
    hook=$(git rev-parse --git-path hooks/commit-msg)
    if [ -e "$hook" ] && cmp -s "$hook" scripts/commit-msg; then return 0; fi
    if [ -e "$hook" ] && ! grep -q '^# The commit-msg hook (scripts/setup.sh installs it)' "$hook"; then
        echo "Left alone: $hook is another commit-msg hook (ours is scripts/commit-msg)"
        return 0
    fi
    mkdir -p "$(dirname "$hook")"
    cp scripts/commit-msg "$hook"
    chmod +x "$hook"
}
