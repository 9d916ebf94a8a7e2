#!/usr/bin/env bash
# Runs setup.exe under Wine on the sample distribution, in a window of its own
# (a virtual desktop on the current display, or on a private Xvfb when there is
# none). Extra arguments go to setup.exe (for example -all or -check).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/install-deps.sh"
mkdir -p "$build"
cmake -S "$root" -B "$build/win" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" > /dev/null
cmake --build "$build/win" --target setup

# The program lives at the top of its distribution folder.
dist=$build/run/distribution
rm -rf "$dist"
mkdir -p "$dist"
cp -r "$root/examples/distribution/." "$dist/"
cp "$build/win/src/setup.exe" "$dist/setup.exe"

if [ -z "${DISPLAY:-}" ]; then
  "$root/scripts/wine-env.sh" start "$build/win"
  trap '"$root/scripts/wine-env.sh" stop "$build/win"' EXIT
  # shellcheck disable=SC1091
  . "$build/win/wine.env"
fi
export WINEPREFIX=$build/win/wineprefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cd "$dist"
status=0
wine setup.exe "$@" || status=$?
echo "setup.exe ended with exit code $status"
