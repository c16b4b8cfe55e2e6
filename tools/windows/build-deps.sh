#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf and SDL2_mixer (WAVE only) for 64-bit Windows from Debian's
# own source packages with Debian's mingw-w64, static, once, into a cache folder keyed by their
# versions and the compiler's, and prints that folder. No prebuilt Windows library is used.
#
# Usage: tools/windows/build-deps.sh     (prints the prefix to pass as QZ_WINDOWS_DEPS)
# Environment: as tools/debian-source-build.sh says.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../debian-source-build.sh"

deps_name=windows
deps_key="mingw-$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
deps_key+="-crt-$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)"
deps_minutes="about 5 minutes on 2 cores"
sdl_options=()
configure_package() {
  local src=$1 build=$2 prefix=$3
  shift 3
  cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64.cmake" \
    -DQZ_WINDOWS_DEPS="$prefix" "$@"
}

build_debian_sources
