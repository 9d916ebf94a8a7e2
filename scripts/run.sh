#!/usr/bin/env bash
# Runs setup.exe under Wine on the sample distribution (the shipping build, as
# the build assembles it in build/win/distribution). Extra arguments go to
# setup.exe (for example -all or -check).
#
# With a display, setup.exe shows its windows there and the person drives it.
# Without one (a server, CI), a private Xvfb takes its windows and the run
# driver stands in for the person: it captures every window as PNG into
# build/run/screenshots, prints its text, and answers it; a run that makes no
# progress for 60 s ends with the window it stopped at and a non-zero status.
# Every Wine process of the run ends with it, whatever way it ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/install-deps.sh"
mkdir -p "$build"
cmake -S "$root" -B "$build/win" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" > /dev/null
cmake --build "$build/win" --target distribution run_driver > "$build/run-build.log" 2>&1 ||
  { tail -40 "$build/run-build.log"; exit 1; }

# A copy of the assembled distribution, so that what a run leaves behind
# (report.txt, errors.txt) never reaches the build's own.
run=$build/run
dist=$run/distribution
rm -rf "$dist"
mkdir -p "$dist"
cp -r "$build/win/distribution/." "$dist/"

headless=1
if [ -n "${DISPLAY:-}" ]; then
  headless=0
  export WINE_ENV_USE_DISPLAY=1
else
  unset WINE_ENV_USE_DISPLAY
fi
# The run's own Wine prefix (not the tests'): stopping it ends every Wine
# process the run started, and the private Xvfb with them.
"$root/scripts/wine-env.sh" start "$run"
trap '"$root/scripts/wine-env.sh" stop "$run"' EXIT
trap 'exit 130' INT TERM
# shellcheck disable=SC1091
. "$root/scripts/wine-vars.sh"
wine_vars "$run"

echo "distribution: $dist"
status=0
if [ "$headless" = 1 ]; then
  shots=$run/screenshots
  rm -rf "$shots" "$run/contact-sheet.png"
  mkdir -p "$shots"
  echo "no display: the run driver answers setup.exe's windows (screenshots in $shots)"
  # The driver prints UTF-8; through a pipe Wine hands its bytes on unchanged.
  # What setup.exe writes to its standard error (the lines of the scripts it
  # reads) goes to a log beside the screenshots.
  (cd "$dist" && timeout 1800 wine "$build/win/tools/run_driver/run_driver.exe" \
    "$(winepath -w "$shots")" "$(winepath -w "$dist/setup.exe")" "$@" < /dev/null \
    2> "$run/setup-stderr.log" | cat) || status=$?
  count=0
  for shot in "$shots"/*.bmp; do
    [ -e "$shot" ] || continue
    /usr/bin/convert "$shot" -strip "${shot%.bmp}.png" && rm -f "$shot"
    count=$((count + 1))
  done
  if [ "$count" -gt 0 ]; then
    /usr/bin/montage -font DejaVu-Sans -pointsize 11 -label '%t' "$shots"/*.png \
      -tile "$((count < 4 ? count : 4))x" \
      -geometry '300x225>+8+8' \
      -background 'rgb(236,240,244)' "$run/contact-sheet.png"
    echo "screenshots: $count in $shots; all of them on one sheet: $run/contact-sheet.png"
  else
    echo "screenshots: none (setup.exe opened no window)"
  fi
else
  (cd "$dist" && wine setup.exe "$@") || status=$?
fi

for argument in "$@"; do
  [ "$argument" = -check ] || continue
  if [ -f "$dist/report.txt" ]; then
    echo "report.txt written to $dist/report.txt; it begins:"
    head -n 12 "$dist/report.txt" | sed 's/\r$//; s/^/    /'
    menus=$(grep -c '^Checking menu' "$dist/report.txt" || true)
    clean=$(grep -c '^All OK\.' "$dist/report.txt" || true)
    echo "    ($menus menus checked, $clean of them All OK)"
  else
    echo "no report.txt was written (in $dist)"
  fi
done
echo "setup.exe ended with exit code $status"
exit "$status"
