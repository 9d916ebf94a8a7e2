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
cmake --build "$build/win" --target distribution

# A copy of the assembled distribution (setup.exe at its top), so that what a
# run leaves behind never reaches the build's own.
dist=$build/run/distribution
rm -rf "$dist"
mkdir -p "$dist"
cp -r "$build/win/distribution/." "$dist/"

# The run has a Wine prefix of its own (not the tests'): on the current display
# when there is one, else on a private Xvfb.
[ -n "${DISPLAY:-}" ] && export WINE_ENV_USE_DISPLAY=1
"$root/scripts/wine-env.sh" start "$build/run"
trap '"$root/scripts/wine-env.sh" stop "$build/run"' EXIT
# shellcheck disable=SC1091
. "$build/run/wine.env"
export WINEPREFIX=$build/run/wineprefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cd "$dist"
status=0
wine setup.exe "$@" || status=$?
echo "setup.exe ended with exit code $status"
