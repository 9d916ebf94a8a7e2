#!/usr/bin/env bash
# gallery.sh [DISTRIBUTION]
# Renders the pages of a distribution folder as PNG pictures, a review sheet
# for its authors and translators: the pages of the resource pack in every
# language it fills, and every menu of every script of every menu folder, each
# on the skin its folder gives it. Shown under Wine on a private Xvfb.
#
# Without an argument it renders the sample distribution (as the build
# assembles it) into build/gallery/sample, and refreshes the pictures of it
# that the README shows (docs/gallery). With one, the pictures go to
# build/gallery/<the folder's name>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

"$root/scripts/install-deps.sh"
mkdir -p "$build"
cmake -S "$root" -B "$build/win" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" > /dev/null
if [ $# -ge 1 ]; then
  dist=$(cd "$1" && pwd)
  name=$(basename "$dist")
  cmake --build "$build/win" --target page_gallery > "$build/gallery-build.log" 2>&1 ||
    { tail -40 "$build/gallery-build.log"; exit 1; }
else
  dist=$build/win/distribution
  name=sample
  cmake --build "$build/win" --target page_gallery distribution > "$build/gallery-build.log" 2>&1 ||
    { tail -40 "$build/gallery-build.log"; exit 1; }
fi

work=$build/gallery
pictures=$work/$name
rm -rf "$work/shots" "$pictures"
mkdir -p "$work/shots" "$pictures"

# A Wine prefix and a display of the gallery's own, so that the pictures do
# not depend on the desktop it is run from.
unset WINE_ENV_USE_DISPLAY
"$root/scripts/wine-env.sh" start "$work"
trap '"$root/scripts/wine-env.sh" stop "$work"' EXIT
trap 'exit 130' INT TERM
# shellcheck disable=SC1091
. "$root/scripts/wine-vars.sh"
wine_vars "$work"
status=0
# The scripts' lines, which the reader echoes, go to a log.
wine "$build/win/tools/page_gallery/page_gallery.exe" --distribution "$dist" "$work/shots" \
  < /dev/null > "$work/page_gallery.log" 2>&1 || status=$?

count=0
for shot in "$work/shots"/*.bmp; do
  [ -e "$shot" ] || continue
  /usr/bin/convert "$shot" -strip "$pictures/$(basename "$shot" .bmp).png"
  count=$((count + 1))
done
echo "gallery: $count pages of $dist in $pictures"
[ "$status" = 0 ] || echo "some pages could not be shown: see $work/page_gallery.log"

if [ "$name" = sample ] && [ $# -eq 0 ]; then
  # The README's pictures: a road through the wizard in English, and the two
  # long lists and the agreement in French.
  rm -rf "$root/docs/gallery"
  mkdir -p "$root/docs/gallery"
  for page in lang0-1-platform lang0-2-agreement lang0-3-language english-PALM-menu0 \
    english-PALM-menu1 english-PALM-menu4 english-PALM-menu6 lang0-4-registration \
    lang0-6-cancel-question lang1-2-agreement francais-PALM-menu1 francais-PALM-menu5; do
    cp "$pictures/$page.png" "$root/docs/gallery/"
  done
  echo "docs/gallery: $(ls "$root/docs/gallery" | wc -l) of them for the README"
fi
exit "$status"
