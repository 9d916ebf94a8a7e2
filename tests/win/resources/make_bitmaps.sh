#!/bin/sh
# make_bitmaps.sh CONVERT OUTDIR
# Writes the bitmaps of the region tests with ImageMagick, an independent
# writer of .bmp files, each with a listing of its pixels (NAME.txt) that the
# tests take as the truth.
set -eu
convert=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"

# White, red, white over red, red, white (24 bits a pixel).
"$convert" -size 3x2 xc:white -fill red -draw "point 1,0" -draw "point 0,1" -draw "point 1,1" \
  -type TrueColor BMP3:example.bmp
# Nothing but the key colour.
"$convert" -size 40x30 xc:white -type TrueColor BMP3:allkey.bmp
# Every other pixel black: 5000 runs of one pixel (8 bits a pixel, a palette).
"$convert" -size 100x100 pattern:gray50 -type Palette BMP3:checker.bmp
# The same pattern at 1 bit a pixel.
"$convert" -size 37x9 pattern:gray50 -type Bilevel BMP3:mono.bmp
# A cloudy picture of four colours, the same on every run.
"$convert" -seed 7 -size 64x48 plasma:fractal -colors 4 -type TrueColor BMP3:plasma.bmp
# Sixteen colours through a palette of 4 bits a pixel.
"$convert" -seed 11 -size 50x40 plasma:fractal -colors 16 -type Palette BMP3:plasma16.bmp

for bitmap in *.bmp; do
  "$convert" "$bitmap" -alpha off -depth 8 "txt:${bitmap%.bmp}.txt"
done
