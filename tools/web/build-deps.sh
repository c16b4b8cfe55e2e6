#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf and SDL2_mixer for WebAssembly from Debian's own source
# packages, once, into a cache folder keyed by their versions, and prints that folder.
# Emscripten's "ports" are not used: they download from the internet at build time.
#
# Usage: tools/web/build-deps.sh        (prints the prefix to pass as QZ_WEB_DEPS)
# Environment: as tools/debian-source-build.sh says.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../debian-source-build.sh"

# Debian's emscripten runs its JavaScript parts with the node on PATH; a node from elsewhere
# does not see Debian's node modules without this.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

deps_name=web
deps_key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
deps_minutes="SDL2's configure alone takes about 10 minutes"
sdl_options=(-DSDL_PTHREADS=OFF)
configure_package() {
  local src=$1 build=$2 prefix=$3
  shift 3
  emcmake cmake -S "$src" -B "$build" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
}

build_debian_sources
