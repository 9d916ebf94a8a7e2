#!/usr/bin/env bash
# Runs setup.exe under Wine on the sample distribution (the shipping build, as
# the build assembles it in build/win/distribution), in a Wine prefix of the
# run's own where the stand-in desktop installers are registered: setup.exe
# finds all four platforms' installers, and each install reaches a stand-in,
# which writes down what it received (build/run/installs.txt) and shows it in
# a window that stays until it is closed. Extra arguments go to setup.exe (for
# example -all or -check).
#
# With a display, setup.exe shows its windows there and the person drives it.
# Without one (a server, CI), a private Xvfb takes its windows and the run
# driver stands in for the person: it walks one road through the wizard (the
# Palm platform, the agreement, English, the custom installation with four
# programs, the summary, the install, and out through the registration page),
# captures every window as PNG into build/run/screenshots with a contact sheet
# of them all, prints its text, and answers it; a run that makes no progress
# for 60 s ends with the window it stopped at and a non-zero status. Either
# way the run ends by printing what the stand-in installers received. Every
# Wine process of the run ends with it, whatever way it ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/install-deps.sh"
mkdir -p "$build"
cmake -S "$root" -B "$build/win" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" > /dev/null
echo "building what is missing (log: $build/run-build.log)"
cmake --build "$build/win" --target distribution run_driver palm_install sis_install ceappmgr \
  > "$build/run-build.log" 2>&1 || { tail -40 "$build/run-build.log"; exit 1; }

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
bash "$root/tools/stand_in_installers/stand-ins.sh" register "$run" \
  "$build/win/tools/stand_in_installers" > /dev/null
records=$run/installs.txt
rm -f "$records"
# Inherited by setup.exe and from it by the installers it starts.
SETUP_STAND_IN_RECORD="Z:${records//\//\\}"
SETUP_STAND_IN_MODE=stay
export SETUP_STAND_IN_RECORD SETUP_STAND_IN_MODE
unset SETUP_STAND_IN_ROLE SETUP_STAND_IN_CAPTION SETUP_STAND_IN_TIMEOUT

# The road without a display: what the driver answers on each page.
road=$(grep -v '^#' "$root/tools/run_driver/sample.road" | tr '\n' ' ')

echo "distribution: $dist"
status=0
if [ "$headless" = 1 ]; then
  shots=$run/screenshots
  rm -rf "$shots" "$run/contact-sheet.png"
  mkdir -p "$shots"
  echo "no display: the run driver walks the wizard and answers setup.exe's windows"
  echo "(screenshots in $shots)"
  # The driver prints UTF-8; through a pipe Wine hands its bytes on unchanged.
  # What setup.exe writes to its standard error (the lines of the scripts it
  # reads) goes to a log beside the screenshots.
  (cd "$dist" && timeout 1800 wine "$build/win/tools/run_driver/run_driver.exe" --road "$road" \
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
  echo "setup.exe shows its windows on your display: the wizard is yours to drive"
  echo "(close each \"Stand-in installer\" window to let its install go on; what setup.exe"
  echo "writes to its standard error goes to $run/setup-stderr.log)"
  (cd "$dist" && wine setup.exe "$@" 2> "$run/setup-stderr.log") || status=$?
fi

# What each stand-in installer was started with and received, in the order
# they ran (a record is "key=value" lines ending with "end=").
if [ -s "$records" ]; then
  echo "what the stand-in desktop installers received (their records: $records):"
  tr -d '\r' < "$records" | awk -F= '
    $1 == "program" { n++; name = $2; sub(/.*\\/, "", name); printf "  %d. %s\n", n, name }
    $1 == "file" { split(substr($0, 6), f, "|"); printf "       %s (%s bytes)\n", f[1], f[2] }
    $1 == "missing" { printf "       %s (not there)\n", substr($0, 9) }
    $1 == "main" { printf "       its main window: %s\n", $2 }
    $1 == "answer" { split(substr($0, 8), a, "|"); printf "       \"%s\": %s\n", a[1], a[2] }'
  # The packages were unpacked into folders of their own under %TMP%, which
  # the install removes once the installer has ended.
  left=0
  while IFS= read -r path; do
    unix=${path#C:\\}
    unix=$WINEPREFIX/drive_c/${unix//\\//}
    [ -e "$unix" ] && { echo "    left behind: $path"; left=1; }
  done < <(tr -d '\r' < "$records" | sed -n 's/^file=\(C:\\users\\[^|]*\)|.*/\1/p')
  [ "$left" = 0 ] && echo "  (the folders the packages were unpacked into under %TMP% are gone again)"
else
  echo "no stand-in desktop installer was started"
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
