#!/usr/bin/env bash
# Configures and builds both halves: build/native (clang, sanitizers, tests,
# fuzzers, setuptool) and build/win (setup.exe and the Windows tests). The top
# build folder gets a CTest file that runs both, so one ctest covers all tiers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=$(nproc)

cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > "$build.native-configure.log" 2>&1 ||
  { cat "$build.native-configure.log"; exit 1; }
cmake --build "$build/native" -j "$jobs"

cmake -S "$root" -B "$build/win" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" > "$build.win-configure.log" 2>&1 ||
  { cat "$build.win-configure.log"; exit 1; }
cmake --build "$build/win" -j "$jobs"

cat > "$build/CTestTestfile.cmake" <<EOT
# Both builds' tests in one run.
subdirs("native")
subdirs("win")
EOT
