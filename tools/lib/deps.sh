#!/usr/bin/env bash
# Installs the Debian packages the build needs, once, when any is missing.
# Sourced by tools/run, tools/test and tools/fuzz; `ensure_packages fuzz` adds the fuzz build's.
# Builds go through the compiler cache (ccache) unless the caller has named a launcher of its own:
# a fresh checkout configures with it, and paths below the checkout are hashed relative to it, so
# a second checkout elsewhere reuses what the first compiled.

CLIENT_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libcpp-httplib-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libcurl4-openssl-dev libzip-dev libsodium-dev libpugixml-dev
    fonts-wqy-microhei clang-format ccache
)
# The fuzz build: clang with libFuzzer and the sanitizer runtimes.
CLIENT_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

ensure_packages() {
    local missing=()
    local wanted=("${CLIENT_PACKAGES[@]}")
    [ "${1:-}" = "fuzz" ] && wanted+=("${CLIENT_FUZZ_PACKAGES[@]}")
    local p
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local apt=()
    if [ "$(id -u)" -eq 0 ]; then
        apt=()
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        apt=(sudo -n)
    else
        echo "Cannot install packages without root. Run:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${apt[@]}" apt-get update -qq || { echo "apt-get update failed" >&2; exit 1; }
    "${apt[@]}" apt-get install -y -qq "${missing[@]}" || { echo "apt-get install failed" >&2; exit 1; }
}

use_compiler_cache() {
    command -v ccache >/dev/null 2>&1 || return 0
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
    export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
}
