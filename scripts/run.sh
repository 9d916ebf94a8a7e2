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
# Until the sample distribution carries a skin of its own, it gets the sample
# skin the page gallery is drawn with.
if [ ! -f "$dist/rsc/dbg.bmp" ]; then
  sh "$root/tools/sample_skin/make_sample_skin.sh" /usr/bin/convert "$dist"
fi

# The run has a Wine prefix of its own (not the tests'): on the current display
# when there is one, else on a private Xvfb.
[ -n "${DISPLAY:-}" ] && export WINE_ENV_USE_DISPLAY=1
"$root/scripts/wine-env.sh" start "$build/run"
trap '"$root/scripts/wine-env.sh" stop "$build/run"' EXIT
# shellcheck disable=SC1091
. "$root/scripts/wine-vars.sh"
wine_vars "$build/run"
cd "$dist"
status=0
wine setup.exe "$@" || status=$?
echo "setup.exe ended with exit code $status"
