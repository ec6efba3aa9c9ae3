# Shared by the scripts in this folder: sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$root/build/release/bin

# Installs those of the named Debian packages that are missing.
need_packages() {
    local package missing=() as_root=()
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian; assuming the equivalents of these are installed: $*" >&2
        return
    fi
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
            missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure PRESET
configure() {
    need_packages g++ cmake ninja-build libboost-dev libboost-program-options-dev \
        nlohmann-json3-dev libgtest-dev libgmock-dev
    cmake -S "$root" --preset "$1" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET...]: everything, if no target is named. Progress goes to standard error.
build() {
    local preset=$1
    shift
    configure "$preset"
    cmake --build "$root/build/$preset" --parallel "$(compile_jobs)" --target "${@:-all}" >&2
}

# One job per core, but no more than memory allows: the Boost parsers take over 1 GB to compile.
compile_jobs() {
    awk -v cores="$(nproc)" '/^MemAvailable/ {
        fit = int($2 / 1500000); print (fit < 1 ? 1 : fit < cores ? fit : cores) }' /proc/meminfo
}
