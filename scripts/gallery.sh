#!/usr/bin/env bash
# Makes the page gallery: every kind of wizard page on the sample skin, shown
# under Wine on a private Xvfb, saved as docs/gallery/<page>.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/install-deps.sh"
mkdir -p "$build"
cmake -S "$root" -B "$build/win" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" > /dev/null
cmake --build "$build/win" --target page_gallery

work=$build/gallery
rm -rf "$work/skin" "$work/shots"
mkdir -p "$work/shots"
sh "$root/tools/sample_skin/make_sample_skin.sh" /usr/bin/convert "$work/skin"

# A Wine prefix and a display of the gallery's own, so that the pictures do
# not depend on the desktop it is run from.
unset WINE_ENV_USE_DISPLAY
"$root/scripts/wine-env.sh" start "$work"
trap '"$root/scripts/wine-env.sh" stop "$work"' EXIT
# shellcheck disable=SC1091
. "$root/scripts/wine-vars.sh"
wine_vars "$work"
wine "$build/win/tools/page_gallery/page_gallery.exe" "$work/skin" "$work/shots" < /dev/null

mkdir -p "$root/docs/gallery"
for shot in "$work/shots"/*.bmp; do
  name=$(basename "$shot" .bmp)
  /usr/bin/convert "$shot" -strip "$root/docs/gallery/$name.png"
done
echo "gallery: $(ls "$root/docs/gallery" | wc -l) pictures in docs/gallery"
