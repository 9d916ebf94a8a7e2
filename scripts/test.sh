#!/usr/bin/env bash
# Runs every test of both builds: installs what is missing, builds, gives the
# Windows tests a display and a Wine prefix of their own, and runs one ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/install-deps.sh"
mkdir -p "$build"
"$root/scripts/build.sh"

"$root/scripts/wine-env.sh" start "$build/win"
trap '"$root/scripts/wine-env.sh" stop "$build/win"' EXIT
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure --timeout 600 "$@"
