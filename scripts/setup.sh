#!/usr/bin/env bash
# Installs what the project needs on Debian 12, if anything is missing, then configures and builds.
# Shared by run.sh and test.sh; quiet when everything is already in place.
set -euo pipefail

QUADRILLO_PACKAGES=(
    g++ cmake ninja-build pkg-config
    clang libclang-rt-14-dev
    libsdl2-dev zlib1g-dev libpng-dev
    console-data
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool
)

quadrillo_install_missing() {
    local missing=()
    for p in "${QUADRILLO_PACKAGES[@]}"; do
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

# quadrillo_build DIR [cmake options...]: configure once, then build.
quadrillo_build() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir" -- --quiet
}
