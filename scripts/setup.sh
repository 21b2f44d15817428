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
)

# Only the browser build and its test need these; the desktop build does without them.
QUADRILLO_WEB_PACKAGES=(emscripten chromium)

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

# quadrillo_build DIR [cmake options...]: configure once, then build.
quadrillo_build() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir" -- --quiet
}

# quadrillo_build_targets DIR [cmake options...] -- TARGET...: configure once, build those.
quadrillo_build_targets() {
    local dir="$1"; shift
    local options=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
    fi
    cmake --build "$dir" --target "$@" -- --quiet
}
