#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the builds and tests need and this
# machine lacks. Safe to run again: installed packages are left alone.
set -euo pipefail

packages=(
  cmake ninja-build clang clang-format-14 libclang-rt-14-dev googletest libbenchmark-dev python3
  g++-mingw-w64-i686 wine wine64 wine32:i386 fonts-wine xvfb x11-utils imagemagick fonts-dejavu-core
  lz4 hyperfine
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq
as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
