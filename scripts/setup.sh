#!/usr/bin/env bash
# Installs what kelvra needs on a Debian machine (as root, or with sudo), then
# configures and builds it.
#   scripts/setup.sh [--sanitize] [--release] [--build-dir DIR] [--fuzz] [--deps-only]
# --fuzz adds clang and libFuzzer to the packages; --deps-only installs and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$root/build"
build_type=RelWithDebInfo
extra=()
fuzz=0
deps_only=0
while (($#)); do
  case "$1" in
    --sanitize) extra+=(-DKELVRA_SANITIZE=ON); build_dir="$root/build-asan" ;;
    --release) build_type=Release; build_dir="$root/build-release" ;;
    --build-dir) build_dir="$2"; shift ;;
    --fuzz) fuzz=1 ;;
    --deps-only) deps_only=1 ;;
    *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

packages=(cmake ninja-build g++ lld pkg-config python3 ccache libantlr-dev rapidjson-dev libgtest-dev)
((fuzz)) && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "setup.sh: installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

((deps_only)) && exit 0

# Paths below the checkout's parent folder are hashed relative to it, so that
# another clone of the project (CI's, a second work tree) finds the compiler
# cache warm.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${extra[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
